/*
 * Turns a printed page into the preview's reduced image in two steps. TwoColourCopy maps every
 * pixel that is not white to black in a 1-bit picture. ShrinkKeepingBlack then reduces that
 * picture by setting a target pixel black whenever any source pixel it covers is black, so
 * one-pixel lines survive the reduction.
 */
#include "print/page_preview.h"

#include <algorithm>
#include <vector>

namespace chipdex {

namespace {

// Indices into the two-entry colour table that monoPicture installs: entry 0 is white, entry 1
// black.
constexpr int kWhite = 0;
constexpr int kBlack = 1;

QImage monoPicture(QSize size) {
  QImage picture(size, QImage::Format_Mono);
  picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  picture.fill(kWhite);
  return picture;
}

}  // namespace

QImage TwoColourCopy(const QImage& page) {
  // Converting to RGB32 first lets one loop read any input format as 32-bit pixels.
  const QImage source = page.convertToFormat(QImage::Format_RGB32);
  QImage copy = monoPicture(source.size());
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < source.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    // The alpha byte is forced to full before comparing, so only the colour decides: a transparent
    // white pixel still counts as white.
    for (int x = 0; x < source.width(); ++x)
      if ((line[x] | 0xFF000000u) != white) copy.setPixel(x, y, kBlack);
  }
  return copy;
}

QImage ShrinkKeepingBlack(const QImage& twoColour, QSize size) {
  const QSize from = twoColour.size();
  // An empty target or source gives a blank picture; expandedTo clamps a negative dimension to
  // zero.
  if (size.isEmpty() || from.isEmpty()) return monoPicture(size.expandedTo(QSize(0, 0)));
  // A target at least as large in both directions returns the input as it is, so nothing is ever
  // enlarged.
  if (size.width() >= from.width() && size.height() >= from.height()) return twoColour;
  const int width = std::min(size.width(), from.width());
  const int height = std::min(size.height(), from.height());
  QImage reduced = monoPicture({width, height});
  // Each source column and row maps to the target column and row covering it.
  std::vector<int> column(from.width());
  // The division rounds down, so runs of source columns share one target: 1000 columns into 250
  // send columns 0–3 to 0 and 4–7 to 1. The long long product keeps x*width from overflowing int
  // on large pages.
  for (int x = 0; x < from.width(); ++x) column[x] = static_cast<int>(static_cast<long long>(x) * width / from.width());
  for (int y = 0; y < from.height(); ++y) {
    const int targetY = static_cast<int>(static_cast<long long>(y) * height / from.height());
    for (int x = 0; x < from.width(); ++x)
      if (twoColour.pixelIndex(x, y) == kBlack) reduced.setPixel(column[x], targetY, kBlack);
  }
  return reduced;
}

}  // namespace chipdex
