#pragma once
// Firm videos: scenes drawn with the drawing statements, each fading in from
// the one before and optionally sliding in, encoded as Motion-JPEG AVI.

#include "demo/drawing_script.h"

#include <QByteArray>
#include <QPointF>

namespace chipdex::demo {

struct VideoScene {
  double seconds = 1;
  QColor background = Qt::white;
  QPointF slide;  // the drawing starts at this offset and reaches its place halfway
  DrawSteps steps;
};

struct Video {
  QSize size;
  int framesPerSecond = 10;
  std::vector<VideoScene> scenes;
};

Video parseVideo(const SourceText& source);
std::vector<QImage> renderVideoFrames(const Video& video);
QByteArray encodeVideo(const Video& video);

}  // namespace chipdex::demo
