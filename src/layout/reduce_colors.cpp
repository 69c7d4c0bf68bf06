/*
 * Re-encodes a picture against the fixed 16-colour table. A one-bit picture only changes to the
 * mono format. Anything else is first flattened to 32-bit RGB, then mapped to an 8-bit indexed
 * image whose table holds just those colours.
 */
#include "layout/reduce_colors.h"

namespace chipdex {

const QList<QRgb>& StandardColors16() {
  // A function-local static: the list is built on the first call, and that same list is returned
  // to every later caller.
  static const QList<QRgb> colors = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
  };
  return colors;
}

void ReduceColors(QImage& picture) {
  if (picture.isNull()) return;
  if (picture.depth() == 1) {
    picture = picture.convertToFormat(QImage::Format_Mono);
    return;
  }
  // Nearest colour, no dithering: line drawings keep clean lines.
  picture = picture.convertToFormat(QImage::Format_RGB32)
                .convertToFormat(QImage::Format_Indexed8, StandardColors16(),
                                 Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace chipdex
