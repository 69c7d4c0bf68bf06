#include "shell/form_tracker.h"

#include "shell/error_report.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace chipdex {

FormTracker::FormTracker() {
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FormTracker::focusWindowChanged);
}

void FormTracker::Watch(QWidget& form, std::function<void()> onActivate, std::function<void()> onDeactivate) {
  forms_.push_back({&form, std::move(onActivate), std::move(onDeactivate)});
}

void FormTracker::Release() {
  held_ = false;
  focusWindowChanged(QGuiApplication::focusWindow());
}

void FormTracker::focusWindowChanged(QWindow* window) {
  if (!window || held_) return;
  // The keyboard leaves a window taken off the screen while shown: it is
  // being minimised, and the window group holds the forms as it goes.
  const QWindow* shown = active_ ? active_->windowHandle() : nullptr;
  if (shown && shown != window && active_->isVisible() && !shown->isExposed()) return;
  for (const Form& form : forms_) {
    if (!form.widget || form.widget->windowHandle() != window) continue;
    if (form.widget == active_) return;
    QPointer<QWidget> previous = active_;
    active_ = form.widget;
    for (const Form& left : forms_) {
      if (previous && left.widget == previous && left.onDeactivate) Guarded(left.onDeactivate);
    }
    if (active_ == form.widget && form.onActivate) Guarded(form.onActivate);
    return;
  }
}

}  // namespace chipdex
