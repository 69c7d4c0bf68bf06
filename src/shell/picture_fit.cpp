/*
 * FitPictureGeometry places a picture in a box less a 10-pixel margin; ScrollToMiddle turns a
 * click on a view into scroll values that centre that point.
 */
#include "shell/picture_fit.h"

namespace chipdex {

namespace {
constexpr int kMargin = 10;
}

PictureFitting FitPictureGeometry(QSize box, QSize picture, FitMode mode) {
  const QSize room(box.width() - kMargin, box.height() - kMargin);
  PictureFitting fit;
  // A picture smaller than the room both ways gets the whole room, drawn centred. With a box of
  // 300x200, the room is 290x190.
  if (picture.height() < room.height() && picture.width() < room.width()) {
    fit.imageRect = QRect(QPoint(0, 0), room);
    fit.center = true;
    return fit;
  }
  if (mode == FitMode::Natural || picture.isEmpty() || room.isEmpty()) {
    fit.imageRect = QRect(QPoint(0, 0), picture);
    return fit;
  }
  const QSize scaled = picture.scaled(room, Qt::KeepAspectRatio);
  fit.imageRect = QRect(QPoint((room.width() - scaled.width()) / 2, (room.height() - scaled.height()) / 2),
                        scaled);
  fit.center = true;
  fit.stretch = true;
  return fit;
}

QPoint ScrollToMiddle(QPoint clicked, QSize view, QSize range, QSize box) {
  const auto along = [](int at, int viewLength, int rangeLength, int boxLength) {
    if (viewLength <= 0) return 0;
    // Clicking at x 50 on a view 200 wide, with a range of 1000 and a box of 300, gives
    // 250-150=100.
    return static_cast<int>(static_cast<long long>(at) * rangeLength / viewLength) - boxLength / 2;
  };
  return {along(clicked.x(), view.width(), range.width(), box.width()),
          along(clicked.y(), view.height(), range.height(), box.height())};
}

}  // namespace chipdex
