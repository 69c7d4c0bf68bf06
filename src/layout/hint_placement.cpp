/*
 * Places a cell's hint below the cell, flips it above when it would pass the screen's bottom, and
 * keeps it within the screen horizontally.
 */
#include "layout/hint_placement.h"

#include <algorithm>

namespace chipdex {

QPoint HintPosition(QRect cell, QSize hint, QRect screen) {
  int y = cell.top() + cell.height() + kHintGap;
  if (y + hint.height() > screen.top() + screen.height()) y = cell.top() - kHintGap - hint.height();
  const int x = std::max(std::min(cell.left(), screen.left() + screen.width() - hint.width()), screen.left());
  return {x, y};
}

}  // namespace chipdex
