#pragma once
// A hint placed exactly where a window puts it: word-wrapped in at most a given
// width, at a screen position; it goes after the hint hide pause or when told.
// The text is measured and drawn with the same width and flags, so the box
// always holds every line.

#include <QTimer>
#include <QWidget>

namespace chipdex {

// A hint stays up at most this long.
inline constexpr int kHintHidePause = 60000;

class HintWindow : public QWidget {
 public:
  HintWindow();

  // The size the hint takes for the text in at most maxWidth pixels.
  QSize hintSize(const QString& text, int maxWidth) const;
  void showHint(const QString& text, QPoint screenTopLeft, int maxWidth);
  void hideHint();
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The width the text is wrapped in for a hint at most maxWidth wide.
  int wrapWidth(int maxWidth) const;

  QString text_;
  int wrapWidth_ = 1;
  QTimer hideTimer_;
};

}  // namespace chipdex
