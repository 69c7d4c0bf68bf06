#pragma once
// Re-encodes a picture with at most 16 colours: a two-colour picture keeps one
// bit per pixel, any other maps every pixel to the nearest of the 16 standard
// screen colours (four bits per pixel).

#include <QImage>
#include <QList>
#include <QRgb>

namespace chipdex {

// The 16 standard colours, in the order of a 4-bit colour table.
const QList<QRgb>& StandardColors16();

void ReduceColors(QImage& picture);

}  // namespace chipdex
