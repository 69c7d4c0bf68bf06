#pragma once
// A window made the first time it is asked for. Building a window's widgets,
// fonts and screen fit costs start-up time, and most windows are never opened
// in a session; so the program defines how each is made, and a window asking
// another for a service makes it then. Once made, a window lives until the
// program ends.

#include "core/error.h"

#include <functional>
#include <utility>

namespace chipdex {

template <class Window>
class Deferred {
 public:
  Deferred() = default;
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;

  // How the window is made: called once, on first use; the window it returns
  // is owned by whoever made it and outlives every use through this holder.
  void Define(std::function<Window&()> make) { make_ = std::move(make); }
  // Forgets the window and how it is made, once its owner has destroyed it.
  void Forget() {
    make_ = {};
    window_ = nullptr;
  }

  // The window, made now if it has not been yet.
  Window& operator*() {
    if (!window_) {
      if (!make_ || making_) throw Error("Окно программы недоступно");
      making_ = true;
      try {
        window_ = &make_();
      } catch (...) {
        making_ = false;
        throw;
      }
      making_ = false;
    }
    return *window_;
  }
  Window* operator->() { return &**this; }

  // The window if it has been made, else null: for what only concerns a
  // window that exists, such as keeping its table on coming back to it.
  Window* Made() const { return window_; }

 private:
  std::function<Window&()> make_;
  Window* window_ = nullptr;
  bool making_ = false;  // a window whose making asks for itself is an error, not a loop
};

}  // namespace chipdex
