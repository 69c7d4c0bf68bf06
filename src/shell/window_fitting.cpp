#include "shell/window_fitting.h"

#include "shell/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <utility>
#include <vector>

namespace chipdex {

namespace {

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
  for (QLayout* layout : window.findChildren<QLayout*>()) scaleLayout(*layout, fit);
  scaleFixedSize(window, fit);
  window.resize(scaled(window.size(), fit));
}

}  // namespace chipdex
