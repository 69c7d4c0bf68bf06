#include "shell/window_fitting.h"

#include "shell/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace chipdex {

namespace {

void scaleFont(QWidget& widget, const ScreenFit& fit) {
  QFont font = widget.font();
  if (font.pixelSize() > 0)
    font.setPixelSize(fit.fontSize(font.pixelSize()));
  else if (font.pointSize() > 0)
    font.setPointSize(fit.fontSize(font.pointSize()));
  widget.setFont(font);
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

void scaleLayout(QLayout& layout, const ScreenFit& fit) {
  const QMargins m = layout.contentsMargins();
  layout.setContentsMargins(fit.scale(m.left()), fit.scale(m.top()), fit.scale(m.right()), fit.scale(m.bottom()));
  if (layout.spacing() > 0) layout.setSpacing(fit.scale(layout.spacing()));
}

}  // namespace

void FitFormToScreen(QWidget& window, const QList<const QWidget*>& keepFonts) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const ScreenFit fit = ScreenFitFor(area.width(), area.height(), qRound(screen->logicalDotsPerInchY()));
  if (fit.changesNothing()) return;

  // Fonts set on a control are scaled there; the others follow their parent.
  if (!keepFonts.contains(&window)) scaleFont(window, fit);
  const QList<QWidget*> controls = window.findChildren<QWidget*>();
  for (QWidget* control : controls) {
    if (control->isWindow()) continue;
    if (!keepFonts.contains(control) && (control->font().resolveMask() & QFont::SizeResolved))
      scaleFont(*control, fit);
    scaleFixedSize(*control, fit);
  }
  for (QLayout* layout : window.findChildren<QLayout*>()) scaleLayout(*layout, fit);
  scaleFixedSize(window, fit);
  window.resize(scaled(window.size(), fit));
}

}  // namespace chipdex
