/*
 * Draws both magnifier cursors at run time into transparent 32-pixel pixmaps, each stroke twice
 * (wide white, then narrow black on top), the plus adding a vertical bar to the minus sign, with
 * the hot spot at the lens centre.
 */
#include "shell/zoom_cursors.h"

#include <QPainter>
#include <QPixmap>

namespace chipdex {

namespace {

constexpr int kSize = 32;
constexpr QPoint kHotSpot(12, 12);

QCursor magnifier(bool plus) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // A white outline under black strokes keeps the cursor visible on any picture.
  for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 5.0}, std::pair{QColor(Qt::black), 2.5}}) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Lens of radius 9 about the hot spot (12,12), so its rim spans 3 to 21 on both axes.
    painter.drawEllipse(QPointF(kHotSpot), 9, 9);
    // The handle starts at (19,19), about 9.9 from the centre, just outside the rim.
    painter.drawLine(QPointF(19, 19), QPointF(28, 28));
    painter.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
    if (plus) painter.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
  }
  painter.end();
  return QCursor(pixmap, kHotSpot.x(), kHotSpot.y());
}

}  // namespace

ZoomCursors::ZoomCursors() : Plus(magnifier(true)), Minus(magnifier(false)) {}

}  // namespace chipdex
