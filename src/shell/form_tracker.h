#pragma once
// Which of the program's forms is active. A form is activated when it becomes
// the active window after another of the program's forms: coming back from a
// message box, the help viewer or another application is no activation. A form
// is deactivated when another of the program's forms is activated; a dialog
// that isn't a watched form (a message box, the search window) leaves it active.
// The keyboard leaving a form whose window is no longer on the screen while
// still shown is no leaving: the window is being minimised, which the window
// manager may report after the keyboard has moved on.

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace chipdex {

class FormTracker : public QObject {
 public:
  FormTracker();

  // The form's handlers run each time the form is activated and deactivated;
  // either may be empty.
  void Watch(QWidget& form, std::function<void()> onActivate = {}, std::function<void()> onDeactivate = {});
  QWidget* ActiveForm() const { return active_; }

  // While held, the keyboard moving between windows activates nothing: the
  // program's windows are being minimised and restored together, and the user
  // never left the form they were in. Released, the form that then has the
  // keyboard is taken as active, its handlers running only when it differs
  // from the form active before.
  void Hold() { held_ = true; }
  void Release();
  bool Held() const { return held_; }

 private:
  struct Form {
    QPointer<QWidget> widget;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
  };
  void focusWindowChanged(QWindow* window);

  std::vector<Form> forms_;
  QPointer<QWidget> active_;
  bool held_ = false;
};

}  // namespace chipdex
