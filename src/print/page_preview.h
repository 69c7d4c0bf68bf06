#pragma once
// The reduced picture of a page that the preview shows: a two-colour copy
// (white stays white, every other colour becomes black), shrunk so that no
// black line is lost: a pixel of the reduced picture is black when any pixel
// of the page it covers is black.

#include <QImage>
#include <QSize>

namespace chipdex {

QImage TwoColourCopy(const QImage& page);
// The two-colour picture shrunk to the size (not enlarged: a larger size
// keeps the picture's own). Format_Mono in, Format_Mono out.
QImage ShrinkKeepingBlack(const QImage& twoColour, QSize size);

}  // namespace chipdex
