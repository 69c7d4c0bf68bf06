/*
 * Creates push buttons from UTF-8 captions that never act as their window's default button.
 */
#include "print/print_controls.h"

#include <QPushButton>

namespace chipdex {

QPushButton* PlainButton(const char* caption, QWidget* parent) {
  auto* result = new QPushButton(QString::fromUtf8(caption), parent);
  result->setAutoDefault(false);
  return result;
}

}  // namespace chipdex
