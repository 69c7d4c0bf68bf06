#include "shell/window_control.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace chipdex {

int ShowModalOver(QDialog& dialog, QWidget& owner) {
  if (dialog.parentWidget() != &owner) dialog.setParent(&owner, dialog.windowFlags());
  return dialog.exec();
}

void MinimizeApplication() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !window->isMinimized()) window->showMinimized();
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace chipdex
