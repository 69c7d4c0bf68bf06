#pragma once
// Controls the print window and its printer panel share: a box drawn by a
// handler, and push buttons that are never the window's default.

#include "shell/error_report.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

class QPainter;

namespace chipdex {

// A drawing box: its handler paints it.
class PaintBox : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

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
