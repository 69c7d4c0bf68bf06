#pragma once
// Row heights of a text grid fitted to its texts: each row is as high as its
// column 2 text (the functions of a chip) word-wrapped in that column.

#include "catalogue/string_grid.h"

#include <QFont>
#include <QString>

namespace chipdex {

// Cell texts are drawn inside the cell less this margin on every side.
constexpr int kCellTextInset = 2;
// Added to the measured text height: the insets and the cell frame.
constexpr int kRowHeightExtra = 7;

// The height of a text word-wrapped in `width` pixels in the font, as the
// cells draw it (an empty text is measured as "Wy").
int WrappedTextHeight(const QFont& font, int width, const QString& text);

// Rows 1 to rowCount - 1 get the height of their column 2 text word-wrapped in
// the text width of column 2, + 7 pixels, each measured when it is first asked
// for (a view asks for the rows it shows), with the width and font of this
// call. Nothing happens below 2 rows; row 0 keeps its height.
void FitRowHeights(StringGrid& grid, int rowCount, const QFont& font);

}  // namespace chipdex
