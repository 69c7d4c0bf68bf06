// TFfunction: the search by function over every category's chips.
#include "functions/function_window.h"

#include "catalogue/catalogue_files.h"
#include "core/text_encoding.h"
#include "functions/function_results.h"
#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/form_tracker.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "store/data_store.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace chipdex {

namespace {

// Auto-default lets a focused button take Enter.
QPushButton* button(const char* caption, QWidget* parent) {
  auto* pushButton = new QPushButton(QString::fromUtf8(caption), parent);
  pushButton->setAutoDefault(true);
  return pushButton;
}

// The keys that move through the list while the words are typed.
bool movesInList(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    // Only unmodified keys go to the list, so Shift or Ctrl with these keys stays with the line
    // edit.
    case Qt::Key_PageDown: return key.modifiers() == Qt::NoModifier;
    default: return false;
  }
}

}  // namespace

// The dialog has no parent widget; Choose passes the owner only to KeepAbove before exec.
TFfunction::TFfunction(DataStore& store, FormTracker& forms) : QDialog(nullptr), store_(store) {
  setWindowTitle(QStringLiteral("Поиск по назначению"));
  UseMinimizableFrame(*this, Qt::Dialog);
  setFont(SystemFont(13));

  Label1 = new QLabel(QStringLiteral("Что делает микросхема (начала слов из столбца «Функции», например: декод pal)"), this);
  Label1->setWordWrap(true);
  edWords = new QLineEdit(this);
  edWords->setMaxLength(200);

  results_ = new FunctionResults(this);
  lvChips = new QTreeView(this);
  lvChips->setModel(results_);
  // The delegate is owned by lvChips and reads its marks from results_, which the dialog owns.
  lvChips->setItemDelegate(new MarkedTextDelegate(*results_, lvChips));
  lvChips->setRootIsDecorated(false);
  // Uniform heights let the view size all rows from one; each row is drawn as a single line.
  lvChips->setUniformRowHeights(true);
  lvChips->setAllColumnsShowFocus(true);
  lvChips->setSelectionMode(QAbstractItemView::SingleSelection);
  lvChips->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvChips->setTextElideMode(Qt::ElideRight);
  lvChips->header()->setStretchLastSection(true);
  lvChips->header()->setSectionsMovable(false);

  lbText = new QLabel(this);
  lbText->setWordWrap(true);
  lbText->setTextFormat(Qt::RichText);
  lbText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lbCount = new QLabel(this);
  btOpen = button("&Открыть", this);
  // As the dialog's default button, btOpen takes Enter pressed in the line edit, opening the
  // current chip.
  btOpen->setDefault(true);
  btClose = button("&Закрыть", this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lbCount, 1);
  buttons->addWidget(btOpen);
  buttons->addWidget(btClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  layout->addWidget(Label1);
  layout->addWidget(edWords);
  layout->addWidget(lvChips, 1);
  layout->addWidget(lbText);
  layout->addLayout(buttons);
  resize(620, 400);

  // Each change to the typed words reruns the search. This is the only handler wrapped in Guarded.
  connect(edWords, &QLineEdit::textChanged, this, [this] { Guarded([this] { edWordsChange(); }); });
  // Keeps lbText and btOpen in step with the current row, whether it is moved by keys or by the
  // mouse.
  connect(lvChips->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { lvChipsCurrentChange(); });
  connect(lvChips, &QAbstractItemView::doubleClicked, this, [this] { btOpenClick(); });
  connect(btOpen, &QPushButton::clicked, this, [this] { btOpenClick(); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
  // eventFilter passes the list-moving keys typed in edWords on to the list.
  edWords->installEventFilter(this);
  forms.Watch(*this, [this] { FormActivate(); });
}

TFfunction::~TFfunction() = default;

void TFfunction::FormCreate() {
  FitFormToScreen(*this);
  // The text of the chosen chip shows whole below the list: three lines.
  lbText->setFixedHeight(lbText->fontMetrics().lineSpacing() * 3 + 2 * lbText->frameWidth() + 4);
}

const FunctionIndex& TFfunction::index() {
  // Rebuilds when nothing has been built yet or when the store's generation has changed since the
  // last build.
  if (!index_ || indexGeneration_ != store_.Generation()) {
    const WaitCursor hourglass;
    // results_ points into the old index, so it is emptied along with it before the new index is
    // built.
    index_.reset();
    results_->Clear();
    index_ = FunctionIndex::Build(CatalogueFilesOf(store_));
    indexGeneration_ = store_.Generation();
  }
  return *index_;
}

std::optional<ChosenChip> TFfunction::Choose(QWidget& owner) {
  // A chip chosen in an earlier call must not become this call's result.
  chosen_.reset();
  index();
  // Reruns the words left in the box against the index, which may have been rebuilt, so the list
  // and count are current before the window shows.
  edWordsChange();
  KeepAbove(*this, owner);
  // Blocks until btOpenClick accepts or Close or Escape rejects; only accepting sets chosen_.
  exec();
  return chosen_;
}

void TFfunction::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows that come from the window system, such as restoring from minimised, keep the user's
  // column widths and selection.
  if (event->spontaneous()) return;
  // The name and category columns take what their texts need; the functions the rest.
  const QFontMetrics metrics(lvChips->font());
  // The width of a sample long chip name, plus 16 pixels of padding.
  lvChips->setColumnWidth(FunctionResults::kName, metrics.horizontalAdvance(QStringLiteral("КР1021ХА12АП")) + 16);
  // Category takes a third of the viewport; the stretched last section, functions, takes the rest.
  lvChips->setColumnWidth(FunctionResults::kCategory, lvChips->viewport()->width() / 3);
  edWords->setFocus();
  edWords->selectAll();
}

// Coming back to the element window keeps its table as it was.
void TFfunction::FormActivate() { Q_EMIT formActivated(); }

// The arrows and page keys typed in the text box move through the list.
bool TFfunction::eventFilter(QObject* watched, QEvent* event) {
  // Any other key or event, and any other watched object, takes the normal route.
  if (watched != edWords || event->type() != QEvent::KeyPress || !movesInList(*static_cast<QKeyEvent*>(event)))
    return QDialog::eventFilter(watched, event);
  // The same key event goes to the list, which moves its current row; returning true keeps the
  // line edit from handling it as well.
  QApplication::sendEvent(lvChips, event);
  return true;
}

void TFfunction::edWordsChange() {
  // Text changes that come before Choose first builds the index do nothing.
  if (!index_) return;
  results_->Show(*index_, toCp1251(edWords->text()));
  // The first hit, the best match, becomes current, so Enter opens it at once.
  if (results_->rowCount() > 0) lvChips->setCurrentIndex(results_->index(0, 0));
  // Called directly so the text and button follow even when no row change is signalled, as with no
  // hits, where Hit(-1) empties lbText and disables btOpen.
  lvChipsCurrentChange();
  const int found = results_->rowCount();
  QString count;
  // Empty or blank input gives a prompt instead of a count.
  if (edWords->text().trimmed().isEmpty()) count = QStringLiteral("Наберите слова");
  else if (found == 0) count = QStringLiteral("Ничего не найдено");
  else count = QStringLiteral("Найдено микросхем: %1").arg(found);
  // Only the first file that could not be read is named after the count.
  if (!index_->Problems().empty())
    count += QStringLiteral("; не прочитано: ") + QString::fromStdString(index_->Problems().front());
  lbCount->setText(count);
}

void TFfunction::lvChipsCurrentChange() {
  const int row = lvChips->currentIndex().row();
  const FunctionHit* hit = results_->Hit(row);
  btOpen->setEnabled(hit != nullptr);
  // Name and category are escaped here and MarkedHtml escapes the text, so the rich-text label
  // shows characters such as < literally.
  lbText->setText(hit ? QStringLiteral("<b>%1</b> — %2: %3")
                            .arg(fromCp1251(index_->Name(hit->chip)).toHtmlEscaped(),
                                 fromCp1251(index_->Title(index_->Category(hit->chip))).toHtmlEscaped(),
                                 results_->MarkedHtml(row))
                      : QString());
}

void TFfunction::btOpenClick() {
  const FunctionHit* hit = results_->Hit(lvChips->currentIndex().row());
  if (!hit) return;
  // The name is copied so chosen_ does not depend on the index, which a later Choose may rebuild.
  chosen_ = ChosenChip{index_->Category(hit->chip), std::string(index_->Name(hit->chip))};
  accept();
}

}  // namespace chipdex
