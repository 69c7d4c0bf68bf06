/*
 * Turns a video script into frames and a Motion-JPEG AVI. parseVideo requires "size W H" first,
 * then takes fps and scene headers; background, slide and drawing statements apply to the most
 * recent scene. drawVideoFrames renders each scene frame by frame with drawScene. It slides the
 * drawing in over the first half of the scene and fades the scene's first 0.4 seconds in from the
 * previous scene's last frame. encodeVideo saves each frame as JPEG bytes and passes them with the
 * size and frame rate to writeMjpegAvi.
 */
#include "demo/firm_video.h"

#include "demo/avi_writer.h"
#include "demo/painting.h"

#include <QBuffer>

#include <cmath>

namespace chipdex::demo {
namespace {

constexpr int kMaxFrameSide = 640;
// The limit for a single scene, and also for the sum of all scenes.
constexpr double kMaxSeconds = 30;
constexpr double kFadeSeconds = 0.4;
constexpr int kJpegQuality = 60;

QImage drawScene(const VideoScene& scene, QSize size, double progress) {
  QImage frame(size, QImage::Format_RGB32);
  frame.fill(scene.background);
  QPainter painter(&frame);
  preparePainter(painter, PictureKind::Colour);
  const double slide = std::max(0.0, 1.0 - 2.0 * progress);  // arrives halfway through the scene
  // For example, progress 0.25 gives a factor of 0.5, so a slide of (100, 0) shifts the drawing by
  // 50 pixels. The background was filled before the shift and stays in place.
  painter.translate(scene.slide * slide);
  scene.steps.draw(painter);
  return frame;
}

}  // namespace

Video parseVideo(const SourceText& source) {
  Video video;
  for (std::size_t i = 0; i < source.lines.size(); ++i) {
    if (!Statement::holdsStatement(source.lines[i])) continue;
    Statement s(source, i);
    const QString& k = s.keyword();
    if (video.size.isEmpty()) {
      if (k != QLatin1String("size")) s.fail("a video begins with \"size W H\"");
      video.size = readSize(s, kMaxFrameSide, kMaxFrameSide);
      // For example, 320 x 241 fails here even though it lies within the 640 limit.
      if (video.size.width() % 2 || video.size.height() % 2) s.fail("a frame's width and height are even");
    } else if (k == QLatin1String("fps")) {
      video.framesPerSecond = s.integer("the frames per second");
      if (video.framesPerSecond < 1 || video.framesPerSecond > 30) s.fail("1...30 frames per second");
      s.expectEnd();
    } else if (k == QLatin1String("scene")) {
      VideoScene scene;
      scene.seconds = s.number("the scene's length in seconds");
      if (scene.seconds <= 0 || scene.seconds > kMaxSeconds) s.fail("a scene lasts up to 30 seconds");
      s.expectEnd();
      video.scenes.push_back(std::move(scene));
    } else if (video.scenes.empty()) {
      s.fail("drawing statements belong to a scene (\"scene SECONDS\" first)");
    } else if (k == QLatin1String("background")) {
      video.scenes.back().background = s.colour("the background colour");
      if (!video.scenes.back().background.isValid()) s.fail("the background needs a colour");
      s.expectEnd();
    } else if (k == QLatin1String("slide")) {
      const double dx = s.number("dx");
      const double dy = s.number("dy");
      video.scenes.back().slide = QPointF(dx, dy);
      s.expectEnd();
    } else if (!readDrawStatement(s, video.scenes.back().steps)) {
      s.fail("unknown statement");
    }
  }
  if (video.scenes.empty()) throw SourceError(source.path, 0, "the video has no scene");
  double total = 0;
  for (const VideoScene& scene : video.scenes) total += scene.seconds;
  // The per-scene limit alone would allow two 20-second scenes; this total check rejects their
  // combined 40 seconds.
  if (total > kMaxSeconds) throw SourceError(source.path, 0, "the video lasts more than 30 seconds");
  return video;
}

void drawVideoFrames(const Video& video, const std::function<void(const QImage&)>& take) {
  QImage previous;  // the last frame of the scene before, which the next one fades in from
  for (const VideoScene& scene : video.scenes) {
    // The seconds times the frame rate are rounded, with at least one frame: 2.25 s at 10 fps
    // gives 23 frames (22.5 rounds up), and 0.01 s gives 1.
    const int count = std::max(1, static_cast<int>(std::lround(scene.seconds * video.framesPerSecond)));
    QImage frame;
    for (int f = 0; f < count; ++f) {
      const double time = static_cast<double>(f) / video.framesPerSecond;
      frame = drawScene(scene, video.size, static_cast<double>(f) / count);
      // The first scene has nothing to fade from. At 10 fps, frames 0 to 3 of a later scene are
      // blended, with the old frame at opacity 1, 0.75, 0.5 and 0.25.
      if (!previous.isNull() && time < kFadeSeconds) {
        QPainter blend(&frame);
        blend.setOpacity(1.0 - time / kFadeSeconds);
        blend.drawImage(0, 0, previous);
      }
      take(frame);
    }
    // The frame kept is the one last handed to take, including any blend; since count is at least
    // 1, it is never null here.
    previous = frame;
  }
}

QByteArray encodeVideo(const Video& video) {
  std::vector<QByteArray> jpegs;
  drawVideoFrames(video, [&jpegs](const QImage& frame) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The error is thrown inside the callback, so it leaves both drawVideoFrames and encodeVideo
    // without a result.
    if (!frame.save(&buffer, "JPG", kJpegQuality)) throw Error("the video frames can't be saved as JPEG: Qt's JPEG image plugin is missing");
    jpegs.push_back(std::move(jpeg));
  });
  return writeMjpegAvi(jpegs, video.size, video.framesPerSecond);
}

}  // namespace chipdex::demo
