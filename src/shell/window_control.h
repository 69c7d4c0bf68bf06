#pragma once
// Showing windows modally over the window that asks, minimising the whole
// program, and the hourglass cursor of long loads.

class QDialog;
class QWidget;

namespace chipdex {

// Shows the dialog modally above `owner` (it becomes the dialog's parent, so
// the dialog stays above it); returns the dialog's result.
int ShowModalOver(QDialog& dialog, QWidget& owner);

// Minimises every visible window of the program: a window whose minimise box
// minimises the whole application calls this when it is minimised.
void MinimizeApplication();

// The hourglass cursor for as long as the object lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace chipdex
