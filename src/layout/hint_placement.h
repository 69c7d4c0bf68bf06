#pragma once
// Where a hint over a table cell opens: the geometry of the table's hints,
// apart from any window.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace chipdex {

// The gap between a cell and its hint.
inline constexpr int kHintGap = 5;

// The top left of a hint of size `hint` for `cell`, both in screen
// coordinates, on a screen whose available area is `screen`: at the cell's
// left edge, kHintGap pixels below the cell; above it, its bottom kHintGap
// pixels above the cell's top, when below it would reach past the screen's
// bottom. A hint that would reach past the screen's right edge moves left.
QPoint HintPosition(QRect cell, QSize hint, QRect screen);

}  // namespace chipdex
