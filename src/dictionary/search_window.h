#pragma once
// TFsearch: the element search window, which finds the rows of a long list
// grid (a price list, a distributor's section) whose names match a pattern
// with "*" wildcards, and moves that grid to the row the user picks.

#include "catalogue/string_grid.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace chipdex {

class StringGridView;

class TFsearch : public QDialog {
  Q_OBJECT
 public:
  // Without a parent the window opens centred on the screen.
  explicit TFsearch(QWidget* parent = nullptr);

  // Makes the grid the target (its column 0 is searched, its heading rows
  // too) and shows the window modally. Only a data row, one below the
  // target's `headingRows` fixed rows, can be picked. True when the user
  // picked a row: the target's current row is then the picked row and its
  // current column 0, and a view showing the target should bring that row
  // into sight.
  bool SearchIn(StringGrid& target, int headingRows);

  QLineEdit* me1;
  StringGridView* SGR1;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FormActivate();
  void FormDeactivate();
  bool FormKeyDown(QKeyEvent& key);
  void Button1Click();
  bool SGR1SelectCell(int col, int row) const;
  void SGR1DblClick();

  StringGrid results_{3, 1};  // found name, its row in the target as text
  StringGrid* target_ = nullptr;
  int headingRows_ = 0;
  bool picked_ = false;
};

}  // namespace chipdex
