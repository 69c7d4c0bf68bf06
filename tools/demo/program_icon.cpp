/*
 * Draws the program icon, a 32 by 32 pixel image on a transparent background smoothed as a colour
 * picture, and returns it as ICO bytes. The painter lives in its own block, so it is finished
 * before the image is saved.
 */
#include "demo/program_icon.h"

#include "core/error.h"
#include "demo/painting.h"

#include <QBuffer>
#include <QImage>

namespace chipdex::demo {

QByteArray renderProgramIcon() {
  constexpr int kSize = 32;
  // ARGB32 filled with transparent keeps the corners outside the shapes see-through.
  QImage icon(kSize, kSize, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  {
    QPainter p(&icon);
    preparePainter(p, PictureKind::Colour);
    // The chip: a DIP body with four pins a side.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0xb8, 0xc0));
    for (int i = 0; i < 4; ++i) {
      p.drawRect(QRectF(3, 7 + 5 * i, 4, 2.5));
      p.drawRect(QRectF(21, 7 + 5 * i, 4, 2.5));
    }
    p.setBrush(QColor(0x20, 0x22, 0x28));
    // The body is drawn after the pins and overlaps their inner ends: the pins cover x 3..7 and
    // 21..25, and the body covers x 6..22.
    p.drawRoundedRect(QRectF(6, 4, 16, 24), 2, 2);
    p.setBrush(QColor(0x50, 0x54, 0x5c));
    // The notch circle is centred on the body's top edge, so half of it lies outside.
    p.drawEllipse(QPointF(14, 4), 3, 3);
    // The magnifying glass over its lower right corner.
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 24), QPointF(30, 30));
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x9a), 2.5));
    p.setBrush(QColor(0xcf, 0xe8, 0xff, 0xc0));
    // The lens is drawn last, over the inner end of the handle, and its fill alpha of 0xc0 lets
    // the chip show through.
    p.drawEllipse(QPointF(19, 19), 7, 7);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed save throws Error instead of returning empty bytes.
  if (!icon.save(&buffer, "ICO")) throw Error("the icon can't be saved: Qt's ICO image plugin is missing");
  return bytes;
}

}  // namespace chipdex::demo
