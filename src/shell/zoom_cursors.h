#pragma once
// The program's own cursors: a magnifying glass with a plus (cursor 1,
// "cursor_plus") and with a minus (cursor 2, "cursor_minus").

#include <QCursor>

namespace chipdex {

struct ZoomCursors {
  ZoomCursors();

  QCursor Plus;
  QCursor Minus;
};

}  // namespace chipdex
