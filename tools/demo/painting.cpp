/*
 * Drawing helpers shared by the picture renderers. A renderer draws on a whiteCanvas with a
 * painter from preparePainter and fonts from pictureFont, and places multi-line text with
 * textLines, textBlockSize and drawTextBlock. It then trims the drawing with cropToContent, may
 * add a caption with addCaption, and last turns it into BMP bytes with encodeBmp. Mono pictures
 * are thresholded to 1 bit per pixel, so their painter and fonts draw without anti-aliasing and
 * leave no grey edge pixels for the threshold to split. Colour pictures are reduced to a palette
 * of their most frequent colours.
 */
#include "demo/painting.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace chipdex::demo {

QImage whiteCanvas(int width, int height) {
  // RGB32 has no alpha, so the fill is opaque white, the one colour cropToContent treats as empty.
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  return canvas;
}

void preparePainter(QPainter& painter, PictureKind kind) {
  // Smoothing is switched on only for Colour and explicitly off for Mono, whatever the painter had
  // before.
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
  // Mono glyphs come out pure black on white, so the threshold in encodeBmp keeps their shapes as
  // drawn.
  font.setStyleStrategy(kind == PictureKind::Mono ? QFont::NoAntialias : QFont::PreferAntialias);
  return font;
}

// A text without "|" gives a one-element list, and an empty text gives one empty line.
QStringList textLines(const QString& text) { return text.split(QLatin1Char('|')); }

QSize textBlockSize(const QFont& font, const QStringList& lines) {
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  // The height counts a full line spacing for every line, including the last, which is the same
  // step drawTextBlock advances by: 3 lines at spacing 16 give 48.
  return {width, static_cast<int>(lines.size()) * metrics.lineSpacing()};
}

void drawTextBlock(QPainter& painter, const QRectF& box, const QStringList& lines, Qt::Alignment alignment) {
  const QFontMetrics metrics(painter.font());
  const qreal lineHeight = metrics.lineSpacing();
  const qreal blockHeight = lineHeight * static_cast<qreal>(lines.size());
  qreal top = box.top();
  // AlignVCenter splits the spare height: a box 60 high holding 2 lines of 16 moves top down by
  // 14. With neither flag the block starts at the box top, and a block taller than the box gets a
  // negative offset and reaches above it.
  if (alignment & Qt::AlignVCenter) top += (box.height() - blockHeight) / 2;
  if (alignment & Qt::AlignBottom) top += box.height() - blockHeight;
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    // Each line's top is rounded so it starts on a whole pixel row.
    painter.drawText(QRectF(box.left(), std::round(top), box.width(), lineHeight), horizontal | Qt::AlignTop, line);
    top += lineHeight;
  }
}

void drawArrowHead(QPainter& painter, QPointF tip, QPointF from, qreal length) {
  const QLineF shaft(tip, from);
  // When tip and from coincide there is no direction, so nothing is drawn.
  if (shaft.length() <= 0) return;
  // unit points from the tip back towards `from`. The base lies `length` along it, and the two
  // rear corners lie length/3 to either side: length 9 gives a head 9 long and 6 wide.
  const QPointF unit = (from - tip) / shaft.length();
  const QPointF normal(-unit.y(), unit.x());
  const QPointF base = tip + unit * length;
  const QPolygonF head({tip, base + normal * (length / 3), base - normal * (length / 3)});
  // save/restore keeps the brush change from reaching the caller's painter.
  painter.save();
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(head);
  painter.restore();
}

QImage cropToContent(const QImage& canvas, int margin) {
  // Converting first lets every scan line be read as QRgb words, whatever format the canvas had.
  const QImage rgb = canvas.convertToFormat(QImage::Format_RGB32);
  // The bounds start past the far edges so the first non-white pixel sets all four; right still at
  // -1 after the scan means nothing was drawn.
  int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // Only the RGB bits are compared, with alpha masked off; a near-white pixel counts as
      // content.
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // A canvas with nothing drawn gives a white square of 2 * margin on each side.
  if (right < 0) return whiteCanvas(2 * margin, 2 * margin);
  // Content in columns 10..19 with margin 4 gives a width of 10 + 8 = 18.
  QImage cropped = whiteCanvas(right - left + 1 + 2 * margin, bottom - top + 1 + 2 * margin);
  QPainter painter(&cropped);
  painter.drawImage(margin, margin, rgb, left, top, right - left + 1, bottom - top + 1);
  return cropped;
}

QImage addCaption(const QImage& picture, const QString& caption) {
  // An empty caption returns the picture unchanged, without the extra margin.
  if (caption.isEmpty()) return picture;
  constexpr int kMargin = 12;
  const QFont font = pictureFont(13, PictureKind::Mono, true);
  const QStringList lines = textLines(caption);
  const QSize size = textBlockSize(font, lines);
  // The canvas widens to fit the caption with kMargin on each side; a narrower picture is centred
  // over it.
  const int width = std::max(picture.width(), size.width() + 2 * kMargin);
  // The caption sits directly under the picture, so kMargin ends up as white space below the text.
  QImage result = whiteCanvas(width, picture.height() + size.height() + kMargin);
  QPainter painter(&result);
  preparePainter(painter, PictureKind::Mono);
  painter.drawImage((width - picture.width()) / 2, 0, picture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  drawTextBlock(painter, QRectF(0, picture.height(), width, size.height()), lines, Qt::AlignHCenter | Qt::AlignTop);
  return result;
}

namespace {

int colourDistance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  // The squared channel differences are weighted, green most and blue least: a difference of 10 in
  // red alone gives 300.
  return dr * dr * 3 + dg * dg * 4 + db * db * 2;
}

// A palette of the 256 most frequent colours; every other colour (the
// anti-aliased edges between flat areas) takes the nearest of them.
QImage toIndexed8(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, int> histogram;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Alpha is forced to opaque, so colours differing only in the alpha byte count as one and
    // palette entries are opaque.
    for (int x = 0; x < rgb.width(); ++x) ++histogram[row[x] | 0xFF000000u];
  }
  std::vector<std::pair<int, QRgb>> byCount;
  byCount.reserve(histogram.size());
  // Counts are negated so that the ascending sort puts the most frequent colour first; equal
  // counts are ordered by colour value, which fixes the palette order.
  for (const auto& [colour, n] : histogram) byCount.emplace_back(-n, colour);
  std::sort(byCount.begin(), byCount.end());
  QList<QRgb> palette;
  // At most 256 entries are kept, so every index fits in a uchar.
  for (std::size_t i = 0; i < byCount.size() && i < 256; ++i) palette.push_back(byCount[i].second);

  // index starts with each palette colour at its own slot and later also caches the slot chosen
  // for each colour not in the palette.
  std::unordered_map<QRgb, uchar> index;
  for (int i = 0; i < palette.size(); ++i) index[palette[i]] = static_cast<uchar>(i);
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  indexed.setColorTable(palette);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb colour = row[x] | 0xFF000000u;
      auto at = index.find(colour);
      // A colour outside the palette is matched by a linear search for the smallest
      // colourDistance. The answer is cached, so each distinct colour is searched once.
      if (at == index.end()) {
        int best = 0;
        for (int i = 1; i < palette.size(); ++i)
          if (colourDistance(colour, palette[i]) < colourDistance(colour, palette[best])) best = i;
        at = index.emplace(colour, static_cast<uchar>(best)).first;
      }
      out[x] = at->second;
    }
  }
  return indexed;
}

}  // namespace

QByteArray encodeBmp(const QImage& picture, PictureKind kind) {
  // ThresholdDither makes each pixel black or white by a threshold, with no dither pattern.
  const QImage encoded = kind == PictureKind::Mono
                             ? picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                             : toIndexed8(picture);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  encoded.save(&buffer, "BMP");
  return bytes;
}

}  // namespace chipdex::demo
