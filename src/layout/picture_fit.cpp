/*
 * Works out where a picture goes in a box less a 10-pixel margin. Fit centres small pictures and
 * shows large ones at natural size or scaled to fit; zoom places a scaled picture. FitZoom gives
 * the zoom factor that fits, and ScrollToMiddle turns a click into scroll values that centre it.
 */
#include "layout/picture_fit.h"

#include <algorithm>

namespace chipdex {

namespace {
constexpr int kMargin = 10;
}

PictureFitting FitPictureGeometry(QSize box, QSize picture, FitMode mode) {
  const QSize room(box.width() - kMargin, box.height() - kMargin);
  PictureFitting fit;
  // The picture is strictly smaller than the room on both sides: the whole room is returned with
  // center set; a picture exactly the room's size goes on below.
  if (picture.height() < room.height() && picture.width() < room.width()) {
    fit.imageRect = QRect(QPoint(0, 0), room);
    fit.center = true;
    return fit;
  }
  // An empty picture or room cannot be scaled, so it is drawn at natural size from the top left.
  if (mode == FitMode::Natural || picture.isEmpty() || room.isEmpty()) {
    fit.imageRect = QRect(QPoint(0, 0), picture);
    return fit;
  }
  // A room of 200x100 and a picture of 400x100 scale to 200x50, placed at (0,25).
  const QSize scaled = picture.scaled(room, Qt::KeepAspectRatio);
  fit.imageRect = QRect(QPoint((room.width() - scaled.width()) / 2, (room.height() - scaled.height()) / 2),
                        scaled);
  fit.center = true;
  fit.stretch = true;
  return fit;
}

PictureFitting ZoomPictureGeometry(QSize box, QSize picture, double zoom) {
  const QSize room(box.width() - kMargin, box.height() - kMargin);
  const QSize scaled(std::max(1, qRound(picture.width() * zoom)), std::max(1, qRound(picture.height() * zoom)));
  // Along each direction: in the middle when it fits, from the start when it scrolls.
  const auto place = [](int length, int roomLength) { return length < roomLength ? (roomLength - length) / 2 : 0; };
  PictureFitting fit;
  fit.stretch = true;
  fit.imageRect = QRect(QPoint(place(scaled.width(), room.width()), place(scaled.height(), room.height())), scaled);
  return fit;
}

double FitZoom(QSize box, QSize picture) {
  if (picture.isEmpty()) return 1;
  // One pixel less than the room used above, and at least 1, so a tiny box still gives a positive
  // zoom.
  const QSize room(std::max(1, box.width() - kMargin - 1), std::max(1, box.height() - kMargin - 1));
  return std::min(static_cast<double>(room.width()) / picture.width(),
                  static_cast<double>(room.height()) / picture.height());
}

QPoint ScrollToMiddle(QPoint clicked, QSize view, QSize range, QSize box) {
  const auto along = [](int at, int viewLength, int rangeLength, int boxLength) {
    if (viewLength <= 0) return 0;
    // The click is scaled from the view to the scroll range in 64 bits, then half the box is taken
    // off: a click at 50 in a 200 view with an 800 range and a 100 box gives 150.
    return static_cast<int>(static_cast<long long>(at) * rangeLength / viewLength) - boxLength / 2;
  };
  return {along(clicked.x(), view.width(), range.width(), box.width()),
          along(clicked.y(), view.height(), range.height(), box.height())};
}

}  // namespace chipdex
