#pragma once
// Showing windows modally over the window that asks, minimising and restoring
// the whole program, and the hourglass cursor of long loads.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class QDialog;

namespace chipdex {

class FormTracker;

// The window stays above the owner's window, which it belongs to for the
// window manager and for window modality. It is not the owner's child: the
// program owns every window.
void KeepAbove(QWidget& window, QWidget& owner);

// The frame of the program's own windows: a caption with the system menu, a
// minimise box and a close box; no maximise box.
void UseMinimizableFrame(QWidget& window, Qt::WindowType type = Qt::Window);

// Shows the dialog modally above `owner` (KeepAbove); returns the dialog's result.
int ShowModalOver(QDialog& dialog, QWidget& owner);

// The order in which to bring the windows back so that each ends above the
// window it is kept above (KeepAbove), and `active`, when it is kept above no
// other of them, last of all, on top. Windows of equal rank keep their order.
// (The window manager learns nothing of a main window's owner: the order is
// what keeps an element window above the category window it was opened from.)
std::vector<QWidget*> RestoreOrder(std::vector<QWidget*> windows, const QWidget* active);

// The program's windows are minimised and restored together: minimising one of
// them minimises every visible window of the program, and restoring any one
// brings each back as it was (maximised or not), the window that had the
// keyboard on top with the keyboard again. Minimising and restoring is no
// leaving of a form: the forms' activation handlers don't run from the moment
// the group goes until the keyboard has settled on that window again. One
// object, installed on the application, watches every window.
class WindowGroup : public QObject {
 public:
  explicit WindowGroup(FormTracker& forms);
  ~WindowGroup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Minimised {
    QPointer<QWidget> window;
    Qt::WindowStates state;  // before it was minimised
  };
  void minimizeAll(QWidget& first, Qt::WindowStates firstState);
  void restoreAll();
  // Once the keyboard has stayed on the restored window for a moment (or it
  // can't be had), the forms are watched again.
  void settled();

  FormTracker& forms_;
  std::vector<Minimised> minimised_;
  // The windows brought back, in the order they are to be stacked.
  std::vector<QPointer<QWidget>> restacking_;
  QPointer<QWidget> active_;
  bool busy_ = false;
  QTimer settling_;
  QElapsedTimer restoredAt_;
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
