#pragma once
// A string grid shown as a list (the dictionary's terms, the search results):
// each cell's text on one line, the current cell highlighted, rows as high as
// a line of the grid's font, and a double click reported to the owner.

#include "shell/grid_view.h"

#include <functional>

namespace chipdex {

class ListGridView : public StringGridView {
  Q_OBJECT
 public:
  explicit ListGridView(QWidget* parent = nullptr);

  // A double click on a cell, after the click has made it current.
  std::function<void()> OnDblClick;

  // Every row of the grid as high as one line of the view's font.
  void fitRowsToFont();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void drawCell(QPainter& painter, int col, int row, const QRect& rect) const;
};

}  // namespace chipdex
