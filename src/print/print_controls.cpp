#include "print/print_controls.h"

#include <QPainter>
#include <QPushButton>

namespace chipdex {

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (OnPaint) OnPaint(painter);
}

QPushButton* PlainButton(const char* caption, QWidget* parent) {
  auto* result = new QPushButton(QString::fromUtf8(caption), parent);
  result->setAutoDefault(false);
  return result;
}

}  // namespace chipdex
