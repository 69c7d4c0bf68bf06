#pragma once
// TfmPrw2: the enlarged view, a screen-sized window showing one picture at its
// natural size, scrolled so that the spot clicked in a smaller view of it is in
// the middle. "+" and "-" (or Ctrl and the mouse wheel) zoom it in and out, "*"
// fits it to the window. A click or Esc closes it.

#include <QDialog>
#include <QPoint>

#include <memory>
#include <optional>

namespace chipdex {

class KeyPreview;
class PictureBox;
class PictureScrollBox;
struct ZoomCursors;

class TfmPrw2 : public QDialog {
  Q_OBJECT
 public:
  // The picture shows the zoom cursor with a minus: a click closes the view.
  explicit TfmPrw2(const ZoomCursors& cursors);
  ~TfmPrw2() override;

  // The creation step: as large as the screen.
  void FormCreate();
  // Shows the picture modally over `owner`, scrolled so that the point (x, y)
  // of a w x h view of it comes to the middle.
  void ShowPreview(const QImage& picture, int x, int y, int w, int h, QWidget& owner);

  bool FormKeyDown(QKeyEvent& key);
  void FormClick();

  // The scale the picture is shown at: 1, its natural size, when the view opens.
  double Zoom() const { return zoom_; }
  // Zooms in (steps > 0) or out by that many steps, keeping the picture's
  // point under `anchor` (in the box's viewport) where it is.
  void ZoomBy(int steps, QPoint anchor);
  // The whole picture as large as the window holds it.
  void ZoomToFit();

  PictureScrollBox* ScrollBox1;
  PictureBox* Image1;

 protected:
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showZoomed(double zoom, QPoint anchor);

  std::unique_ptr<KeyPreview> keyPreview_;
  // Scroll position to take once the window is on the screen.
  std::optional<QPoint> pendingScroll_;
  double zoom_ = 1;
};

}  // namespace chipdex
