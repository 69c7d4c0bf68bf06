#pragma once
// Shared helpers of the picture renderers: canvases, fonts, multi-line text,
// arrow heads, and the encoding of a finished picture as BMP.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace chipdex::demo {

// Schematic pictures (headings, packages, diagrams) are black on white, 1 bit
// per pixel, drawn without anti-aliasing; colour drawings are kept with a
// palette of at most 256 colours.
enum class PictureKind { Mono, Colour };

QImage whiteCanvas(int width, int height);
// A painter set up for the kind: anti-aliasing only for colour pictures.
void preparePainter(QPainter& painter, PictureKind kind);

enum class FontWidth { Normal, Narrow };
QFont pictureFont(int pixelSize, PictureKind kind, bool bold = false, bool italic = false,
                  FontWidth width = FontWidth::Normal);

// "|" separates the lines of a text in the picture sources.
QStringList textLines(const QString& text);
// The size of lines of text set in the font (widest line, lines x line spacing).
QSize textBlockSize(const QFont& font, const QStringList& lines);
// Draws the lines centred (or left-aligned) in the rectangle, one below the other.
void drawTextBlock(QPainter& painter, const QRectF& box, const QStringList& lines,
                   Qt::Alignment alignment = Qt::AlignCenter);

// A filled arrow head with its tip at `tip`, pointing away from `from`.
void drawArrowHead(QPainter& painter, QPointF tip, QPointF from, qreal length = 9);

// The part of a white canvas that was drawn on, with a white margin around it.
QImage cropToContent(const QImage& canvas, int margin);
// The picture with a bold caption ("|" breaks lines) centred under it.
QImage addCaption(const QImage& picture, const QString& caption);

// The picture as BMP bytes: 1 bit per pixel for Mono, 8 bits for Colour.
QByteArray encodeBmp(const QImage& picture, PictureKind kind);

}  // namespace chipdex::demo
