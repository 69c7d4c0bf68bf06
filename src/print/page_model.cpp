#include "print/page_model.h"

#include "layout/reduce_colors.h"
#include "store/container.h"

#include <algorithm>
#include <cmath>

namespace chipdex {

namespace {

int roundScaled(double k, int value) { return static_cast<int>(std::lround(k * value)); }

// A scaled resolution is rounded down, so that a shrunk picture never comes
// out wider or taller than the area it was shrunk to.
int scaledDown(double k, int value) { return static_cast<int>(std::floor(k * value)); }

}  // namespace

int TenthOfInch(int dotsPerInch) { return (dotsPerInch + 5) / 10; }

QSize DefaultPageSize() {
  return {static_cast<int>(std::lround(kReferenceDpi * 8.0)), static_cast<int>(std::lround(kReferenceDpi * 10.69))};
}

QSize PrintSize(QSize pixels, PrintResolution resolution) {
  return {pixels.width() * resolution.horizontal / kReferenceDpi,
          pixels.height() * resolution.vertical / kReferenceDpi};
}

double FitScale(QSizeF size, QSizeF available) {
  if (size.width() <= 0 || size.height() <= 0) return 0;
  const double a = available.width() / size.width();
  const double b = available.height() / size.height();
  if (a >= 1.0 && b >= 1.0) return 0;
  return std::min(a, b);
}

QRect FitRect(QSize size, const QRect& area) {
  const double k = FitScale(size, area.size());
  const int width = k == 0 ? size.width() : roundScaled(k, size.width());
  const int height = k == 0 ? size.height() : roundScaled(k, size.height());
  return {area.left() + HalfDown(area.width() - width), area.top() + HalfDown(area.height() - height), width,
          height};
}

// ------------------------------------------------------------ text block

bool TPrCenterText::RecalcSize(const PrintRect& area) {
  QPainter& canvas = pp.cv();
  // A left-aligned box wider than the free width (a notes line wider than the
  // page) is narrowed to it: its lines wrap instead of running off the page.
  BoxWidth = Alignment == TAlignment::Centered ? area.width() : std::min(BoxWidth, area.width());
  SetFontSize(canvas, FontSize);
  // Measured at the width it is drawn at, so every line measured is drawn.
  TextHeight = WrappedTextHeight(canvas, BoxWidth, Text);
  DrawFormat = LineTextHeight(canvas) >= TextHeight ? TextFlow::SingleLineCentered : TextFlow::Wrapped;
  Width = BoxWidth;
  Height = TextHeight;
  return !(Forced && area.top + LineHeight >= pp.PageRect.bottom);
}

void TPrCenterText::Draw(QPoint position) {
  QPainter& canvas = pp.cv();
  SetFontSize(canvas, FontSize);
  DrawText(canvas, QRect(position, QSize(Width, TextHeight)), Text, Alignment == TAlignment::Centered, DrawFormat);
}

// ------------------------------------------------------------ picture

bool TPrBitmap::RecalcSize(const PrintRect& area) {
  BFN = QImage();
  pp.cs3.UseDotPlaceholder = true;
  pp.cs3.LoadPicture(PictureName, BFN);  // clears UseDotPlaceholder again
  ReduceColors(BFN);
  Resolution = pp.Resolution;
  QSize size = PrintSize(BFN.size(), Resolution);
  // A picture without pixels can't be scaled: it takes no room. A forced
  // picture can't shrink into an area with no room left.
  if (Forced && (area.width() <= 0 || area.height() <= 0)) {
    Width = size.width();
    Height = size.height();
    return false;
  }
  if (!size.isEmpty()) {
    double k = 0;
    if (Forced) {
      k = FitScale(size, QSizeF(area.width(), area.height()));
    } else {
      k = static_cast<double>(area.width()) / size.width();
      if (k >= 1.0) k = 0;
    }
    if (k != 0) {
      Resolution = {scaledDown(k, pp.Resolution.vertical), scaledDown(k, pp.Resolution.horizontal)};
      size = PrintSize(BFN.size(), Resolution);
    }
  }
  Width = size.width();
  Height = size.height();
  return area.height() >= Height;
}

void TPrBitmap::Draw(QPoint position) {
  const QSize size = PrintSize(BFN.size(), Resolution);
  if (size.isEmpty()) return;
  pp.cv().drawImage(QRect(position, size), BFN);
}

// ------------------------------------------------------------ page list

namespace {

PrintRect deviceRect(const QPainter& canvas) {
  const QPaintDevice* device = canvas.device();
  return {0, 0, device ? device->width() : 0, device ? device->height() : 0};
}

}  // namespace

TPPages::TPPages(TCommonStream& container, QPainter& canvas, PrintResolution resolution)
    : cs3(container),
      Resolution(resolution),
      PageRect(deviceRect(canvas)),
      Gap(TenthOfInch(resolution.vertical)),
      cv_(&canvas),
      font_(canvas.font()),
      pen_(canvas.pen()) {
  NewPage();
}

TPPages::~TPPages() = default;

void TPPages::NewPage() {
  FreeRect = PageRect;
  FreeRect.top += Gap;
  FreeRect.bottom -= Gap;
  pages_.emplace_back();
}

bool TPPages::AddObject(TPrintObject& object) {
  for (;;) {
    if (object.RecalcSize(FreeRect)) {
      pages_.back().push_back({&object, QPoint(PageRect.left + HalfDown(FreeRect.width() - object.Width), FreeRect.top)});
      FreeRect.top += object.Height + Gap;
      if (FreeRect.top >= PageRect.bottom) NewPage();
      return true;
    }
    if (object.Forced) return false;
    if (pages_.back().empty())
      object.Forced = true;
    else
      NewPage();
  }
}

void TPPages::ReleaseUnplaced() {
  std::vector<const TPrintObject*> placed;
  for (const TPrintPage& page : pages_)
    for (const TPrintBrace& brace : page) placed.push_back(brace.PO);
  std::erase_if(objects_, [&](const std::unique_ptr<TPrintObject>& object) {
    return std::find(placed.begin(), placed.end(), object.get()) == placed.end();
  });
}

void TPPages::DrawPage(QPainter& canvas, int index) {
  cv_ = &canvas;
  canvas.setFont(font_);
  canvas.setPen(pen_);
  canvas.setBrush(Qt::NoBrush);
  for (const TPrintBrace& brace : pages_.at(index)) brace.PO->Draw(brace.Position);
}

}  // namespace chipdex
