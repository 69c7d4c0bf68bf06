#pragma once
// Showing windows modally over the window that asks, minimising and restoring
// the whole program, and the hourglass cursor of long loads.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QDialog;

namespace chipdex {

// The window stays above the owner's window, which it belongs to for the
// window manager and for window modality. It is not the owner's child: the
// program owns every window.
void KeepAbove(QWidget& window, QWidget& owner);

// The frame of the program's own windows: a caption with the system menu, a
// minimise box and a close box; no maximise box.
void UseMinimizableFrame(QWidget& window, Qt::WindowType type = Qt::Window);

// Shows the dialog modally above `owner` (KeepAbove); returns the dialog's result.
int ShowModalOver(QDialog& dialog, QWidget& owner);

// The program's windows are minimised and restored together: minimising one of
// them minimises every visible window of the program, and restoring any one
// brings each back as it was, the window that was active on top with the
// keyboard. One object, installed on the application, watches every window.
class WindowGroup : public QObject {
 public:
  WindowGroup();
  ~WindowGroup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Minimised {
    QPointer<QWidget> window;
    Qt::WindowStates state;  // before it was minimised
  };
  void minimizeAll(QWidget& first, Qt::WindowStates firstState);
  void restoreAll(QWidget& first);

  std::vector<Minimised> minimised_;
  QPointer<QWidget> active_;
  bool busy_ = false;
};

// The hourglass cursor for as long as the object lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace chipdex
