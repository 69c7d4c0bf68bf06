#pragma once
// What both start-up children share: once the watched window has been painted
// for the first time, the process's CPU time since it started (user and
// system, the dynamic loader's work included) is printed in milliseconds and
// the message loop ends.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>

namespace chipdex {

inline double ProcessCpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class ReportFirstPaint : public QObject {
 public:
  explicit ReportFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // After the paint has been done and flushed.
      QTimer::singleShot(0, [] {
        std::printf("%.2f\n", ProcessCpuMilliseconds());
        std::fflush(stdout);
        // The first paint may come in a wait before the message loop runs,
        // where exit() does nothing: it is asked again until the loop ends.
        auto* quit = new QTimer(QCoreApplication::instance());
        QObject::connect(quit, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        quit->start(0);
      });
    }
    return false;
  }
};

}  // namespace chipdex
