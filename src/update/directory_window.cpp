// TfmGetDir: the working-directory chooser.
#include "update/directory_window.h"

#include "layout/named_fonts.h"
#include "shell/window_fitting.h"
#include "store/settings.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace chipdex {

namespace {

// Icons by a file's attributes alone. Qt's own provider reads a file to guess
// its type, and reading a file such as /proc/kmsg or a named pipe never ends.
class FolderIconProvider : public QAbstractFileIconProvider {
 public:
  QIcon icon(IconType type) const override {
    return QApplication::style()->standardIcon(type == File ? QStyle::SP_FileIcon : QStyle::SP_DirIcon);
  }
  QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
  QString type(const QFileInfo& info) const override {
    return info.isDir() ? QStringLiteral("Папка") : QStringLiteral("Файл");
  }
};

}  // namespace

TfmGetDir::TfmGetDir(Settings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
  setWindowTitle(QStringLiteral("Выбор рабочего каталога "));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(SystemFont(13));

  Edit1 = new QLineEdit(this);
  Edit1->installEventFilter(this);

  folders_ = new QFileSystemModel(this);
  iconProvider_ = std::make_unique<FolderIconProvider>();
  folders_->setIconProvider(iconProvider_.get());
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(QDir::rootPath());
  DirectoryListBox1 = new QTreeView(this);
  DirectoryListBox1->setModel(folders_);
  for (int column = 1; column < folders_->columnCount(); ++column) DirectoryListBox1->hideColumn(column);
  DirectoryListBox1->header()->hide();
  DirectoryListBox1->setFixedSize(360, 220);
  // Edit1 changes only by the user's choice: not when a folder that vanished
  // (removed by a reset, say) moves the tree's current row.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (DirectoryListBox1->hasFocus() && !foldersChanging_) DirectoryListBox1Change();
  });
  connect(folders_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { foldersChanging_ = true; });
  connect(folders_, &QAbstractItemModel::rowsRemoved, this, [this] { foldersChanging_ = false; });
  connect(DirectoryListBox1, &QTreeView::clicked, this, [this] { DirectoryListBox1Change(); });
  // The folders load in the background: the tree opens further as they come.
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this] {
    if (followEdit_) showPathInTree();
  });

  Button1 = new QPushButton(QStringLiteral("Выбрать"), this);
  Button2 = new QPushButton(QStringLiteral("Отменить"), this);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit1);
  layout->addWidget(DirectoryListBox1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

TfmGetDir::~TfmGetDir() {
  // The tree and the model go while the icon provider they use still exists.
  delete DirectoryListBox1;
  delete folders_;
}

QString TfmGetDir::DefaultPath() { return QDir::homePath() + QStringLiteral("/micro/"); }

void TfmGetDir::FormCreate() {
  FitFormToScreen(*this);
  Edit1->setText(DefaultPath());
}

int TfmGetDir::GetDir() {
  for (;;) {
    const int result = exec();
    if (result != QDialog::Accepted) return result;
    if (ChoosePrivateDir(settings_, Edit1->text().trimmed())) return result;
  }
}

void TfmGetDir::DirectoryListBox1Change() {
  const QModelIndex current = DirectoryListBox1->currentIndex();
  if (!current.isValid()) return;
  followEdit_ = false;
  QString path = folders_->filePath(current);
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  Edit1->setText(path);
}

void TfmGetDir::showPathInTree() {
  QString path = QDir::cleanPath(Edit1->text().trimmed());
  while (!path.isEmpty() && !QFileInfo(path).isDir()) {
    const QString parent = QFileInfo(path).path();
    if (parent == path) break;
    path = parent;
  }
  const QModelIndex index = folders_->index(path);
  if (!index.isValid()) return;
  for (QModelIndex above = index; above.isValid(); above = above.parent()) DirectoryListBox1->expand(above);
  DirectoryListBox1->scrollTo(index, QAbstractItemView::PositionAtCenter);
  // Marking the folder without choosing it: Edit1 keeps what it shows.
  DirectoryListBox1->selectionModel()->blockSignals(true);
  DirectoryListBox1->setCurrentIndex(index);
  DirectoryListBox1->selectionModel()->blockSignals(false);
}

void TfmGetDir::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  followEdit_ = true;
  enterPressed_ = false;
  showPathInTree();
  Edit1->setFocus();
}

// Releasing Enter in Edit1 (Edit1KeyUp) and double-clicking it (Edit1DblClick)
// choose. Only a release whose press Edit1 received counts: the Enter that
// opened the dialog is released in it.
bool TfmGetDir::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      accept();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enterPressed_ = true;  // chosen on release
        return true;
      }
    }
    if (event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enterPressed_) {
        enterPressed_ = false;
        accept();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace chipdex
