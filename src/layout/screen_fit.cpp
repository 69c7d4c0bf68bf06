/*
 * Integer arithmetic for sizing windows to the screen. ScreenFitFor turns the screen's height and
 * density into a ScreenFit ratio, whose scale and fontSize run lengths through MulDiv.
 * FrameInsideArea clamps a window frame into an area.
 */
#include "layout/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace chipdex {

namespace {
constexpr int kDesignHeight = 480;
constexpr int kDesignPixelsPerInch = 96;
constexpr int kWidestScaledFonts = 1024;
}  // namespace

int MulDiv(int value, int numerator, int denominator) {
  // A zero divisor returns the value unchanged instead of dividing.
  if (denominator == 0) return value;
  // The product is 64-bit because it can overflow int: a length of 30000 times 1080 x 96 = 103680
  // is far past the int range.
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = (denominator > 0 ? denominator : -denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  // Half the divisor is added to the magnitude, so halves round away from zero. MulDiv(5, 1, 2) is
  // (5 + 1) / 2 = 3, and MulDiv(-5, 1, 2) is -3.
  const std::int64_t magnitude = (product < 0 ? -product : product) + half;
  const std::int64_t quotient = magnitude / (denominator > 0 ? denominator : -denominator);
  return static_cast<int>(negative ? -quotient : quotient);
}

int ScreenFit::fontSize(int size) const {
  const int scaled = scale(size);
  // Dividing back by the same ratio returns roughly the design size. For example, 12 at a ratio of
  // 2 scales to 24 and comes back to 12. After two roundings the result can be one off.
  return restoreFonts ? MulDiv(scaled, denominator, numerator) : scaled;
}

ScreenFit ScreenFitFor(int screenWidth, int screenHeight, int pixelsPerInch) {
  ScreenFit fit;
  // An unknown height or density keeps the 1/1 fit.
  if (screenHeight <= 0 || pixelsPerInch <= 0) return fit;
  fit.numerator = screenHeight * kDesignPixelsPerInch;
  fit.denominator = pixelsPerInch * kDesignHeight;
  fit.restoreFonts = screenWidth > kWidestScaledFonts;
  return fit;
}

QRect FrameInsideArea(QRect frame, QRect area) {
  const int width = std::min(frame.width(), area.width());
  const int height = std::min(frame.height(), area.height());
  // The clamp bounds are ordered because width never exceeds the area's width. A frame that
  // reaches past the far edge moves back, and one that starts before the area moves forward.
  const int x = std::clamp(frame.x(), area.x(), area.x() + area.width() - width);
  const int y = std::clamp(frame.y(), area.y(), area.y() + area.height() - height);
  return {x, y, width, height};
}

}  // namespace chipdex
