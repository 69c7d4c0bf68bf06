#include "shell/window_fitting.h"

#include "layout/screen_fit.h"

#include <QGridLayout>
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace chipdex {

namespace {

// Room for a window manager's frame: borders and a title bar.
const QSize kFrameAllowance(16, 40);

QFont scaledFont(QFont font, const ScreenFit& fit) {
  if (font.pixelSize() > 0)
    font.setPixelSize(fit.fontSize(font.pixelSize()));
  else if (font.pointSize() > 0)
    font.setPointSize(fit.fontSize(font.pointSize()));
  return font;
}

QSize scaled(QSize size, const ScreenFit& fit) { return {fit.scale(size.width()), fit.scale(size.height())}; }

void scaleFixedSize(QWidget& widget, const ScreenFit& fit) {
  constexpr int kUnbounded = QWIDGETSIZE_MAX;
  const QSize minimum = widget.minimumSize();
  const QSize maximum = widget.maximumSize();
  if (!minimum.isNull()) widget.setMinimumSize(scaled(minimum, fit));
  if (maximum.width() != kUnbounded || maximum.height() != kUnbounded) {
    widget.setMaximumSize(maximum.width() == kUnbounded ? kUnbounded : fit.scale(maximum.width()),
                          maximum.height() == kUnbounded ? kUnbounded : fit.scale(maximum.height()));
  }
}

// A layout's margins and spacing as designed. A nested layout without a spacing
// of its own takes its parent's, so every spacing is read before any is set.
struct LayoutDesign {
  QLayout* layout;
  QMargins margins;
  int horizontal;  // spacing between columns (the spacing of a box layout)
  int vertical;    // between rows of a grid
};

LayoutDesign layoutDesign(QLayout& layout) {
  if (const auto* grid = qobject_cast<QGridLayout*>(&layout))
    return {&layout, layout.contentsMargins(), grid->horizontalSpacing(), grid->verticalSpacing()};
  return {&layout, layout.contentsMargins(), layout.spacing(), layout.spacing()};
}

void scaleLayout(const LayoutDesign& design, const ScreenFit& fit) {
  const QMargins& m = design.margins;
  design.layout->setContentsMargins(fit.scale(m.left()), fit.scale(m.top()), fit.scale(m.right()),
                                    fit.scale(m.bottom()));
  if (auto* grid = qobject_cast<QGridLayout*>(design.layout)) {
    if (design.horizontal > 0) grid->setHorizontalSpacing(fit.scale(design.horizontal));
    if (design.vertical > 0) grid->setVerticalSpacing(fit.scale(design.vertical));
  } else if (design.horizontal > 0) {
    design.layout->setSpacing(fit.scale(design.horizontal));
  }
}

// The window takes the size, or less where the size and room for a frame would
// not fit the screen's available area. Before the window is shown its frame is
// unknown.
void resizeWithin(QWidget& window, QSize size, const QScreen& screen) {
  const QRect inside = FrameInsideArea(QRect(window.pos(), size + kFrameAllowance), screen.availableGeometry());
  window.resize(inside.size() - kFrameAllowance);
}

}  // namespace

void FitFormToScreen(QWidget& window, const QList<const QWidget*>& keepFonts) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const ScreenFit fit = ScreenFitFor(area.width(), area.height(), qRound(screen->logicalDotsPerInchY()));
  if (fit.changesNothing()) {
    resizeWithin(window, window.size(), *screen);
    return;
  }

  // Every font is scaled once from its design size: the fonts set on the
  // window and on its controls are all taken before any is changed; the
  // controls without a font of their own follow their parent.
  std::vector<std::pair<QWidget*, QFont>> designFonts;
  if (!keepFonts.contains(&window)) designFonts.emplace_back(&window, window.font());
  const QList<QWidget*> controls = window.findChildren<QWidget*>();
  for (QWidget* control : controls) {
    if (control->isWindow()) continue;
    if (!keepFonts.contains(control) && control->testAttribute(Qt::WA_SetFont))
      designFonts.emplace_back(control, control->font());
    scaleFixedSize(*control, fit);
  }
  for (const auto& [widget, font] : designFonts) widget->setFont(scaledFont(font, fit));
  std::vector<LayoutDesign> layouts;
  for (QLayout* layout : window.findChildren<QLayout*>()) layouts.push_back(layoutDesign(*layout));
  for (const LayoutDesign& design : layouts) scaleLayout(design, fit);
  scaleFixedSize(window, fit);
  resizeWithin(window, scaled(window.size(), fit), *screen);
}

namespace {

QMargins frameOf(const QWidget& window) {
  const QRect inner = window.geometry();
  const QRect outer = window.frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The frame the window will get: the one it had, else the largest the window
// manager gave the program's windows on the screen, else room for one.
QMargins expectedFrame(const QWidget& window) {
  QMargins frame = frameOf(window);
  if (!frame.isNull()) return frame;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (!other->isVisible()) continue;
    const QMargins known = frameOf(*other);
    frame = QMargins(std::max(frame.left(), known.left()), std::max(frame.top(), known.top()),
                     std::max(frame.right(), known.right()), std::max(frame.bottom(), known.bottom()));
  }
  if (!frame.isNull()) return frame;
  const int border = kFrameAllowance.width() / 2;
  return {border, kFrameAllowance.height() - border, border, border};
}

}  // namespace

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  if (QLayout* layout = window.layout()) layout->activate();
  const QSize outer = window.size().grownBy(expectedFrame(window));
  const QRect area = screen->availableGeometry();
  // A top-level window's position is that of its frame.
  window.move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

ScreenBounds::ScreenBounds() { qApp->installEventFilter(this); }

ScreenBounds::~ScreenBounds() { qApp->removeEventFilter(this); }

void ScreenBounds::KeepInside(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen || !window.isVisible() || (window.windowState() & ~Qt::WindowActive) != Qt::WindowNoState) return;
  const QRect frame = window.frameGeometry();
  const QRect inside = FrameInsideArea(frame, screen->availableGeometry());
  if (inside == frame) return;
  window.resize(window.size() - (frame.size() - inside.size()));
  window.move(inside.topLeft());
}

bool ScreenBounds::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::Show && type != QEvent::WindowStateChange) || !watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  const Qt::WindowType kind = window->windowType();
  if (!window->isWindow() || (kind != Qt::Window && kind != Qt::Dialog)) return false;
  // The window manager settles the frame and the restored size after the
  // event: the check runs once it has.
  QTimer::singleShot(0, window, [window] { KeepInside(*window); });
  return false;
}

}  // namespace chipdex
