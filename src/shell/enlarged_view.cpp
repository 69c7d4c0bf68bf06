// TfmPrw2: the enlarged view of one picture.
#include "shell/enlarged_view.h"

#include "shell/error_report.h"
#include "shell/key_preview.h"
#include "shell/picture_box.h"
#include "shell/window_control.h"
#include "shell/zoom_cursors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace chipdex {

namespace {
// One zoom step, and the smallest and largest scale.
constexpr double kZoomStep = 1.25;
// showZoomed clamps every scale between these two limits.
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 16;
}  // namespace

// The scroll box supplies Image1; an event filter on its viewport catches Ctrl and the wheel, and
// a click on the picture closes the view.
TfmPrw2::TfmPrw2(const ZoomCursors& cursors) : QDialog(nullptr) {
  setWindowTitle(QStringLiteral("Предварительный просмотр"));
  UseMinimizableFrame(*this);
  ScrollBox1 = new PictureScrollBox(this);
  Image1 = ScrollBox1->image();
  Image1->setCursor(cursors.Minus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox1);
  connect(Image1, &PictureBox::clicked, this, [this] { FormClick(); });
  ScrollBox1->viewport()->installEventFilter(this);
  keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
}

// Defined here, where KeyPreview is a complete type, so that the unique_ptr can destroy it.
TfmPrw2::~TfmPrw2() = default;

void TfmPrw2::FormCreate() {
  // Without a primary screen the size is left as it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
}

void TfmPrw2::ShowPreview(const QImage& picture, int x, int y, int w, int h, QWidget& owner) {
  if (const QScreen* screen = owner.screen()) setGeometry(screen->availableGeometry());
  // The layout is activated so the scroll box has its final size before Fit runs.
  layout()->activate();
  ScrollBox1->Fit(FitMode::Natural, picture);
  zoom_ = 1;
  pendingScroll_.reset();
  if (!Image1->center())
    pendingScroll_ = ScrollToMiddle(QPoint(x, y), QSize(w, h), Image1->size(), ScrollBox1->maximumViewportSize());
  setWindowState(windowState() | Qt::WindowMaximized);
  ShowModalOver(*this, owner);
}

void TfmPrw2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The scroll ranges are known once the window and its picture are laid out.
  QTimer::singleShot(0, this, [this] {
    if (!pendingScroll_) return;
    ScrollBox1->horizontalScrollBar()->setValue(pendingScroll_->x());
    ScrollBox1->verticalScrollBar()->setValue(pendingScroll_->y());
    pendingScroll_.reset();
  });
}

bool TfmPrw2::FormKeyDown(QKeyEvent& key) {
  // Keyboard zooms keep the middle of the viewport fixed.
  const QPoint middle = ScrollBox1->viewport()->rect().center();
  switch (key.key()) {
    case Qt::Key_Escape: close(); return true;
    // "+" is the "=" key without Shift on most layouts.
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomBy(1, middle); return true;
    case Qt::Key_Minus: ZoomBy(-1, middle); return true;
    case Qt::Key_Asterisk: ZoomToFit(); return true;
    default: return false;
  }
}

bool TfmPrw2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // A standard wheel notch is 120; smaller deltas round to 0 notches and, like wheel turns
    // without Ctrl, get the default handling, which scrolls.
    const int notches = wheel->angleDelta().y() / 120;
    if ((wheel->modifiers() & Qt::ControlModifier) && notches != 0) {
      ZoomBy(notches, wheel->position().toPoint());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// From zoom 1, two steps give 1.5625 and one step back gives 0.8.
void TfmPrw2::ZoomBy(int steps, QPoint anchor) { showZoomed(zoom_ * std::pow(kZoomStep, steps), anchor); }

void TfmPrw2::ZoomToFit() {
  const QSize box = ScrollBox1->maximumViewportSize();
  showZoomed(FitZoom(box, Image1->picture().size()), ScrollBox1->viewport()->rect().center());
}

void TfmPrw2::showZoomed(double zoom, QPoint anchor) {
  if (Image1->picture().isNull()) return;
  // Back at the natural size after steps there and back.
  zoom = std::abs(zoom - 1) < 0.01 ? 1 : std::clamp(zoom, kMinZoom, kMaxZoom);
  QScrollBar& h = *ScrollBox1->horizontalScrollBar();
  QScrollBar& v = *ScrollBox1->verticalScrollBar();
  // The picture's point under the anchor, in the picture's own pixels.
  const QPointF spot = QPointF(anchor + QPoint(h.value(), v.value()) - Image1->pos()) / zoom_;
  // A scroll still pending would override the position set here.
  pendingScroll_.reset();
  zoom_ = zoom;
  ScrollBox1->ShowZoomed(zoom);
  // The new scroll brings the spot back under the anchor: with anchor (100,100), scroll 0, picture
  // at 0 and zoom going from 1 to 2, the spot is (100,100) and the scroll becomes (100,100).
  const QPoint at = Image1->pos() + (spot * zoom).toPoint() - anchor;
  h.setValue(at.x());
  v.setValue(at.y());
}

void TfmPrw2::FormClick() { close(); }

// A release anywhere on the dialog itself also closes it.
void TfmPrw2::mouseReleaseEvent(QMouseEvent*) { FormClick(); }

}  // namespace chipdex
