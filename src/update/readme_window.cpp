// TfmReadme: the confirmation window of an update with the readme.
#include "update/readme_window.h"

#include "core/text_encoding.h"
#include "layout/named_fonts.h"
#include "shell/key_preview.h"
#include "shell/window_fitting.h"
#include "store/settings.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace chipdex {

namespace {

// The gap between the labels of the top line.
constexpr int kTopSpacing = 5;

QFont boldSystemFont() {
  QFont font = SystemFont(13);
  font.setBold(true);
  return font;
}

}  // namespace

TfmReadme::TfmReadme(const Settings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
  setWindowTitle(QStringLiteral("Информация"));
  // A fixed-size dialog with only a title and a close button.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(boldSystemFont());

  Label1 = new QLabel(QStringLiteral("Обновить из"), this);
  lbFile = new QLabel(this);
  Label3 = new QLabel(QStringLiteral("от версии"), this);
  lbV1 = new QLabel(this);
  Label4 = new QLabel(QStringLiteral("до"), this);
  lbV2 = new QLabel(this);
  auto* top = new QHBoxLayout;
  top->setSpacing(kTopSpacing);
  // Plain text, so that file names and version strings are never read as rich-text markup.
  for (QLabel* label : {Label1, lbFile, Label3, lbV1, Label4, lbV2}) {
    label->setTextFormat(Qt::PlainText);
    top->addWidget(label);
  }
  // The stretch keeps the labels packed to the left.
  top->addStretch(1);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  // showFileName uses this fixed width as the budget for the top line.
  Memo1->setFixedSize(520, 260);
  QPalette face = Memo1->palette();
  // The read-only text sits on the button colour instead of the usual white base.
  face.setColor(QPalette::Base, face.color(QPalette::Button));
  Memo1->setPalette(face);

  Button1 = new QPushButton(QStringLiteral("Продолжить"), this);
  Button2 = new QPushButton(QStringLiteral("Отменить"), this);
  // Enter chooses "Продолжить".
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Memo1);
  layout->addLayout(buttons);
  // The window takes the layout's size hint and can't be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Each key reaches FormKeyDown; its true result marks Escape as taken.
  keys_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& event) { return FormKeyDown(event.key()); });
}

TfmReadme::~TfmReadme() = default;

void TfmReadme::FormCreate() { FitFormToScreen(*this); }

bool TfmReadme::ContinueUpdate(const QString& prefix, const QString& packageFile, const QString& versionText,
                               std::vector<std::string> readme) {
  // The installed version comes from the settings, and the package's version comes from the
  // caller.
  lbV1->setText(VersionText(settings_.UpdateVersion));
  lbV2->setText(versionText);
  showFileName(prefix + QFileInfo(packageFile).fileName());
  QStringList lines;
  for (const std::string& line : readme) lines << fromCp1251(line);
  // The readme is the caller's copy taken by value, so clearing it after conversion frees the
  // memory before the modal loop.
  readme.clear();
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  // Both "Отменить" and Escape end in reject, so either gives false.
  return exec() == QDialog::Accepted;
}

// A long file name is cut in its middle so that the top line is no wider
// than the text field and the window stays within the screen; the whole
// name shows as the label's tool-tip.
void TfmReadme::showFileName(const QString& text) {
  // Five gaps separate the six labels. For example, a 520-pixel text field with 300 pixels taken
  // by the other labels and gaps leaves 220 pixels for the name.
  int others = kTopSpacing * 5;
  for (const QLabel* label : {Label1, Label3, lbV1, Label4, lbV2}) others += label->sizeHint().width();
  // The room is never less than an ellipsis's width, so elidedText always has space for at least
  // "…".
  const int room = std::max(Memo1->width() - others, lbFile->fontMetrics().horizontalAdvance(QStringLiteral("…")));
  const QString shown = lbFile->fontMetrics().elidedText(text, Qt::ElideMiddle, room);
  lbFile->setText(shown);
  // The tool-tip is set only when the name was actually cut.
  lbFile->setToolTip(shown == text ? QString() : text);
}

// "Продолжить" has the focus first.
void TfmReadme::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus is set after the base showEvent, so it lands on Button1 once the window is visible.
  Button1->setFocus();
}

bool TfmReadme::FormKeyDown(int key) {
  if (key != Qt::Key_Escape) return false;
  reject();
  return true;
}

}  // namespace chipdex
