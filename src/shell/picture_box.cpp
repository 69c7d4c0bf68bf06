/*
 * PictureBox paints its image at its top-left corner, centred, or stretched over its whole
 * rectangle, and turns mouse presses and releases into the released and clicked signals.
 * PictureScrollBox holds a PictureBox on a canvas widget inside the scroll area. Fit and
 * ShowZoomed record either a fit mode or a zoom, then FitPicture or PlacePicture sets the picture
 * box's geometry and sizes the canvas, which gives the scroll range. On a resize, the placement is
 * worked out again and applied only when it would differ.
 */
#include "shell/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace chipdex {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::setCenter(bool center) {
  center_ = center;
  update();
}

void PictureBox::setStretch(bool stretch) {
  stretch_ = stretch;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (stretch_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
    return;
  }
  // Odd leftovers are dropped by integer division: for a control 200 wide and a picture 120 wide,
  // x is 40. A picture larger than the control gets a negative offset, so it is cut off evenly on
  // both sides.
  const QPoint at = center_ ? QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2)
                            : QPoint(0, 0);
  painter.drawImage(at, picture_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  Q_EMIT released(event->position().toPoint());
  // The released signal always fires; clicked fires only for a press that began on this control
  // and ended inside it.
  if (wasPressed && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

PictureScrollBox::PictureScrollBox(QWidget* parent) : QScrollArea(parent) {
  auto* canvas = new QWidget;
  image_ = new PictureBox(canvas);
  setWidget(canvas);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureScrollBox::Fit(FitMode mode, const QImage& picture) {
  mode_ = mode;
  // A zoom of 0 means the picture is fitted by mode, so a later resize fits it again instead of
  // zooming.
  zoom_ = 0;
  FitPicture(*this, mode, picture, *image_);
}

void PictureScrollBox::ShowZoomed(double zoom) {
  zoom_ = zoom;
  PlacePicture(*this, fitting(), *image_);
}

PictureFitting PictureScrollBox::fitting() const {
  const QSize picture = image_->picture().size();
  return zoom_ > 0 ? ZoomPictureGeometry(maximumViewportSize(), picture, zoom_)
                   : FitPictureGeometry(maximumViewportSize(), picture, mode_);
}

void PictureScrollBox::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (image_->picture().isNull()) return;
  const PictureFitting fit = fitting();
  // Nothing changes, so the step is skipped; otherwise FitPicture would scroll back to the
  // top-left corner on every resize.
  if (fit.imageRect == image_->geometry() && fit.center == image_->center() && fit.stretch == image_->stretch()) return;
  if (zoom_ > 0) PlacePicture(*this, fit, *image_);
  else FitPicture(*this, mode_, image_->picture(), *image_);
}

void FitPicture(QScrollArea& box, FitMode mode, const QImage& picture, PictureBox& image) {
  box.horizontalScrollBar()->setValue(0);
  box.verticalScrollBar()->setValue(0);
  PlacePicture(box, FitPictureGeometry(box.maximumViewportSize(), picture.size(), mode), image);
  image.setPicture(picture);
}

void PlacePicture(QScrollArea& box, const PictureFitting& fit, PictureBox& image) {
  image.setCenter(fit.center);
  image.setStretch(fit.stretch);
  image.setGeometry(fit.imageRect);
  // The canvas reaches the image's far edges. An image at (5,5) of size 100x80 gives a canvas of
  // 105x85.
  if (QWidget* canvas = box.widget()) canvas->resize(fit.imageRect.right() + 1, fit.imageRect.bottom() + 1);
}

}  // namespace chipdex
