#pragma once
// Which of the program's forms is active. A form is activated when it becomes
// the active window after another of the program's forms: coming back from a
// message box, the help viewer or another application is no activation. A form
// is deactivated when another of the program's forms is activated; a dialog
// that isn't a watched form (a message box, the search window) leaves it active.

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

  // The form's handlers run each time the form is activated and deactivated.
  void Watch(QWidget& form, std::function<void()> onActivate, std::function<void()> onDeactivate = {});
  QWidget* ActiveForm() const { return active_; }

 private:
  struct Form {
    QPointer<QWidget> widget;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
  };
  void focusWindowChanged(QWindow* window);

  std::vector<Form> forms_;
  QPointer<QWidget> active_;
};

}  // namespace chipdex
