#pragma once
// The windows of the program. The category window is made at start-up, then
// the catalogue data is opened and the data module loads the catalogue lists;
// every other window is made when it is first asked for, and all are destroyed
// in reverse order of making at the end. The data is closed, with the settings
// saved, after the last window has gone. Each window's creation step, and the
// opening and closing, run under the error handler: an error in it is shown
// and the program goes on.

#include "shell/deferred_window.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace chipdex {

class DataStore;
struct Program;

class ApplicationWindows {
 public:
  // afterViews runs once the windows made at start-up exist (the splash
  // picture goes then).
  ApplicationWindows(Program& program, const std::function<void()>& afterViews = {});
  ~ApplicationWindows();

  ApplicationWindows(const ApplicationWindows&) = delete;
  ApplicationWindows& operator=(const ApplicationWindows&) = delete;

 private:
  // Defines how the window is made: by make, then its creation step, its help
  // topic (none for a null topic) and link (the connections of its signals),
  // when first asked for.
  template <class Window, class Make>
  void define(Deferred<Window>& window, const char* helpTopic, Make make,
              std::type_identity_t<std::function<void(Window&)>> link = {});

  DataStore& store_;
  std::vector<std::unique_ptr<QWidget>> windows_;  // in order of making
  std::vector<std::function<void()>> forgetWindows_;  // the definitions, dropped at the end
};

}  // namespace chipdex
