// TFsearch: the element search window over a long list grid.
#include "dictionary/search_window.h"

#include "core/number_text.h"
#include "core/text_encoding.h"
#include "dictionary/pattern_search.h"
#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/grid_view.h"
#include "shell/key_preview.h"
#include "shell/window_fitting.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <string>

namespace chipdex {

TFsearch::TFsearch(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Поиск элементов"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(SystemFont(13));

  me1 = new QLineEdit(this);
  me1->setFont(SystemFont(15));
  me1->setFixedWidth(200);

  Button1 = new QPushButton(QStringLiteral("Поиск"), this);
  Button1->setAutoDefault(false);
  Button1->setFixedSize(90, 26);

  SGR1 = new StringGridView(this);
  SGR1->setFont(SystemFont(15));
  SGR1->setFixedSize(298, 260);
  SGR1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // SGR1 only shows results_. Button1Click fills it, and FormDeactivate empties it again when the
  // window hides.
  SGR1->setGrid(&results_);
  SGR1->setListStyle();

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(me1, 0, 0);
  layout->addWidget(Button1, 0, 1, Qt::AlignRight);
  layout->addWidget(SGR1, 1, 0, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  SGR1->OnSelectCell = [this](int col, int row) { return SGR1SelectCell(col, row); };
  SGR1->OnDblClick = [this] { SGR1DblClick(); };
  new KeyPreview(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });

  FitFormToScreen(*this);
}

bool TFsearch::SearchIn(StringGrid& target, int headingRows) {
  target_ = &target;
  headingRows_ = headingRows;
  // picked_ is reset so that the return value reflects this session only. exec blocks until the
  // window closes.
  picked_ = false;
  CentreOnScreen(*this);
  exec();
  return picked_;
}

void TFsearch::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Guarded([this] { FormActivate(); });
}

void TFsearch::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Only a hide the program causes, such as the window closing, clears the results. The next
  // search then starts from an empty list.
  if (!event->spontaneous()) Guarded([this] { FormDeactivate(); });
}

void TFsearch::FormActivate() {
  // Only the names show: column 0 takes the whole width of the list.
  SGR1->gridChanged();
  SGR1->FocusCell(0, 0);
  me1->setFocus();
}

void TFsearch::FormDeactivate() {
  // The grid is left with one blank row rather than none, so the view always has a current row 0.
  // A blank row also makes SGR1DblClick do nothing.
  results_.setRowCount(1);
  results_.clearCells();
  results_.setRow(0);
  SGR1->gridChanged();
}

bool TFsearch::FormKeyDown(QKeyEvent& key) {
  // Enter runs the search while the pattern box has focus, and picks the current result while the
  // list has focus.
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (key.key() == Qt::Key_Escape) {
    close();
  } else if (enter && me1->hasFocus()) {
    Button1Click();
  } else if (enter && SGR1->hasFocus()) {
    // The keyboard's way to pick the current result.
    SGR1DblClick();
  } else {
    return false;
  }
  return true;
}

void TFsearch::Button1Click() {
  if (!target_) return;
  const std::vector<PatternMatch> found = MatchPattern(*target_, toCp1251(me1->text()));
  // At least one row is kept. When nothing is found, the list shows one blank row.
  results_.setRowCount(std::max<int>(1, static_cast<int>(found.size())));
  results_.clearCells();
  for (int i = 0; i < static_cast<int>(found.size()); ++i) {
    results_.setCell(0, i, found[i].name);
    // The target row is stored as decimal text in column 1. SGR1DblClick reads it back from there.
    results_.setCell(1, i, std::to_string(found[i].row));
  }
  // The first result that can be picked is current: heading rows, found
  // first, can't be.
  const auto firstData = std::find_if(found.begin(), found.end(),
                                      [this](const PatternMatch& match) { return match.row >= headingRows_; });
  // For example, with headingRows_ = 2 and matches in target rows 0, 5 and 7, result index 1 (row
  // 5) becomes current. If every match is a heading row, index 0 becomes current.
  results_.setRow(firstData == found.end() ? 0 : static_cast<int>(firstData - found.begin()));
  results_.setTopRow(0);
  SGR1->gridChanged();
  // The message box appears after the list has already been cleared to its blank row.
  if (found.empty())
    QMessageBox::information(this, QApplication::applicationDisplayName(),
                             QString::fromStdString(NoPatternMatchMessage()));
}

bool TFsearch::SGR1SelectCell(int col, int) const { return col == 0; }

void TFsearch::SGR1DblClick() {
  const std::string_view index = trimmed(results_.textAt(1, results_.row()));
  // An empty index means the blank row or an empty list, so nothing is picked and the window stays
  // open.
  if (index.empty() || !target_) return;
  const int row = toInteger(index);
  // Heading rows, and rows past the end of a target that has since shrunk, are refused silently.
  if (row < headingRows_ || row >= target_->rowCount()) return;
  target_->setRow(row);
  target_->setCol(0);
  picked_ = true;
  // Closing ends exec, so SearchIn returns true with the target's current cell already set to the
  // picked row and column 0.
  close();
}

}  // namespace chipdex
