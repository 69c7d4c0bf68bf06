#pragma once
// The named colours the windows draw with.

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace chipdex {

// The current cell of a table or list.
inline const QColor kNavy(0, 0, 128);

// Button face: the desktop palette's colour of buttons, also of the frames of
// the table's cells and the background of its current row.
inline QColor ButtonFace() { return QGuiApplication::palette().color(QPalette::Button); }

}  // namespace chipdex
