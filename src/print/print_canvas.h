#pragma once
// Measuring and drawing text on the canvas of a printout (a painter on a
// picture, a printer or a PDF writer), the way the page model needs it: font
// sizes in points for the canvas's resolution, single-line widths and
// word-wrapped heights in device pixels, no prefix processing. Texts are code
// page 1251 with CR LF line breaks.
//
// One rule measures and draws: a text is broken into lines here (at CR, LF and
// blanks only; a word wider than the width is broken between characters), and
// the lines measured are the lines drawn, one by one, unclipped. Text is laid
// out at one design resolution and scaled to the canvas, so it takes the same
// share of the page at every resolution and a preview breaks pages as the
// printout does.

#include <QPainter>
#include <QRect>
#include <QStringList>

#include <string_view>

namespace chipdex {

// Sets the size of the canvas font. A positive size gives a character height
// (the cell less its internal leading) of that many points, a negative size a
// whole character cell of that many points; points become device pixels at
// the resolution of the canvas's device (the target's).
void SetFontSize(QPainter& canvas, int points);

// The text as one line, rounded up to whole pixels: line breaks are measured
// like blanks.
int TextWidth(const QPainter& canvas, std::string_view text);
// The lines of the text word-wrapped to the width.
QStringList WrapText(const QPainter& canvas, int width, std::string_view text);
// The height of the text word-wrapped to the width; an empty text is one
// line high.
int WrappedTextHeight(const QPainter& canvas, int width, std::string_view text);
// The height of one line.
int LineTextHeight(const QPainter& canvas);

enum class TextFlow { Wrapped, SingleLineCentered };

// Draws the text word-wrapped to the rectangle's width, left-aligned or
// centred across it, from the rectangle's top; a single line is centred in
// the rectangle's height. Nothing is clipped.
void DrawText(QPainter& canvas, const QRect& rect, std::string_view text, bool centered, TextFlow flow);

}  // namespace chipdex
