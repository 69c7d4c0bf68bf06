/*
 * PlainButton makes a push button, owned by its parent, with auto-default turned off.
 */
#include "shell/push_buttons.h"

#include <QPushButton>

namespace chipdex {

QPushButton* PlainButton(const QString& caption, QWidget* parent) {
  auto* result = new QPushButton(caption, parent);
  result->setAutoDefault(false);
  return result;
}

}  // namespace chipdex
