#pragma once
// Push buttons the print window and its printer panel share: never the
// window's default, their handlers' errors reported.

#include "shell/error_report.h"

#include <QPushButton>

namespace chipdex {

// No button of the print window is its default: Enter presses the button that
// has the focus, and does nothing in the lists.
QPushButton* PlainButton(const char* caption, QWidget* parent);

// A click on the button runs the owner's handler; an error it raises is
// reported and goes no further.
template <class Owner>
void OnClick(QPushButton* button, Owner* owner, void (Owner::*handler)()) {
  QObject::connect(button, &QPushButton::clicked, owner, [owner, handler] { Guarded([&] { (owner->*handler)(); }); });
}

}  // namespace chipdex
