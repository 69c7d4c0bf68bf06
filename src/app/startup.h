#pragma once
// The windows of the program, created once at start-up in a fixed order and
// destroyed in reverse order at the end. The catalogue data is opened with the
// second window and closed, with the settings saved, after the last window has
// gone. Each window's creation step, and the opening and closing, run under the
// error handler: an error in it is shown and start-up goes on.

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace chipdex {

class DataStore;
struct Program;

class ApplicationWindows {
 public:
  // afterViews runs once the enlarged view, the last window but the print
  // preview, exists (the splash picture goes then).
  ApplicationWindows(Program& program, const std::function<void()>& afterViews = {});
  ~ApplicationWindows();

  ApplicationWindows(const ApplicationWindows&) = delete;
  ApplicationWindows& operator=(const ApplicationWindows&) = delete;

 private:
  template <class Window, class... Args>
  Window* create(Window*& reference, Args&&... args);

  DataStore& store_;
  std::vector<std::unique_ptr<QWidget>> windows_;  // in creation order
};

}  // namespace chipdex
