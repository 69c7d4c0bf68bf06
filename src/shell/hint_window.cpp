#include "shell/hint_window.h"

#include <QFontMetrics>
#include <QToolTip>

#include <algorithm>

namespace chipdex {

namespace {
constexpr int kPadding = 2;
}

HintWindow::HintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMargin(kPadding);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  setAutoFillBackground(true);
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kHintHidePause);
  connect(&hideTimer_, &QTimer::timeout, this, &HintWindow::hideHint);
}

QSize HintWindow::hintSize(const QString& text, int maxWidth) const {
  const int chrome = 2 * (kPadding + frameWidth());
  const QFontMetrics metrics(font());
  const int textWidth = std::max(maxWidth - chrome, 1);
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, text);
  return {std::min(wrapped.width(), textWidth) + chrome, wrapped.height() + chrome};
}

void HintWindow::showHint(const QString& text, QPoint screenTopLeft, int maxWidth) {
  setText(text);
  const QSize size = hintSize(text, maxWidth);
  setFixedSize(size);
  move(screenTopLeft);
  show();
  raise();
  hideTimer_.start();
}

void HintWindow::hideHint() {
  hideTimer_.stop();
  hide();
}

}  // namespace chipdex
