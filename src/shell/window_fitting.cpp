#include "shell/window_fitting.h"

#include "shell/screen_fit.h"

#include <QGridLayout>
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
  std::vector<LayoutDesign> layouts;
  for (QLayout* layout : window.findChildren<QLayout*>()) layouts.push_back(layoutDesign(*layout));
  for (const LayoutDesign& design : layouts) scaleLayout(design, fit);
  scaleFixedSize(window, fit);
  window.resize(scaled(window.size(), fit));
}

}  // namespace chipdex
