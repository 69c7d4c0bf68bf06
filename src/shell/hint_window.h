#pragma once
// A hint placed exactly where a window puts it: word-wrapped in at most a given
// width, at a screen position; it goes after the hint hide pause or when told.

#include <QLabel>
#include <QTimer>

namespace chipdex {

// A hint stays up at most this long.
inline constexpr int kHintHidePause = 60000;

class HintWindow : public QLabel {
 public:
  HintWindow();

  // The size the hint takes for the text in at most maxWidth pixels.
  QSize hintSize(const QString& text, int maxWidth) const;
  void showHint(const QString& text, QPoint screenTopLeft, int maxWidth);
  void hideHint();

 private:
  QTimer hideTimer_;
};

}  // namespace chipdex
