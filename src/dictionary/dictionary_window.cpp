// TFdict: the dictionary window.
#include "dictionary/dictionary_window.h"

#include "core/text_encoding.h"
#include "dictionary/term_search.h"
#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/grid_view.h"
#include "shell/key_preview.h"
#include "shell/window_fitting.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace chipdex {

namespace {

// Returns a bold copy of the system font at the given pixel size; the term box, the term list and
// the explanation all use it.
QFont boldSystemFont(int pixelSize) {
  QFont font = SystemFont(pixelSize);
  font.setBold(true);
  return font;
}

}  // namespace

TFdict::TFdict(StringGrid& terms, QWidget* parent) : QDialog(parent), terms_(terms) {
  setWindowTitle(QStringLiteral("Словарь"));
  // Together with SetFixedSize on the outer layout, this keeps the window at the size its
  // fixed-size children give it, so the user can't resize it.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(SystemFont(13));

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  MaskEdit1 = new QLineEdit(panel);
  MaskEdit1->setFont(boldSystemFont(13));
  MaskEdit1->setFixedWidth(200);

  St1 = new StringGridView(panel);
  St1->setFont(boldSystemFont(13));
  St1->setFixedSize(200, 262);
  St1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The view only points at terms_, which belongs to the caller. The grid must outlive this
  // window.
  St1->setGrid(&terms_);
  St1->setListStyle();

  Memo1 = new QPlainTextEdit(panel);
  Memo1->setFont(boldSystemFont(13));
  Memo1->setReadOnly(true);
  Memo1->setFixedSize(320, 292);

  Button1 = new QPushButton(QStringLiteral("Выход"), panel);
  Button1->setAutoDefault(false);
  Button1->setFixedSize(90, 26);

  auto* termColumn = new QVBoxLayout;
  termColumn->setSpacing(6);
  termColumn->addWidget(MaskEdit1);
  termColumn->addWidget(St1);
  termColumn->addStretch();

  auto* panelLayout = new QGridLayout(panel);
  panelLayout->setContentsMargins(8, 8, 8, 8);
  panelLayout->setSpacing(8);
  panelLayout->addLayout(termColumn, 0, 0);
  panelLayout->addWidget(Memo1, 0, 1);
  panelLayout->addWidget(Button1, 1, 1, Qt::AlignRight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(panel);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // textEdited fires only on the user's own edits, not on setText. This is why TakeCurrentTerm can
  // fill the box without starting a search, and why FormActivate calls MaskEdit1Change itself.
  connect(MaskEdit1, &QLineEdit::textEdited, this, [this] { Guarded([this] { MaskEdit1Change(); }); });
  St1->OnClick = [this] { St1Click(); };
  St1->OnDblClick = [this] { St1DblClick(); };
  // St1SelectCell allows only column 0 to become current, so the explanation column can never be
  // selected in the list.
  St1->OnSelectCell = [this](int col, int row) { return St1SelectCell(col, row); };
  connect(Button1, &QPushButton::clicked, this, &QWidget::close);
  // FormKeyDown handles Escape only: it closes the window and returns true. It returns false for
  // every other key.
  new KeyPreview(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });

  FitFormToScreen(*this);
}

void TFdict::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimised window is
  // restored. Only a show the program asks for resets the term box.
  if (!event->spontaneous()) Guarded([this] { FormActivate(); });
}

void TFdict::FormActivate() {
  // Only the terms show: column 0 takes the whole width of the list.
  St1->gridChanged();
  // The box starts with the term in row 0. MaskEdit1Change then moves the list to it and shows its
  // explanation.
  MaskEdit1->setText(fromCp1251(terms_.textAt(0, 0)));
  MaskEdit1Change();
  MaskEdit1->setFocus();
}

bool TFdict::FormKeyDown(QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

void TFdict::MaskEdit1Change() {
  // FindTerm gives row 0 for an empty box. For example, typing "ab" with the terms "abc" and "abd"
  // gives the row of "abc", the first term that begins with the typed text.
  const int row = FindTerm(terms_, toCp1251(MaskEdit1->text()));
  St1->FocusCell(0, row);
  ShowExplanation();
}

void TFdict::St1Click() {
  ShowExplanation();
  // A click takes the term into the box only when the list has focus. A click that only brings
  // focus to the list shows the explanation without taking the term.
  if (St1->hasFocus()) TakeCurrentTerm();
}

void TFdict::St1DblClick() { TakeCurrentTerm(); }

bool TFdict::St1SelectCell(int col, int) const { return col == 0; }

void TFdict::ShowExplanation() {
  Memo1->clear();
  // The explanation is column 1 of the grid's current row, which FocusCell or the click has just
  // set.
  Memo1->setPlainText(fromCp1251(terms_.textAt(1, terms_.row())));
}

void TFdict::TakeCurrentTerm() {
  // Set without running the term search: for a repeated term, or one that an
  // earlier term begins with, the search would move the list away from the
  // row the user chose.
  MaskEdit1->setText(fromCp1251(terms_.textAt(0, terms_.row())));
}

}  // namespace chipdex
