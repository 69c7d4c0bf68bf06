#pragma once
// The arithmetic of fitting a window to the screen. Windows are laid out for a
// screen 480 pixels high at 96 pixels per inch; at creation a window is scaled
// by (H x 96) / (P x 480) for a screen H pixels high at P pixels per inch. On
// screens wider than 1024 pixels the fonts are brought back to their design
// size, so the layout grows with the screen while the text stays readable.

#include <QRect>

namespace chipdex {

// Integer multiply-then-divide, rounded to the nearest (halves away from zero).
int MulDiv(int value, int numerator, int denominator);

struct ScreenFit {
  int numerator = 1;    // H x 96
  int denominator = 1;  // P x 480
  bool restoreFonts = false;

  int scale(int length) const { return MulDiv(length, numerator, denominator); }
  // A font size after the whole fit: scaled, then back when restoreFonts.
  int fontSize(int size) const;
  bool changesNothing() const { return numerator == denominator; }
};

ScreenFit ScreenFitFor(int screenWidth, int screenHeight, int pixelsPerInch);

// A window's frame (its outer rectangle, title bar and border included)
// brought inside the screen's available area: no larger than the area, and
// moved in as far as it reaches out.
QRect FrameInsideArea(QRect frame, QRect area);

}  // namespace chipdex
