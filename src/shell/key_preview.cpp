#include "shell/key_preview.h"

#include "shell/error_report.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

namespace chipdex {

KeyPreview::KeyPreview(QWidget& window, std::function<bool(QKeyEvent&)> handler)
    : QObject(&window), window_(window), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* receiver = static_cast<QWidget*>(watched);
  // A key press travels from the focused control up to its window; the window
  // sees it once, before the control.
  const QWidget* focused = QApplication::focusWidget();
  if (receiver->window() != &window_ || (focused && receiver != focused)) return false;
  // Keys that move about a menu bar opened from the keyboard are the bar's.
  if (qobject_cast<const QMenuBar*>(focused)) return false;
  bool taken = false;
  Guarded([&] { taken = handler_(*static_cast<QKeyEvent*>(event)); });
  return taken;
}

}  // namespace chipdex
