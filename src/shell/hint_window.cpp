#include "shell/hint_window.h"

#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace chipdex {

namespace {
// Between the frame and the text.
constexpr int kPadding = 2;
constexpr int kFrame = 1;
constexpr int kChrome = 2 * (kPadding + kFrame);
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// Tall enough for any hint: the measured height is what counts.
constexpr int kUnboundedHeight = 1 << 20;
}  // namespace

HintWindow::HintWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kHintHidePause);
  connect(&hideTimer_, &QTimer::timeout, this, &HintWindow::hideHint);
}

int HintWindow::wrapWidth(int maxWidth) const { return std::max(maxWidth - kChrome, 1); }

QSize HintWindow::hintSize(const QString& text, int maxWidth) const {
  const int width = wrapWidth(maxWidth);
  const QRect wrapped = fontMetrics().boundingRect(QRect(0, 0, width, kUnboundedHeight), kTextFlags, text);
  return {std::min(wrapped.width(), width) + kChrome, wrapped.height() + kChrome};
}

void HintWindow::showHint(const QString& text, QPoint screenTopLeft, int maxWidth) {
  text_ = text;
  wrapWidth_ = wrapWidth(maxWidth);
  setFixedSize(hintSize(text, maxWidth));
  move(screenTopLeft);
  show();
  raise();
  update();
  hideTimer_.start();
}

void HintWindow::hideHint() {
  hideTimer_.stop();
  hide();
}

void HintWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
  painter.setPen(QPen(palette().color(QPalette::ToolTipText), kFrame));
  painter.drawRect(rect().adjusted(0, 0, -kFrame, -kFrame));
  painter.setFont(font());
  // Wrapped in the width it was measured in: no line breaks elsewhere, and
  // no line is wider than the box.
  const int inset = kFrame + kPadding;
  painter.drawText(QRect(inset, inset, wrapWidth_, kUnboundedHeight), kTextFlags, text_);
}

}  // namespace chipdex
