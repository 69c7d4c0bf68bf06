#include "print/print_canvas.h"

#include "core/text_encoding.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace chipdex {

namespace {

constexpr int kUnboundedHeight = 1 << 24;

int pointsToPixels(int points, int pixelsPerInch) {
  return std::max(1, static_cast<int>(std::lround(points * static_cast<double>(pixelsPerInch) / 72.0)));
}

// Qt sizes a font by its em, the character height; a cell height is reached
// from the cell that em gives on this canvas.
int pixelSizeForCell(const QPainter& canvas, QFont font, int cellPixels) {
  font.setPixelSize(cellPixels);
  const QFontMetrics metrics(font, canvas.device());
  const int cell = metrics.ascent() + metrics.descent();
  if (cell <= 0) return cellPixels;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(cellPixels) * cellPixels / cell)));
}

// Line breaks as Qt reads them: CR LF, a lone CR and a lone LF each end a line.
QString displayText(std::string_view text) {
  QString result = fromCp1251(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

}  // namespace

void SetFontSize(QPainter& canvas, int points, int pixelsPerInch) {
  QFont font = canvas.font();
  const int pixels = pointsToPixels(std::abs(points), pixelsPerInch);
  font.setPixelSize(points >= 0 ? pixels : pixelSizeForCell(canvas, font, pixels));
  canvas.setFont(font);
}

int TextWidth(const QPainter& canvas, std::string_view text) {
  QString line = fromCp1251(text);
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return canvas.fontMetrics().horizontalAdvance(line);
}

int WrappedTextHeight(const QPainter& canvas, int width, std::string_view text) {
  if (text.empty()) return LineTextHeight(canvas);
  const QRect bounds = canvas.fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), kUnboundedHeight),
                                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                         displayText(text));
  return bounds.height();
}

int LineTextHeight(const QPainter& canvas) {
  return canvas.fontMetrics()
      .boundingRect(QRect(0, 0, kUnboundedHeight, kUnboundedHeight), Qt::AlignLeft | Qt::AlignTop,
                    QStringLiteral("Wg"))
      .height();
}

void DrawText(QPainter& canvas, const QRect& rect, std::string_view text, bool centered, TextFlow flow) {
  const int across = centered ? Qt::AlignHCenter : Qt::AlignLeft;
  const int flags = flow == TextFlow::Wrapped ? across | Qt::AlignTop | Qt::TextWordWrap
                                              : across | Qt::AlignVCenter | Qt::TextSingleLine;
  canvas.drawText(rect, flags, displayText(text));
}

}  // namespace chipdex
