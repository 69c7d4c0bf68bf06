#pragma once
// Where a picture goes when it is fitted into a scrolling box: the geometry of
// FitPicture, apart from any window. The box keeps a 10-pixel margin at the
// right and at the bottom.

#include <QRect>
#include <QSize>

namespace chipdex {

enum class FitMode {
  Shrink,   // a picture too large for the box is scaled down, proportions kept
  Natural,  // a picture too large for the box keeps its size; the box scrolls
};

struct PictureFitting {
  QRect imageRect;     // the picture box inside the scrolled area
  bool center = false; // the picture sits in the middle of the picture box
  bool stretch = false;// the picture is scaled to the picture box
};

// `box` is the box's client area, `picture` the picture's size.
PictureFitting FitPictureGeometry(QSize box, QSize picture, FitMode mode);

// A picture shown at `zoom` times its size, stretched to it: along each
// direction in the middle of the box less the margin when it fits there, from
// the start with the box scrolling when it doesn't.
PictureFitting ZoomPictureGeometry(QSize box, QSize picture, double zoom);

// The zoom at which the whole picture just fits into the box less the margin.
double FitZoom(QSize box, QSize picture);

// The scroll position that brings the point (x, y) of a w x h view of a picture
// to the middle of a box of the given size, for scroll ranges `range`. Not
// clamped: the scroll bars clamp it.
QPoint ScrollToMiddle(QPoint clicked, QSize view, QSize range, QSize box);

}  // namespace chipdex
