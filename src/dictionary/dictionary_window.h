#pragma once
// TFdict: the dictionary window, which explains the catalogue's terms: a term
// typed or picked from the list shows its explanation beside the list.

#include "catalogue/string_grid.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chipdex {

class StringGridView;

class TFdict : public QDialog {
  Q_OBJECT
 public:
  // terms: the dictionary grid (column 0 the term, column 1 its explanation),
  // filled at start-up and again after an update; shown, never changed,
  // except for its current cell and its column and row sizes. Without a parent
  // the window opens centred on the screen.
  explicit TFdict(StringGrid& terms, QWidget* parent = nullptr);

  QLineEdit* MaskEdit1;
  StringGridView* St1;
  QPlainTextEdit* Memo1;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  bool FormKeyDown(QKeyEvent& key);
  void MaskEdit1Change();
  void St1Click();
  void St1DblClick();
  bool St1SelectCell(int col, int row) const;

  void ShowExplanation();
  // The current term into the term box; the list stays on the row the user chose.
  void TakeCurrentTerm();

  StringGrid& terms_;
};

}  // namespace chipdex
