#pragma once
// Firm videos: scenes drawn with the drawing statements, each fading in from
// the one before and optionally sliding in, encoded as Motion-JPEG AVI.

#include "demo/drawing_script.h"

#include <QByteArray>
#include <QPointF>

#include <functional>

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
// Draws the frames one after another and hands each to `take`.
void drawVideoFrames(const Video& video, const std::function<void(const QImage&)>& take);
QByteArray encodeVideo(const Video& video);

}  // namespace chipdex::demo
