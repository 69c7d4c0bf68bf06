/*
 * Draws the dimensioned outline pictures of chip packages from a package list. parsePackages reads
 * one package per line, checks it and fills any empty size field with familyDefaults for its
 * family and pin count. renderPackage picks a scale so that the largest size comes to about 260
 * pixels, then lets one draw routine per family paint a top view with leads, pin numbers and
 * dimension lines, plus a side or end view. All of these draw through a Sheet, which maps
 * millimetres, relative to an origin set by moveTo, to pixels. Calls after a moveTo are relative
 * to that origin until the next one.
 */
#include "demo/package_drawing.h"

#include "demo/painting.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace chipdex::demo {
namespace {

// Every font and the painter setup in this file use the monochrome picture kind.
constexpr PictureKind kKind = PictureKind::Mono;

struct FamilyInfo {
  const char* word;
  PackageFamily family;
};
// parsePackages compares the lowercased family field with these words exactly; a word not in the
// table is an error.
constexpr FamilyInfo kFamilies[] = {
    {"dip", PackageFamily::Dip},     {"sip", PackageFamily::Sip},     {"zip", PackageFamily::Zip},
    {"so", PackageFamily::So},       {"qfp", PackageFamily::Qfp},     {"plcc", PackageFamily::Plcc},
    {"to220", PackageFamily::To220}, {"to92", PackageFamily::To92},   {"to126", PackageFamily::To126},
    {"to3", PackageFamily::To3},     {"sot23", PackageFamily::Sot23}, {"multiwatt", PackageFamily::Multiwatt},
};

// The usual sizes of a family, for fields left empty.
PackageOutline familyDefaults(PackageFamily family, int pins) {
  // The sizes follow from the pin count for the body families. Example: a 16-pin DIP gets length
  // ceil(8)·2.54+1 = 21.32, width 6.35 and span 7.62, because it has fewer than 24 pins.
  PackageOutline d;
  const double n = pins;
  switch (family) {
    case PackageFamily::Dip:
      d.pitch = 2.54;
      // n is a double, so an odd pin count rounds up: 7 pins give 4·2.54+1 = 11.16.
      d.length = std::ceil(n / 2) * d.pitch + 1.0;
      d.width = pins >= 24 ? 13.7 : 6.35;
      d.span = pins >= 24 ? 15.24 : 7.62;
      d.height = 4.5;
      break;
    case PackageFamily::Sip:
    case PackageFamily::Zip:
      d.pitch = family == PackageFamily::Sip ? 2.54 : 1.27;
      d.length = n * d.pitch + 1.5;
      d.width = 3.2;
      d.span = 3.5;
      d.height = 8.0;
      break;
    case PackageFamily::So:
      d.pitch = 1.27;
      d.length = std::ceil(n / 2) * d.pitch + 0.6;
      d.width = pins >= 20 ? 7.5 : 3.9;
      d.span = pins >= 20 ? 10.3 : 6.0;
      d.height = pins >= 20 ? 2.35 : 1.6;
      break;
    case PackageFamily::Qfp:
      d.pitch = 0.8;
      // Rounded to whole millimetres with 7 as the least: 44 pins give 11·0.8+1.2 = 10; 16 pins
      // give 4.4, which rounds to 4 and is raised to 7.
      d.length = d.width = std::max(7.0, std::round(n / 4 * 0.8 + 1.2));
      d.span = d.length + 2.0;
      d.height = 2.0;
      break;
    case PackageFamily::Plcc:
      d.pitch = 1.27;
      // Rounded to a tenth of a millimetre: 44 pins give (11+2)·1.27 = 16.51, which becomes 16.5,
      // and the span becomes 18.0.
      d.length = d.width = std::round((n / 4 + 2) * 1.27 * 10) / 10;
      d.span = d.length + 1.5;
      d.height = 4.2;
      break;
    case PackageFamily::To220:
      // More than three pins use the narrower 1.7 pitch.
      d.pitch = pins > 3 ? 1.7 : 2.54;
      d.length = 10.0;
      d.width = 4.5;
      d.span = 13.0;
      d.height = 15.5;
      break;
    case PackageFamily::To92:
      d.pitch = 1.27;
      d.length = 4.8;
      d.width = 3.8;
      d.span = 14.0;
      d.height = 4.8;
      break;
    case PackageFamily::To126:
      d.pitch = 2.29;
      d.length = 7.8;
      d.width = 2.7;
      d.span = 15.5;
      d.height = 11.0;
      break;
    case PackageFamily::To3:
      d.pitch = 10.9;
      d.length = 39.0;
      d.width = 26.0;
      d.span = 11.0;
      d.height = 8.5;
      break;
    case PackageFamily::Sot23:
      d.pitch = 0.95;
      d.length = 2.9;
      d.width = 1.3;
      d.span = 2.4;
      d.height = 1.1;
      break;
    case PackageFamily::Multiwatt:
      d.pitch = 1.27;
      d.length = 20.0;
      d.width = 5.0;
      d.span = 6.0;
      d.height = 17.6;
      break;
  }
  return d;
}

// The 'f' format always writes a point, so the zero loop stops there and never eats zeros of the
// integer part. Examples: 2.54 becomes "2,54", 7.50 becomes "7,5", and 10.00 becomes "10." and
// then "10".
QString millimetres(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Drawing in millimetres at a fixed scale, with dimension lines in pixels.
class Sheet {
 public:
  // The Sheet does not own the painter. It starts with a 1-pixel black pen and no brush, and label
  // and dimLine change only the font.
  Sheet(QPainter& painter, double scale) : p_(painter), s_(scale) {
    p_.setPen(QPen(Qt::black, 1));
    p_.setBrush(Qt::NoBrush);
  }

  double scale() const { return s_; }
  // Millimetres that make the given number of pixels.
  double px(double pixels) const { return pixels / s_; }
  void moveTo(double x, double y) { origin_ = QPointF(x, y); }  // in mm of the sheet
  // The origin is added before scaling. The translation that renderPackage sets on the painter
  // applies on top of this.
  QPointF at(double x, double y) const { return (origin_ + QPointF(x, y)) * s_; }

  void rect(double x, double y, double w, double h, bool filled = false) {
    // The rectangle is normalized, so it still draws when a caller passes a negative width or
    // height.
    const QRectF r(at(x, y), at(x + w, y + h));
    if (filled) p_.fillRect(r.normalized(), Qt::black);
    p_.drawRect(r.normalized());
  }
  void line(double x1, double y1, double x2, double y2) { p_.drawLine(at(x1, y1), at(x2, y2)); }
  void circle(double cx, double cy, double r, bool filled = false) {
    // The brush is reset afterwards so that later rectangles and paths stay unfilled.
    p_.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    p_.drawEllipse(at(cx, cy), r * s_, r * s_);
    p_.setBrush(Qt::NoBrush);
  }
  void path(const QPainterPath& mm) {
    // Scaling is set before translating, so the translation acts in millimetres and a point p maps
    // to (p + origin)·scale, the same as at().
    QTransform t;
    t.scale(s_, s_);
    t.translate(origin_.x(), origin_.y());
    p_.drawPath(t.map(mm));
  }

  // A pin number or note near a point: centred on it.
  void label(double x, double y, const QString& text, int size = 11) {
    p_.setFont(pictureFont(size, kKind));
    const QPointF c = at(x, y);
    // A 300×18-pixel box centred on the point, with centred alignment, puts the middle of the text
    // on the point.
    p_.drawText(QRectF(c.x() - 150, c.y() - 9, 300, 18), Qt::AlignCenter, text);
  }

  // A horizontal dimension from x1 to x2 drawn at height y, with extension
  // lines from the object's edge at height from.
  void dimH(double x1, double x2, double from, double y, double value) {
    // Each extension line runs from the object's edge to 4 pixels past the dimension line, on the
    // side away from the object.
    const QPointF a = at(x1, y), b = at(x2, y);
    p_.drawLine(at(x1, from), a + QPointF(0, y > from ? 4 : -4));
    p_.drawLine(at(x2, from), b + QPointF(0, y > from ? 4 : -4));
    dimLine(a, b, millimetres(value));
  }
  // The vertical counterpart of dimH: from is the x of the object's edge and x the position of the
  // dimension line.
  void dimV(double y1, double y2, double from, double x, double value) {
    const QPointF a = at(x, y1), b = at(x, y2);
    p_.drawLine(at(from, y1), a + QPointF(x > from ? 4 : -4, 0));
    p_.drawLine(at(from, y2), b + QPointF(x > from ? 4 : -4, 0));
    dimLine(a, b, millimetres(value));
  }

 private:
  void dimLine(QPointF a, QPointF b, const QString& text) {
    p_.setFont(pictureFont(11, kKind));
    const QFontMetrics m(p_.font());
    // dimH passes two ends of equal y; the 0.5-pixel tolerance tells that case from dimV's.
    const bool horizontal = std::abs(a.y() - b.y()) < 0.5;
    const double length = QLineF(a, b).length();
    // Below 22 pixels the arrows go outside. For example, a 15-pixel pitch gets 14-pixel tails
    // beyond each end, with the arrowheads pointing inward.
    if (length >= 22) {
      p_.drawLine(a, b);
      drawArrowHead(p_, a, b, 7);
      drawArrowHead(p_, b, a, 7);
    } else {  // too short for arrows inside: arrows outside pointing in
      // The guard avoids dividing by zero when both ends coincide.
      const QPointF unit = (b - a) / std::max(length, 1.0);
      p_.drawLine(a - unit * 14, b + unit * 14);
      drawArrowHead(p_, a, a - unit * 14, 6);
      drawArrowHead(p_, b, b + unit * 14, 6);
    }
    const QPointF mid = (a + b) / 2;
    const int w = m.horizontalAdvance(text) + 2;
    // Horizontal values sit centred above the line; vertical ones sit to its right, left-aligned
    // and centred on its middle.
    if (horizontal)
      p_.drawText(QRectF(mid.x() - w / 2.0, mid.y() - m.height() - 1, w, m.height()), Qt::AlignCenter, text);
    else
      p_.drawText(QRectF(mid.x() + 4, mid.y() - m.height() / 2.0, w, m.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  }

  // The painter is held by reference, so the Sheet must not outlive it.
  QPainter& p_;
  double s_;
  // The origin in millimetres, (0,0) until the first moveTo.
  QPointF origin_;
};

// Two rows of pins: DIP (through-hole) and SO (gull-wing).
void drawDualRow(Sheet& d, const PackageOutline& k, bool surface) {
  // half is the bottom row, which gets the extra pin of an odd count: 7 pins give 4 at the bottom
  // and 3 at the top.
  const int half = (k.pins + 1) / 2;
  const double L = k.length, W = k.width, e = k.pitch;
  // Centres the row on the body: a default 16-pin DIP gives x0 = (21.32 − 7·2.54)/2 = 1.77.
  const double x0 = (L - (half - 1) * e) / 2;
  // The lead length beyond the body on each side, at least 6 pixels. For a 16-pin DIP it is
  // (7.62−6.35)/2 = 0.635 mm.
  const double out = std::max((k.span - W) / 2, d.px(6));
  const double leadWidth = surface ? std::min(0.45, e * 0.4) : std::min(1.2, e * 0.5);
  const double off = d.px(22);

  d.moveTo(0, 0);
  for (int i = 0; i < half; ++i) {
    const double x = x0 + i * e;
    d.rect(x - leadWidth / 2, W, leadWidth, out);
    // The top row fills the leftmost pins−half positions. Pins are numbered counter-clockwise, so
    // for 7 pins the top labels are 5 at position 2 and 7 at position 0.
    if (i < k.pins - half) d.rect(x - leadWidth / 2, -out, leadWidth, out);
  }
  d.rect(0, 0, L, W);
  QPainterPath notch;
  const double r = std::min(W / 5, d.px(12));
  // The arc starts at the top and sweeps −180°, clockwise through the right, so the notch is a
  // half-circle bulging into the body at the middle of its left edge.
  notch.arcMoveTo(QRectF(-r, W / 2 - r, 2 * r, 2 * r), 90);
  notch.arcTo(QRectF(-r, W / 2 - r, 2 * r, 2 * r), 90, -180);
  d.path(notch);
  // The pin-1 dot sits inside the body above pin 1, near the lower edge and clear of the notch.
  d.circle(x0, W - std::max(r, d.px(6)) - d.px(3), d.px(4), true);
  const double numbersBelow = W + out + d.px(10), numbersAbove = -out - d.px(10);
  d.label(x0, numbersBelow, QStringLiteral("1"));
  d.label(x0 + (half - 1) * e, numbersBelow, QString::number(half));
  if (k.pins > half) {
    d.label(x0 + (k.pins - half - 1) * e, numbersAbove, QString::number(half + 1));
    d.label(x0, numbersAbove, QString::number(k.pins));
  }
  // Length goes above the top pin numbers, width to the right, and pitch below the bottom numbers,
  // measured between the first two bottom pins.
  d.dimH(0, L, -out - d.px(20), -out - d.px(20) - off, L);
  d.dimV(0, W, L, L + off, W);
  if (half > 1) d.dimH(x0, x0 + e, W + out, W + out + d.px(20) + off, e);

  // Side view below, end view to its right.
  const double bodyHeight = k.height;
  // Through-hole leads are drawn 3.3 mm below the side view. Gull-wing leads stay within the body
  // height, so SO gets none here.
  const double leads = surface ? 0 : 3.3;
  // The side view starts below the pitch dimension, leaving room for its value.
  const double sideTop = W + out + d.px(20) + 2.5 * off;
  d.moveTo(0, sideTop);
  d.rect(0, 0, L, bodyHeight);
  for (int i = 0; i < half; ++i) {
    const double x = x0 + i * e;
    if (surface) d.rect(x - leadWidth / 2, bodyHeight * 0.45, leadWidth, bodyHeight * 0.55 + 0.1);
    else d.rect(x - leadWidth * 0.2, bodyHeight, leadWidth * 0.4, leads);
  }
  d.dimV(0, bodyHeight, L, L + off, bodyHeight);
  if (!surface) d.dimV(bodyHeight, bodyHeight + leads, L, L + off, leads);

  // The end view is placed right of the width dimension, which sits at L+off.
  const double endLeft = L + 3 * off + out;
  d.moveTo(endLeft, sideTop);
  d.rect(0, 0, W, bodyHeight);
  QPainterPath legs;
  if (surface) {
    const double y = bodyHeight * 0.5;
    legs.moveTo(0, y);
    legs.lineTo(-out * 0.35, y);
    legs.lineTo(-out * 0.6, bodyHeight);
    legs.lineTo(-out, bodyHeight);
    legs.moveTo(W, y);
    legs.lineTo(W + out * 0.35, y);
    legs.lineTo(W + out * 0.6, bodyHeight);
    legs.lineTo(W + out, bodyHeight);
    d.path(legs);
    d.dimH(-out, W + out, bodyHeight, bodyHeight + off, k.span);
  } else {
    // DIP legs leave the body at 30% of its height, reach half the span excess outward and then
    // run straight down.
    const double spread = (k.span - W) / 2;
    legs.moveTo(0, bodyHeight * 0.3);
    legs.lineTo(-spread, bodyHeight * 0.3);
    legs.lineTo(-spread, bodyHeight + leads);
    legs.moveTo(W, bodyHeight * 0.3);
    legs.lineTo(W + spread, bodyHeight * 0.3);
    legs.lineTo(W + spread, bodyHeight + leads);
    d.path(legs);
    d.dimH(-spread, W + spread, bodyHeight + leads, bodyHeight + leads + off, k.span);
  }
}

// Pins on four sides: QFP (gull-wing, pin 1 at the top of the left side)
// and PLCC (J-leads, pin 1 in the middle of the top side).
void drawQuad(Sheet& d, const PackageOutline& k, bool plcc) {
  // parsePackages allows only multiples of 4 here. The max guards q against zero for any other
  // caller.
  const int q = std::max(1, k.pins / 4);
  const double L = k.length, W = k.width, e = k.pitch;
  // Both rows are centred on their sides, as in drawDualRow.
  const double ox = (L - (q - 1) * e) / 2, oy = (W - (q - 1) * e) / 2;
  const double out = plcc ? std::max((k.span - L) / 2, d.px(4)) : std::max((k.span - L) / 2, d.px(6));
  const double lw = std::min(0.6, e * 0.45);
  const double off = d.px(22);

  // Positions of the pins in counter-clockwise order, starting with pin 1.
  struct Pin {
    double x, y;
    int side;  // 0 left, 1 bottom, 2 right, 3 top
  };
  std::vector<Pin> ring;
  // The ring runs counter-clockwise: left side downward, bottom rightward, right side upward, then
  // top leftward.
  for (int i = 0; i < q; ++i) ring.push_back({0, oy + i * e, 0});
  for (int i = 0; i < q; ++i) ring.push_back({ox + i * e, W, 1});
  for (int i = 0; i < q; ++i) ring.push_back({L, W - oy - i * e, 2});
  for (int i = 0; i < q; ++i) ring.push_back({L - ox - i * e, 0, 3});
  if (plcc) {  // pin 1 sits in the middle of the top side
    // Rotates the top-middle pin to the front. Example: 44 pins, q = 11, shift = 33+5 = 38, top
    // index 5, x = 16.5−1.9−5·1.27 = 8.25 = L/2. For 32 pins, q = 8, shift = 28: the pin just left
    // of centre.
    const int shift = 3 * q + (q - 1) / 2 + (q % 2 == 0 ? 1 : 0);
    std::rotate(ring.begin(), ring.begin() + shift, ring.end());
  }

  d.moveTo(0, 0);
  for (const Pin& pin : ring) {
    switch (pin.side) {
      case 0: d.rect(-out, pin.y - lw / 2, out, lw); break;
      case 1: d.rect(pin.x - lw / 2, W, lw, out); break;
      case 2: d.rect(L, pin.y - lw / 2, out, lw); break;
      default: d.rect(pin.x - lw / 2, -out, lw, out); break;
    }
  }
  QPainterPath body;
  // A PLCC gets its top-left corner chamfered by 8% of the shorter side; a QFP keeps square
  // corners.
  const double cut = plcc ? std::min(L, W) * 0.08 : 0;
  body.moveTo(cut, 0);
  body.lineTo(L, 0);
  body.lineTo(L, W);
  body.lineTo(0, W);
  body.lineTo(0, cut);
  body.closeSubpath();
  d.path(body);
  const Pin& first = ring.front();
  const double mark = d.px(4);
  // The PLCC mark sits inside the top edge under pin 1; the QFP mark sits inside the left edge
  // beside it.
  if (plcc) d.circle(first.x, d.px(10) + mark, mark, true);
  else d.circle(d.px(10) + mark, first.y, mark, true);

  // index is the pin number minus one, so the label shows index+1 at that pin's ring position.
  auto labelPin = [&](std::size_t index) {
    const Pin& pin = ring[index % ring.size()];
    const double away = out + d.px(10);
    switch (pin.side) {
      case 0: d.label(pin.x - away - d.px(4), pin.y, QString::number(index + 1)); break;
      case 1: d.label(pin.x, pin.y + away, QString::number(index + 1)); break;
      case 2: d.label(pin.x + away + d.px(4), pin.y, QString::number(index + 1)); break;
      default: d.label(pin.x, pin.y - away, QString::number(index + 1)); break;
    }
  };
  // Labels pins 1, q+1, 2q+1 and 3q+1, then the last pin. After the PLCC rotation these sit
  // mid-side, not at corners.
  for (int side = 0; side < 4; ++side) labelPin(static_cast<std::size_t>(side * q));
  labelPin(ring.size() - 1);

  const double below = W + out + d.px(20);
  d.dimH(0, L, W + out, below + off * 0.3, L);
  d.dimH(-out, L + out, W + out, below + off * 1.5, k.span);
  d.dimV(0, W, L + out, L + out + d.px(30) + off * 0.3, W);
  // The pitch is shown between the last two left-side positions, measured on the geometry and not
  // on pin numbers.
  if (q > 1) d.dimV(oy + (q - 2) * e, oy + (q - 1) * e, -out, -out - d.px(40) - off, e);

  const double sideTop = below + off * 3;
  d.moveTo(0, sideTop);
  d.rect(0, 0, L, k.height);
  QPainterPath legs;
  if (plcc) {
    // A J-lead leaves at 30% height, goes out and down, then hooks back under the body to 30% of
    // out.
    for (double x : {0.0, L}) {
      const double dir = x == 0 ? -1 : 1;
      legs.moveTo(x, k.height * 0.3);
      legs.lineTo(x + dir * out, k.height * 0.3);
      legs.lineTo(x + dir * out, k.height);
      legs.lineTo(x + dir * out * 0.3, k.height);
    }
  } else {
    for (double x : {0.0, L}) {
      const double dir = x == 0 ? -1 : 1;
      legs.moveTo(x, k.height * 0.5);
      legs.lineTo(x + dir * out * 0.35, k.height * 0.5);
      legs.lineTo(x + dir * out * 0.6, k.height + 0.1);
      legs.lineTo(x + dir * out, k.height + 0.1);
    }
  }
  d.path(legs);
  d.dimV(0, k.height, L + out, L + out + d.px(30) + off * 0.3, k.height);
}

// Pins in one row at the bottom of an upright body: SIP, ZIP, TO-220,
// TO-126 and Multiwatt; ZIP and Multiwatt have staggered leads.
void drawInLine(Sheet& d, const PackageOutline& k) {
  const double L = k.length, H = k.height, e = k.pitch, S = k.span;
  // Centres all pins along the body, as x0 does in the other routines.
  const double x0 = (L - (k.pins - 1) * e) / 2;
  const double off = d.px(22);
  const bool tab = k.family == PackageFamily::To220 || k.family == PackageFamily::Multiwatt;
  const bool staggered = k.family == PackageFamily::Zip || k.family == PackageFamily::Multiwatt;
  // The tab takes the top 38% of the height and overlaps the body by 0.5 mm; families without one
  // start the body at 0.
  const double tabHeight = tab ? H * 0.38 : 0;
  const double lw = std::min(0.8, e * 0.5);

  d.moveTo(0, 0);
  if (tab) {
    d.rect(0, 0, L, tabHeight + 0.5);
    d.circle(L / 2, tabHeight * 0.5, std::min(1.8, tabHeight * 0.3));
  }
  d.rect(0, tabHeight, L, H - tabHeight);
  if (k.family == PackageFamily::To126) d.circle(L / 2, H * 0.3, std::min(1.6, L / 5));
  // Only SIP and ZIP get a pin-1 dot; TO-126 has a hole there instead.
  if (!tab && k.family != PackageFamily::To126) d.circle(x0, H - std::max(1.0, d.px(8)), std::max(0.35, d.px(3)), true);
  for (int i = 0; i < k.pins; ++i) {
    const double x = x0 + i * e;
    // Every second lead (pins 2, 4, …) is shortened by min(2, 30% of S). Example: S = 3.5 gives
    // 3.5−1.05 = 2.45.
    const double length = staggered && i % 2 == 1 ? S - std::min(2.0, S * 0.3) : S;
    d.rect(x - lw / 2, H, lw, length);
    // Up to 9 pins all are numbered; beyond that only the first and last, to keep labels from
    // crowding.
    if (k.pins <= 9 || i == 0 || i == k.pins - 1) d.label(x, H + length + d.px(10), QString::number(i + 1));
  }
  d.dimH(0, L, 0, -off, L);
  d.dimV(0, H, L, L + off, H);
  d.dimV(H, H + S, L, L + off, S);
  if (k.pins > 1) d.dimH(x0, x0 + e, H + S + d.px(18), H + S + d.px(18) + off, e);

  // Side view.
  const double W = k.width;
  d.moveTo(L + 3.5 * off, 0);
  if (tab) d.rect(0, 0, std::min(1.3, W * 0.3), H);
  d.rect(0, tabHeight, W, H - tabHeight);
  const double leadX = W * 0.55;
  d.rect(leadX - 0.25, H, 0.5, S);
  // The staggered row is shown bent 2.5 mm back, ending at the shortened lead length.
  if (staggered) {
    QPainterPath bent;
    bent.moveTo(leadX, H);
    bent.lineTo(leadX, H + 0.8);
    bent.lineTo(leadX + 2.5, H + 2.2);
    bent.lineTo(leadX + 2.5, H + S - std::min(2.0, S * 0.3));
    d.path(bent);
  }
  d.dimH(0, W, H + S, H + S + off, W);
}

void drawTo92(Sheet& d, const PackageOutline& k) {
  const double L = k.length, H = k.height, e = k.pitch, S = k.span;
  const double off = d.px(22);
  // Three pins are always drawn, centred on the body, whatever the pin count.
  const double x0 = L / 2 - e;
  d.moveTo(0, 0);
  QPainterPath body;
  // Straight sides below a half-circle top of diameter L.
  body.moveTo(0, H);
  body.lineTo(0, L / 2);
  body.arcTo(QRectF(0, 0, L, L), 180, -180);
  body.lineTo(L, H);
  body.closeSubpath();
  d.path(body);
  for (int i = 0; i < 3; ++i) {
    d.rect(x0 + i * e - 0.22, H, 0.44, S);
    d.label(x0 + i * e, H + S + d.px(10), QString::number(i + 1));
  }
  d.dimH(0, L, 0, -off, L);
  d.dimV(0, H, L, L + off, H);
  d.dimV(H, H + S, L, L + off, S);
  // Bottom view: a circle cut flat at the body's depth, the flat side down.
  d.moveTo(L + 4 * off, H * 0.2);
  // depth is clamped so the asin argument stays between 0.05 and 0.96. Example: L = 4.8, r = 2.4,
  // width 3.8 gives asin(0.583), about 35.7°.
  const double r = L / 2, depth = std::clamp(k.width, r * 1.05, L * 0.98);
  const double cut = std::asin((depth - r) / r) * 180 / M_PI;
  QPainterPath bottom;
  bottom.arcMoveTo(QRectF(0, 0, L, L), -cut);
  // The arc runs counter-clockwise from −cut over the top to 180+cut; closing it draws the flat
  // chord at y = r + r·sin(cut) = depth, matching the dimension.
  bottom.arcTo(QRectF(0, 0, L, L), -cut, 180 + 2 * cut);
  bottom.closeSubpath();
  d.path(bottom);
  for (int i = 0; i < 3; ++i) d.circle(x0 + i * e, r, std::max(0.25, d.px(3)), true);
  d.label(L / 2, depth + d.px(12), QStringLiteral("вид снизу"), 10);
  d.dimV(0, depth, L, L + off, depth);
}

void drawTo3(Sheet& d, const PackageOutline& k) {
  const double L = k.length, W = k.width, e = k.pitch;
  const double off = d.px(22);
  d.moveTo(0, 0);
  QPainterPath flange;
  // A corner radius of W/2 makes both flange ends fully round.
  flange.addRoundedRect(QRectF(0, 0, L, W), W / 2, W / 2);
  d.path(flange);
  const double hole = 2.1;
  d.circle(W * 0.32, W / 2, hole);
  d.circle(L - W * 0.32, W / 2, hole);
  // Two pins are always drawn, 1.5 mm below the centre and e apart, whatever the pin count.
  d.circle(L / 2, W / 2, std::min(W / 2 - 1, 11.0));
  d.circle(L / 2 - e / 2, W / 2 + 1.5, 0.6, true);
  d.circle(L / 2 + e / 2, W / 2 + 1.5, 0.6, true);
  d.label(L / 2 - e / 2, W / 2 + 1.5 + d.px(12), QStringLiteral("1"));
  d.label(L / 2 + e / 2, W / 2 + 1.5 + d.px(12), QStringLiteral("2"));
  d.label(L / 2, W / 2 - d.px(14), QStringLiteral("вид снизу"), 10);
  d.dimH(0, L, 0, -off, L);
  d.dimV(0, W, L, L + off, W);
  d.dimH(L / 2 - e / 2, L / 2 + e / 2, W / 2 + 1.5, W + off, e);
  // Side view.
  const double top = W + 3 * off;
  d.moveTo(0, top);
  // In the side view a 1.5 mm flange lies under the can, and the leads start below the flange.
  d.rect(0, k.height, L, 1.5);
  const double can = std::min(W - 2, 22.0);
  d.rect(L / 2 - can / 2, 0, can, k.height);
  d.rect(L / 2 - e / 2 - 0.5, k.height + 1.5, 1.0, k.span);
  d.rect(L / 2 + e / 2 - 0.5, k.height + 1.5, 1.0, k.span);
  d.dimV(0, k.height + 1.5, L / 2 + can / 2, L + off, k.height + 1.5);
  d.dimV(k.height + 1.5, k.height + 1.5 + k.span, L / 2 + e / 2, L + off, k.span);
}

void drawSot23(Sheet& d, const PackageOutline& k) {
  const double L = k.length, W = k.width, e = k.pitch;
  const int bottom = (k.pins + 1) / 2, top = k.pins - bottom;
  // With three pins the bottom pair sits 2e apart, flanking the single top pin: e = 0.95 gives 1.9
  // mm.
  const double bottomStep = bottom == 2 && top == 1 ? 2 * e : e;
  const double out = std::max((k.span - W) / 2, d.px(6));
  const double lw = 0.4;
  const double off = d.px(22);
  d.moveTo(0, 0);
  const double bx0 = L / 2 - bottomStep * (bottom - 1) / 2;
  // Top pins run right to left, continuing the counter-clockwise numbering from the bottom row.
  const double tx0 = L / 2 + e * (top - 1) / 2;
  for (int i = 0; i < bottom; ++i) {
    d.rect(bx0 + i * bottomStep - lw / 2, W, lw, out);
    d.label(bx0 + i * bottomStep, W + out + d.px(10), QString::number(i + 1));
  }
  for (int i = 0; i < top; ++i) {
    d.rect(tx0 - i * e - lw / 2, -out, lw, out);
    d.label(tx0 - i * e, -out - d.px(10), QString::number(bottom + i + 1));
  }
  d.rect(0, 0, L, W);
  d.circle(d.px(8), W - d.px(8), std::max(0.12, d.px(2.5)), true);
  d.dimH(0, L, -out - d.px(18), -out - d.px(18) - off, L);
  d.dimV(0, W, L, L + off, W);
  // The span dimension sits further out than the width dimension so the two don't overlap.
  d.dimV(-out, W + out, L, L + 2.6 * off, k.span);
  if (bottom > 1) d.dimH(bx0, bx0 + bottomStep, W + out + d.px(18), W + out + d.px(18) + off, bottomStep);
  d.moveTo(0, W + out + d.px(18) + 2.5 * off);
  d.rect(0, 0, L, k.height);
  d.dimV(0, k.height, L, L + off, k.height);
}

}  // namespace

// Blank lines and lines starting with "#" are skipped. Errors carry the 1-based line number and
// stop parsing at the first one.
std::vector<PackageOutline> parsePackages(const SourceText& source) {
  std::vector<PackageOutline> packages;
  for (std::size_t i = 0; i < source.lines.size(); ++i) {
    const QString& line = source.lines[i];
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
    const int lineNumber = static_cast<int>(i) + 1;
    auto fail = [&](const std::string& what) { throw SourceError(source.path, lineNumber, what); };
    const std::vector<QString> fields = splitFields(line);
    if (fields.size() != 9) fail("a package line has 9 fields name\\family\\pins\\L\\W\\e\\S\\H\\caption");
    PackageOutline package;
    package.name = fields[0].trimmed();
    if (package.name.isEmpty()) fail("the package has no name");
    // Names are compared case-insensitively, so "DIP8" and "dip8" count as the same package.
    for (const PackageOutline& other : packages)
      if (other.name.compare(package.name, Qt::CaseInsensitive) == 0) fail("the package " + package.name.toStdString() + " is given twice");
    const QString family = fields[1].trimmed().toLower();
    const auto known = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                    [&family](const FamilyInfo& f) { return family == QLatin1String(f.word); });
    if (known == std::end(kFamilies)) fail("unknown package family \"" + family.toStdString() + "\"");
    package.family = known->family;
    bool ok = false;
    package.pins = fields[2].trimmed().toInt(&ok);
    // An accepted count also decides the family defaults below, so an empty size field follows the
    // parsed pin count.
    if (!ok || package.pins < 1 || package.pins > 400) fail("the pin count is a whole number in 1...400");
    const bool quad = package.family == PackageFamily::Qfp || package.family == PackageFamily::Plcc;
    if (quad && package.pins % 4 != 0) fail("a QFP or PLCC package has a multiple of 4 pins");
    const PackageOutline usual = familyDefaults(package.family, package.pins);
    // These member pointers follow the field order L, W, e, S, H of fields 3 to 7.
    double PackageOutline::* const sizes[] = {&PackageOutline::length, &PackageOutline::width, &PackageOutline::pitch,
                                            &PackageOutline::span, &PackageOutline::height};
    for (int f = 0; f < 5; ++f) {
      const QString text = fields[static_cast<std::size_t>(3 + f)].trimmed();
      // An empty field or "-" takes the family's usual size.
      if (text.isEmpty() || text == QLatin1String("-")) {
        package.*sizes[f] = usual.*sizes[f];
        continue;
      }
      // A decimal comma is accepted. The message numbers fields from 1, so L is field 4.
      const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
      if (!ok || value <= 0 || value > 200) fail("field " + std::to_string(4 + f) + ": a size in mm, not \"" + text.toStdString() + "\"");
      package.*sizes[f] = value;
    }
    package.caption = fields[8].trimmed();
    packages.push_back(package);
  }
  return packages;
}

QImage renderPackage(const PackageOutline& package) {
  // About 260 pixels for the larger body size, within sensible limits.
  const double larger = std::max({package.length, package.width, package.height, package.span});
  // Example: TO-3 sizes peak at 39 mm, giving a scale of about 6.67; a SOT-23 peaks at 2.9 mm, and
  // its 89.7 is clamped to 40.
  const double scale = std::clamp(260.0 / larger, 3.0, 40.0);
  // The large canvas and the (500,400) offset leave room for dimensions drawn left of and above
  // the origin; cropToContent trims it afterwards.
  QImage canvas = whiteCanvas(2400, 2000);
  {
    // The painter lives in this block, so painting ends before the canvas is cropped.
    QPainter painter(&canvas);
    preparePainter(painter, kKind);
    painter.translate(500, 400);
    Sheet sheet(painter, scale);
    switch (package.family) {
      case PackageFamily::Dip: drawDualRow(sheet, package, false); break;
      case PackageFamily::So: drawDualRow(sheet, package, true); break;
      case PackageFamily::Qfp: drawQuad(sheet, package, false); break;
      case PackageFamily::Plcc: drawQuad(sheet, package, true); break;
      case PackageFamily::To92: drawTo92(sheet, package); break;
      case PackageFamily::To3: drawTo3(sheet, package); break;
      case PackageFamily::Sot23: drawSot23(sheet, package); break;
      // SIP, ZIP, TO-220, TO-126 and Multiwatt reach this case.
      default: drawInLine(sheet, package); break;
    }
  }
  // Falls back to the package name when the caption field is empty.
  const QString caption = package.caption.isEmpty() ? package.name : package.caption;
  return addCaption(cropToContent(canvas, 12), caption + QStringLiteral("|Размеры в мм"));
}

}  // namespace chipdex::demo
