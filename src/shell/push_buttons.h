#pragma once
// Push buttons of the windows: never the window's default, their handlers'
// errors reported.

#include "shell/error_report.h"

#include <QPushButton>

namespace chipdex {

// A button that is never the window's default: Enter presses the button that
// has the focus, and does nothing in a list or a box.
QPushButton* PlainButton(const QString& caption, QWidget* parent);

// A click on the button runs the owner's handler; an error it raises is
// reported and goes no further.
template <class Owner>
void OnClick(QPushButton* button, Owner* owner, void (Owner::*handler)()) {
  QObject::connect(button, &QPushButton::clicked, owner, [owner, handler] { Guarded([&] { (owner->*handler)(); }); });
}

}  // namespace chipdex
