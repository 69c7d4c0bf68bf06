#include "shell/form_tracker.h"

#include "shell/error_report.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace chipdex {

FormTracker::FormTracker() {
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FormTracker::focusWindowChanged);
}

void FormTracker::Watch(QWidget& form, std::function<void()> onActivate) {
  forms_.push_back({&form, std::move(onActivate)});
}

void FormTracker::focusWindowChanged(QWindow* window) {
  if (!window) return;
  for (const Form& form : forms_) {
    if (!form.widget || form.widget->windowHandle() != window) continue;
    if (form.widget == active_) return;
    active_ = form.widget;
    Guarded(form.onActivate);
    return;
  }
}

}  // namespace chipdex
