#pragma once
// The application-wide error handler: an error ends the current action, its
// message is shown in a message box and the program goes on.

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace chipdex {

// Shows the message in a message box titled with the application's title,
// over the active window.
void ReportError(const QString& message);
void ReportError(const std::exception& error);

// Runs an action; an error it raises is reported and goes no further.
template <class Action>
void Guarded(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

}  // namespace chipdex
