#pragma once
// A Motion-JPEG video in an AVI file: one video stream, every frame a JPEG
// picture and a key frame, with the index that players use to seek.

#include <QByteArray>
#include <QSize>

#include <vector>

namespace chipdex::demo {

QByteArray writeMjpegAvi(const std::vector<QByteArray>& jpegFrames, QSize frameSize, int framesPerSecond);

}  // namespace chipdex::demo
