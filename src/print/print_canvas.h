#pragma once
// Measuring and drawing text on the canvas of a printout (a painter on a
// picture, a printer or a PDF writer), the way the page model needs it: font
// sizes in points for the canvas's resolution, single-line widths and
// word-wrapped heights in device pixels, no prefix processing. Texts are code
// page 1251 with CR LF line breaks.

#include <QPainter>
#include <QRect>

#include <string_view>

namespace chipdex {

// Sets the size of the canvas font. A positive size gives a character height
// (the cell less its internal leading) of that many points, a negative size a
// whole character cell of that many points; points become device pixels at
// pixelsPerInch / 72, rounded to nearest.
void SetFontSize(QPainter& canvas, int points, int pixelsPerInch);

// The text as one line: line breaks are measured like other characters.
int TextWidth(const QPainter& canvas, std::string_view text);
// The height of the text word-wrapped to the width (a word wider than the
// width stays whole); an empty text is one line high.
int WrappedTextHeight(const QPainter& canvas, int width, std::string_view text);
// The height of the sample "Wg": the height of one line.
int LineTextHeight(const QPainter& canvas);

enum class TextFlow { Wrapped, SingleLineCentered };

// Draws the text into the rectangle, left-aligned or centred across it.
void DrawText(QPainter& canvas, const QRect& rect, std::string_view text, bool centered, TextFlow flow);

}  // namespace chipdex
