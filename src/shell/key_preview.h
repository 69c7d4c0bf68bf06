#pragma once
// A window that sees keys before its controls: every key press meant for the
// window or one of its controls goes to the window's handler first; when the
// handler takes the key, the control never sees it.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace chipdex {

class KeyPreview : public QObject {
 public:
  // The handler returns true when it has taken the key.
  KeyPreview(QWidget& window, std::function<bool(QKeyEvent&)> handler);
  ~KeyPreview() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<bool(QKeyEvent&)> handler_;
};

}  // namespace chipdex
