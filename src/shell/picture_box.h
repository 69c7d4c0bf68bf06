#pragma once
// A picture shown in a scrolling box: the picture box (the image) sits on a
// canvas inside the box, and FitPicture places and sizes it.

#include "layout/picture_fit.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>

namespace chipdex {

// An image control: shows its picture at natural size at its top-left corner,
// centred, or stretched over the whole control.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  void setCenter(bool center);
  void setStretch(bool stretch);
  bool center() const { return center_; }
  bool stretch() const { return stretch_; }

 Q_SIGNALS:
  // A mouse button was released over the picture box, at this point of it.
  void released(QPoint position);
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool center_ = false;
  bool stretch_ = false;
  bool pressed_ = false;
};

// FitPicture: scrolls the box to its top-left corner, places and sizes the
// picture box (FitPictureGeometry over the box's client area) and puts the
// picture into it. The box's widget is the canvas the picture box sits on.
void FitPicture(QScrollArea& box, FitMode mode, const QImage& picture, PictureBox& image);
// Places and sizes the picture box and the canvas under it as `fit` says.
void PlacePicture(QScrollArea& box, const PictureFitting& fit, PictureBox& image);

// A scrolling box holding a picture box on its canvas. When the box changes
// size, a fitted picture whose place depends on that size is fitted again.
class PictureScrollBox : public QScrollArea {
  Q_OBJECT
 public:
  explicit PictureScrollBox(QWidget* parent = nullptr);

  PictureBox* image() const { return image_; }
  void Fit(FitMode mode, const QImage& picture);
  // Shows the picture at `zoom` times its size (ZoomPictureGeometry) until it
  // is next fitted.
  void ShowZoomed(double zoom);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Where the picture goes in the box at its present size.
  PictureFitting fitting() const;

  PictureBox* image_;
  FitMode mode_ = FitMode::Natural;
  double zoom_ = 0;  // 0 while the picture is fitted by mode_
};

}  // namespace chipdex
