#include "demo/painting.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLineF>
#include <QPolygonF>

#include <cmath>

namespace chipdex::demo {

QImage whiteCanvas(int width, int height) {
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  return canvas;
}

void preparePainter(QPainter& painter, PictureKind kind) {
  const bool smooth = kind == PictureKind::Colour;
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  painter.setRenderHint(QPainter::TextAntialiasing, smooth);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QFont pictureFont(int pixelSize, PictureKind kind, bool bold, bool italic, FontWidth width) {
  QFont font(width == FontWidth::Narrow ? QStringLiteral("Liberation Sans Narrow") : QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(kind == PictureKind::Mono ? QFont::NoAntialias : QFont::PreferAntialias);
  return font;
}

QStringList textLines(const QString& text) { return text.split(QLatin1Char('|')); }

QSize textBlockSize(const QFont& font, const QStringList& lines) {
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  return {width, static_cast<int>(lines.size()) * metrics.lineSpacing()};
}

void drawTextBlock(QPainter& painter, const QRectF& box, const QStringList& lines, Qt::Alignment alignment) {
  const QFontMetrics metrics(painter.font());
  const qreal lineHeight = metrics.lineSpacing();
  const qreal blockHeight = lineHeight * static_cast<qreal>(lines.size());
  qreal top = box.top();
  if (alignment & Qt::AlignVCenter) top += (box.height() - blockHeight) / 2;
  if (alignment & Qt::AlignBottom) top += box.height() - blockHeight;
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    painter.drawText(QRectF(box.left(), std::round(top), box.width(), lineHeight), horizontal | Qt::AlignTop, line);
    top += lineHeight;
  }
}

void drawArrowHead(QPainter& painter, QPointF tip, QPointF from, qreal length) {
  const QLineF shaft(tip, from);
  if (shaft.length() <= 0) return;
  const QPointF unit = (from - tip) / shaft.length();
  const QPointF normal(-unit.y(), unit.x());
  const QPointF base = tip + unit * length;
  const QPolygonF head({tip, base + normal * (length / 3), base - normal * (length / 3)});
  painter.save();
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(head);
  painter.restore();
}

QByteArray encodeBmp(const QImage& picture, PictureKind kind) {
  const QImage encoded = kind == PictureKind::Mono
                             ? picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                             : picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  encoded.save(&buffer, "BMP");
  return bytes;
}

}  // namespace chipdex::demo
