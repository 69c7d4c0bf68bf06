// Drawing block diagrams and connection diagrams.
#include "demo/diagram.h"
#include "demo/painting.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace chipdex::demo {
namespace {

// Passed to every font and painter setup in this file, so both diagram kinds share one picture
// style.
constexpr PictureKind kKind = PictureKind::Mono;
// Blank border kept around the drawn content when the canvas is cropped.
constexpr int kMargin = 12;

// Everything is drawn on a roomy canvas and then cropped to what was drawn.
struct Scratch {
  // size is the canvas size. origin is where diagram coordinate (0,0) lands, leaving room for
  // drawing at negative coordinates before cropping.
  QSize size;
  QPointF origin;
};

// ---------------------------------------------------------------- block diagrams

constexpr double kCellWidth = 160;
// A box centre sits in the middle of its grid cell, so column 2, row 1 centres at (400, 135).
constexpr double kCellHeight = 90;
// Distance from the union of all boxes out to the dashed outline, on which terminal pins sit.
constexpr double kOutlineGap = 28;
// Length of a terminal's lead beyond the outline.
constexpr double kLead = 26;

// One end of an arrow, or one terminal, tied to a side of a box. order sorts the ends along that
// side, and planAttachments fills in point.
struct Attachment {
  int box;
  Side side;
  double order;  // position of the far end along the side, for sorting
  QPointF point;
};

// Draws in a fixed order: box sizes first (they depend on how many ends meet each side), then
// attachment points, then boxes, outline, arrows and terminals. Each later step reads rects_,
// outline_ and attachments_ as set by the earlier ones.
class BlockDiagramPainter {
 public:
  BlockDiagramPainter(const BlockDiagram& diagram, QPainter& painter) : d_(diagram), p_(painter) {}

  void draw() {
    placeBoxes();
    planAttachments();
    drawBoxes();
    drawOutline();
    drawArrows();
    drawTerminals();
  }

 private:
  // Point at fraction t (0..1) along a side, running top to bottom for left and right sides and
  // left to right for top and bottom sides.
  static QPointF sidePoint(const QRectF& r, Side side, double t) {
    switch (side) {
      case Side::Left: return {r.left(), r.top() + t * r.height()};
      case Side::Right: return {r.right(), r.top() + t * r.height()};
      case Side::Top: return {r.left() + t * r.width(), r.top()};
      case Side::Bottom: return {r.left() + t * r.width(), r.bottom()};
    }
    return r.center();
  }

  // Uses grid cells rather than measured rectangles, so the sides an arrow uses do not depend on
  // box sizes.
  static QPointF gridCentre(const DiagramBox& box) {
    return {box.column * kCellWidth + kCellWidth / 2, box.row * kCellHeight + kCellHeight / 2};
  }

  // How many arrows and terminals meet each side of each box.
  std::vector<std::array<int, 4>> attachmentCounts() const {
    // Counts are indexed by the Side's enum value, the same cast used wherever a side selects an
    // entry.
    std::vector<std::array<int, 4>> counts(d_.boxes.size(), std::array<int, 4>{});
    for (const DiagramArrow& a : d_.arrows) {
      const auto [out, in] = arrowSides(a);
      ++counts[a.from][static_cast<int>(out)];
      ++counts[a.to][static_cast<int>(in)];
    }
    for (const DiagramTerminal& t : d_.terminals) ++counts[t.box][static_cast<int>(t.side)];
    return counts;
  }

  void placeBoxes() {
    p_.setFont(pictureFont(13, kKind));
    const auto counts = attachmentCounts();
    for (std::size_t i = 0; i < d_.boxes.size(); ++i) {
      const DiagramBox& box = d_.boxes[i];
      const auto& c = counts[i];
      const QSize text = textBlockSize(p_.font(), textLines(box.text));
      // Each side gets room for its ends plus one gap. For example, three arrows on the bottom
      // give across 4 and a minimum width of 88. A box is never narrower than 116 or lower than
      // 50.
      const double across = std::max(c[static_cast<int>(Side::Top)], c[static_cast<int>(Side::Bottom)]) + 1;
      const double down = std::max(c[static_cast<int>(Side::Left)], c[static_cast<int>(Side::Right)]) + 1;
      const double w = std::max({116.0, text.width() + 16.0, across * 22});
      const double h = std::max({50.0, text.height() + 12.0, down * 18});
      const QPointF centre = gridCentre(box);
      // Size and corner are rounded so box edges land on whole pixels.
      rects_.emplace_back(centre.x() - std::round(w / 2), centre.y() - std::round(h / 2), std::round(w), std::round(h));
      // outline_ starts null and grows to the union of all boxes.
      outline_ = outline_.isNull() ? rects_.back() : outline_.united(rects_.back());
    }
    outline_.adjust(-kOutlineGap, -kOutlineGap, kOutlineGap, kOutlineGap);
  }

  // Which sides an arrow leaves and enters by.
  std::pair<Side, Side> arrowSides(const DiagramArrow& a) const {
    // A horizontal gap of at least 0.75 cell (120) makes the arrow run sideways; otherwise it runs
    // vertically. Column 0 to column 1 gives dx 160, leaving right and entering left. Row 0 to row
    // 2 in the same column gives dy 180, leaving by the bottom.
    const QPointF from = gridCentre(d_.boxes[a.from]), to = gridCentre(d_.boxes[a.to]);
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    if (std::abs(dx) >= kCellWidth * 0.75) return dx > 0 ? std::pair{Side::Right, Side::Left} : std::pair{Side::Left, Side::Right};
    return dy > 0 ? std::pair{Side::Bottom, Side::Top} : std::pair{Side::Top, Side::Bottom};
  }

  static bool vertical(Side side) { return side == Side::Left || side == Side::Right; }

  // Pushes two attachments per arrow (out, then in) in arrow order, then one per terminal.
  // drawArrows and drawTerminals find their ends by index, relying on this order.
  void planAttachments() {
    for (const DiagramArrow& a : d_.arrows) {
      const auto [out, in] = arrowSides(a);
      const QPointF from = rects_[a.from].center(), to = rects_[a.to].center();
      // Each arrow end is sorted by the far box's centre along the side, so the ends on a side
      // follow the boxes they lead to.
      attachments_.push_back({a.from, out, vertical(out) ? to.y() : to.x(), {}});
      attachments_.push_back({a.to, in, vertical(in) ? from.y() : from.x(), {}});
    }
    for (std::size_t i = 0; i < d_.terminals.size(); ++i) {
      const DiagramTerminal& t = d_.terminals[i];
      const QPointF c = rects_[t.box].center();
      // A terminal sorts by its own box's centre plus a tiny step per index, which keeps terminals
      // in source order among themselves.
      attachments_.push_back({t.box, t.side, (vertical(t.side) ? c.y() : c.x()) + 0.001 * static_cast<double>(i), {}});
    }
    // Spread the attachments of every side of every box along that side.
    std::vector<Attachment*> group;
    for (std::size_t b = 0; b < rects_.size(); ++b) {
      for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
        group.clear();
        for (Attachment& at : attachments_)
          if (at.box == static_cast<int>(b) && at.side == side) group.push_back(&at);
        // The stable sort keeps ends with equal order in the order they were pushed.
        std::stable_sort(group.begin(), group.end(), [](auto* x, auto* y) { return x->order < y->order; });
        for (std::size_t i = 0; i < group.size(); ++i) {
          // n ends on a side sit at fractions i/(n+1). Three ends on a 60-pixel left side land 15,
          // 30 and 45 below its top.
          const double t = static_cast<double>(i + 1) / static_cast<double>(group.size() + 1);
          QPointF point = sidePoint(rects_[b], side, t);
          point = QPointF(std::round(point.x()), std::round(point.y()));
          group[i]->point = point;
        }
      }
    }
  }

  void drawBoxes() {
    p_.setPen(QPen(Qt::black, 2));
    p_.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      p_.drawRect(rects_[i]);
      drawTextBlock(p_, rects_[i], textLines(d_.boxes[i].text), Qt::AlignCenter);
    }
  }

  void drawOutline() {
    p_.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p_.drawRect(outline_);
  }

  // The label goes above a horizontal segment or to the right of a vertical one. The 13-point box
  // font is restored afterwards, because later steps expect it.
  void drawLabel(const QPointF& a, const QPointF& b, const QString& text) {
    if (text.isEmpty()) return;
    p_.setFont(pictureFont(11, kKind));
    const QStringList lines = textLines(text);
    const QSize size = textBlockSize(p_.font(), lines);
    const QPointF mid = (a + b) / 2;
    QRectF box;
    if (std::abs(a.y() - b.y()) < 0.5)  // along a horizontal segment: above it
      box = QRectF(mid.x() - size.width() / 2.0, mid.y() - size.height() - 2, size.width(), size.height());
    else  // along a vertical one: to its right
      box = QRectF(mid.x() + 4, mid.y() - size.height() / 2.0, size.width(), size.height());
    drawTextBlock(p_, box, lines, Qt::AlignCenter);
    p_.setFont(pictureFont(13, kKind));
  }

  // Reads attachments_ two at a time, in the order planAttachments pushed them. Sideways arrows
  // bend at the rounded middle x and vertical ones at the middle y. Ends already aligned within a
  // pixel get a straight two-point line.
  void drawArrows() {
    std::size_t next = 0;
    for (const DiagramArrow& a : d_.arrows) {
      const Attachment& out = attachments_[next++];
      const Attachment& in = attachments_[next++];
      QPolygonF path{out.point};
      if (vertical(out.side)) {
        const double midX = std::round((out.point.x() + in.point.x()) / 2);
        if (std::abs(out.point.y() - in.point.y()) >= 1) {
          path << QPointF(midX, out.point.y()) << QPointF(midX, in.point.y());
        }
      } else {
        const double midY = std::round((out.point.y() + in.point.y()) / 2);
        if (std::abs(out.point.x() - in.point.x()) >= 1) {
          path << QPointF(out.point.x(), midY) << QPointF(in.point.x(), midY);
        }
      }
      path << in.point;
      p_.setPen(QPen(Qt::black, 1));
      p_.drawPolyline(path);
      // The head direction comes from the last segment. For "both", the first segment gives the
      // second head.
      if (a.heads != ArrowHeads::None) drawArrowHead(p_, path.back(), path[path.size() - 2]);
      if (a.heads == ArrowHeads::Both) drawArrowHead(p_, path.front(), path[1]);
      // The label goes by the longest segment.
      int longest = 0;
      for (int i = 1; i + 1 < path.size(); ++i)
        if (QLineF(path[i], path[i + 1]).length() > QLineF(path[longest], path[longest + 1]).length()) longest = i;
      drawLabel(path[longest], path[longest + 1], a.text);
    }
  }

  // Terminal attachments come after the two per arrow. Each terminal runs straight from its box
  // side through the outline to a lead kLead beyond it.
  void drawTerminals() {
    const std::size_t first = d_.arrows.size() * 2;
    for (std::size_t i = 0; i < d_.terminals.size(); ++i) {
      const DiagramTerminal& t = d_.terminals[i];
      const QPointF at = attachments_[first + i].point;
      QPointF pin, outer, dir;
      switch (t.side) {
        case Side::Left: pin = {outline_.left(), at.y()}; dir = {-1, 0}; break;
        case Side::Right: pin = {outline_.right(), at.y()}; dir = {1, 0}; break;
        case Side::Top: pin = {at.x(), outline_.top()}; dir = {0, -1}; break;
        case Side::Bottom: pin = {at.x(), outline_.bottom()}; dir = {0, 1}; break;
      }
      outer = pin + dir * kLead;
      p_.setPen(QPen(Qt::black, 1));
      p_.drawLine(outer, at);
      // Inputs get their head at the box end and outputs at the outer end, in the same argument
      // order drawArrows uses for an entering end.
      if (t.input) drawArrowHead(p_, at, pin);
      else drawArrowHead(p_, outer, pin);
      // A non-empty pin field gets a white square on the outline with the number 14 pixels
      // outward: above the lead for left and right terminals, to its right for top and bottom
      // ones.
      if (!t.pins.isEmpty()) {
        p_.setBrush(Qt::white);
        p_.drawRect(QRectF(pin.x() - 4, pin.y() - 4, 8, 8));
        p_.setBrush(Qt::NoBrush);
        p_.setFont(pictureFont(11, kKind));
        const QFontMetrics m(p_.font());
        const int w = m.horizontalAdvance(t.pins);
        const QPointF numberAt = pin + dir * 14;
        if (dir.y() == 0)
          p_.drawText(QRectF(numberAt.x() - w / 2.0 - 1, numberAt.y() - m.height() - 1, w + 2, m.height()), Qt::AlignCenter, t.pins);
        else
          p_.drawText(QRectF(numberAt.x() + 5, numberAt.y() - m.height() / 2.0, w + 2, m.height()), Qt::AlignLeft | Qt::AlignVCenter, t.pins);
      }
      if (!t.text.isEmpty()) {
        p_.setFont(pictureFont(12, kKind));
        const QStringList lines = textLines(t.text);
        const QSize size = textBlockSize(p_.font(), lines);
        QRectF box;
        switch (t.side) {
          // The text sits just beyond the lead's outer end, aligned away from the diagram.
          case Side::Left: box = QRectF(outer.x() - 4 - size.width(), outer.y() - size.height() / 2.0, size.width(), size.height()); break;
          case Side::Right: box = QRectF(outer.x() + 4, outer.y() - size.height() / 2.0, size.width(), size.height()); break;
          case Side::Top: box = QRectF(outer.x() - size.width() / 2.0, outer.y() - 2 - size.height(), size.width(), size.height()); break;
          case Side::Bottom: box = QRectF(outer.x() - size.width() / 2.0, outer.y() + 2, size.width(), size.height()); break;
        }
        const Qt::Alignment align = t.side == Side::Left ? Qt::AlignRight | Qt::AlignVCenter
                                    : t.side == Side::Right ? Qt::AlignLeft | Qt::AlignVCenter
                                                            : Qt::AlignCenter;
        drawTextBlock(p_, box, lines, align);
      }
      // Restores the box font for the next terminal and any later drawing.
      p_.setFont(pictureFont(13, kKind));
    }
  }

  const BlockDiagram& d_;
  QPainter& p_;
  // Parallel to d_.boxes: rects_[i] is the placed rectangle of box i.
  std::vector<QRectF> rects_;
  QRectF outline_;
  std::vector<Attachment> attachments_;
};

// ---------------------------------------------------------------- connection diagrams

constexpr double kStub = 26;       // pin stub outside the body
constexpr double kPartLength = 56;  // a part in the wire, leads included
constexpr double kShuntStep = 44;   // room a shunt takes along the wire
constexpr double kShuntDrop = 62;   // how far a shunt hangs below the wire

// Room an item takes along the wire. drawWire advances by exactly this amount, and scratchFor sums
// it to size the canvas. Only non-shunted two-terminal parts get kPartLength, which roomAbove uses
// to spot values printed above the wire.
double itemLength(const WireItem& item) {
  if (item.shunt) return kShuntStep;
  switch (item.kind) {
    case PartKind::Ground: return 14;
    case PartKind::Speaker: return 44;
    case PartKind::Input:
    case PartKind::Output:
    case PartKind::Supply:
    case PartKind::End: return 20;
    default: return kPartLength;
  }
}

// Deepest drop below the wire among its items: 84 for a shunt (kShuntDrop plus 22 for its ground),
// 52 for a speaker and 30 for a ground. A wire with none of these needs 0.
double dropBelow(const Wire& wire) {
  double below = 0;
  for (const WireItem& item : wire.items) {
    if (item.shunt) below = std::max(below, kShuntDrop + 22);
    else if (item.kind == PartKind::Ground) below = std::max(below, 30.0);
    else if (item.kind == PartKind::Speaker) below = std::max(below, 52.0);
  }
  return below;
}

// A two-terminal symbol along +x from 0 to length, on y = 0.
void drawPartSymbol(QPainter& p, PartKind kind, double length) {
  // Leads fill the space from 0 to the body and from the body to length, so every symbol spans
  // exactly the length given.
  const double mid = length / 2;
  auto leads = [&](double halfBody) {
    p.drawLine(QPointF(0, 0), QPointF(mid - halfBody, 0));
    p.drawLine(QPointF(mid + halfBody, 0), QPointF(length, 0));
  };
  p.setBrush(Qt::NoBrush);
  switch (kind) {
    case PartKind::Resistor:
      leads(14);
      p.drawRect(QRectF(mid - 14, -5, 28, 10));
      break;
    case PartKind::Capacitor:
      leads(3);
      p.drawLine(QPointF(mid - 3, -9), QPointF(mid - 3, 9));
      p.drawLine(QPointF(mid + 3, -9), QPointF(mid + 3, 9));
      break;
    case PartKind::Polar:
      leads(4);
      p.drawRect(QRectF(mid - 6, -9, 3, 18));  // the positive plate, towards the start
      p.drawLine(QPointF(mid + 3, -9), QPointF(mid + 3, 9));
      p.drawLine(QPointF(mid - 14, -12), QPointF(mid - 8, -12));  // "+"
      p.drawLine(QPointF(mid - 11, -15), QPointF(mid - 11, -9));
      break;
    case PartKind::Inductor: {
      leads(16);
      QPainterPath humps;
      humps.moveTo(mid - 16, 0);
      // Four 8-pixel half-circle arcs span the 32-pixel body between the leads.
      for (int i = 0; i < 4; ++i) humps.arcTo(QRectF(mid - 16 + 8 * i, -4, 8, 8), 180, -180);
      p.drawPath(humps);
      break;
    }
    case PartKind::Diode: {
      leads(7);
      p.setBrush(Qt::black);
      p.drawPolygon(QPolygonF({QPointF(mid - 7, -7), QPointF(mid - 7, 7), QPointF(mid + 6, 0)}));
      p.drawLine(QPointF(mid + 7, -7), QPointF(mid + 7, 7));
      p.setBrush(Qt::NoBrush);
      break;
    }
    case PartKind::Crystal:
      leads(9);
      p.drawLine(QPointF(mid - 9, -9), QPointF(mid - 9, 9));
      p.drawLine(QPointF(mid + 9, -9), QPointF(mid + 9, 9));
      p.drawRect(QRectF(mid - 5, -11, 10, 22));
      break;
    // Kinds with no symbol of their own draw as a plain line.
    default:
      p.drawLine(QPointF(0, 0), QPointF(length, 0));
      break;
  }
}

// A 10-pixel drop, then three bars 18, 12 and 6 wide, spaced 4 pixels apart.
void drawGround(QPainter& p, QPointF at) {
  p.drawLine(at, at + QPointF(0, 10));
  for (int i = 0; i < 3; ++i) {
    const double half = 9 - 3 * i;
    p.drawLine(at + QPointF(-half, 10 + 4 * i), at + QPointF(half, 10 + 4 * i));
  }
}

// Draws the chip body with its top-left at (0,0), then each side's pins: stubs, numbers, names
// inside the body, and wires running outward.
class ConnectionDiagramPainter {
 public:
  ConnectionDiagramPainter(const ConnectionDiagram& diagram, QPainter& painter) : d_(diagram), p_(painter) {}

  void draw() {
    const QFont nameFont = pictureFont(12, kKind);
    const QFont chipFont = pictureFont(15, kKind, true);
    int leftNames = 0, rightNames = 0;
    for (int pin : d_.left) leftNames = std::max(leftNames, QFontMetrics(nameFont).horizontalAdvance(pinName(pin)));
    for (int pin : d_.right) rightNames = std::max(rightNames, QFontMetrics(nameFont).horizontalAdvance(pinName(pin)));
    const double chipWidth = QFontMetrics(chipFont).horizontalAdvance(d_.chip);
    // Fits the widest left name, the widest right name and the chip name with 40 pixels to spare,
    // never below 100.
    const double width = std::round(std::max(100.0, leftNames + rightNames + chipWidth + 40.0));

    const std::vector<double> leftY = laneCentres(d_.left);
    const std::vector<double> rightY = laneCentres(d_.right);
    // The body is as tall as the taller side's stack of lanes, and at least 60.
    const double height = std::max({laneTotal(d_.left), laneTotal(d_.right), 60.0});
    const QRectF body(0, 0, width, std::round(height));

    p_.setPen(QPen(Qt::black, 2));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(body);
    p_.setPen(QPen(Qt::black, 1));
    // Angles are in sixteenths of a degree, giving a lower half-circle centred on the top edge.
    p_.drawArc(QRectF(width / 2 - 8, -8, 16, 16), 180 * 16, 180 * 16);  // the key notch
    p_.setFont(chipFont);
    // The chip name is centred in the space between the two columns of pin names.
    p_.drawText(body.adjusted(leftNames + 10, 0, -rightNames - 10, 0), Qt::AlignCenter, d_.chip);

    drawSide(d_.left, leftY, body.left(), -1, nameFont);
    drawSide(d_.right, rightY, body.right(), 1, nameFont);
  }

 private:
  QString pinName(int pin) const {
    const auto at = d_.pinNames.find(pin);
    return at == d_.pinNames.end() ? QString() : at->second;
  }

  // Linear search; the parser allows at most one wire per pin.
  const Wire* wireOf(int pin) const {
    for (const Wire& wire : d_.wires)
      if (wire.pin == pin) return &wire;
    return nullptr;
  }

  // Room above a pin's wire (for the values of its parts) and below it
  // (for parts that hang down to ground).
  double roomAbove(int pin) const {
    // Room above is 30 when some non-shunt part of standard length has a value to print, otherwise
    // 16.
    const Wire* wire = wireOf(pin);
    if (!wire) return 16;
    for (const WireItem& item : wire->items)
      if (!item.shunt && !item.text.isEmpty() && itemLength(item) == kPartLength) return 30;
    return 16;
  }

  // Lane height is the room above plus at least 16 below. A wire with a labelled resistor and a
  // shunt gives 30 + 84 = 114.
  double laneHeight(int pin) const {
    const Wire* wire = wireOf(pin);
    return roomAbove(pin) + std::max(16.0, wire ? dropBelow(*wire) : 0.0);
  }

  // Lanes stack from y = 10 in side order. Each wire's y is its lane top plus its room above.
  std::vector<double> laneCentres(const std::vector<int>& pins) const {
    std::vector<double> centres;
    double top = 10;
    for (int pin : pins) {
      centres.push_back(top + roomAbove(pin));
      top += laneHeight(pin);
    }
    return centres;
  }

  // Bottom of the last lane, computed with the same stacking as laneCentres.
  double laneTotal(const std::vector<int>& pins) const {
    double total = 10;
    for (int pin : pins) total += laneHeight(pin);
    return total;
  }

  // dir is -1 for the left side and +1 for the right. Stubs and wires grow away from the body in
  // that direction, names sit just inside the body, and the pin number sits above the stub.
  void drawSide(const std::vector<int>& pins, const std::vector<double>& ys, double edge, int dir, const QFont& nameFont) {
    const QFont numberFont = pictureFont(11, kKind);
    for (std::size_t i = 0; i < pins.size(); ++i) {
      const double y = ys[i];
      const QPointF start(edge, y);
      const QPointF stubEnd(edge + dir * kStub, y);
      p_.setPen(QPen(Qt::black, 1));
      p_.drawLine(start, stubEnd);
      p_.setFont(numberFont);
      const QString number = QString::number(pins[i]);
      const QRectF numberBox(dir < 0 ? stubEnd.x() : edge, y - 15, kStub, 13);
      p_.drawText(numberBox, Qt::AlignCenter, number);
      p_.setFont(nameFont);
      // A 200-wide name box aligned to the body edge, so names grow from the edge toward the
      // middle.
      const QRectF nameBox(dir < 0 ? edge + 5 : edge - 205, y - 9, 200, 18);
      p_.drawText(nameBox, (dir < 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, pinName(pins[i]));
      if (const Wire* wire = wireOf(pins[i])) drawWire(*wire, stubEnd, dir);
    }
  }

  // A label near a point: by the side the wire runs to, above the wire.
  void drawValue(const QString& text, QPointF centre, bool below = false) {
    // Centres the text horizontally on the point, 12 pixels above it, or below when below is set.
    if (text.isEmpty()) return;
    p_.setFont(pictureFont(11, kKind));
    const QStringList lines = textLines(text);
    const QSize size = textBlockSize(p_.font(), lines);
    const QRectF box(centre.x() - size.width() / 2.0, below ? centre.y() + 12 : centre.y() - 12 - size.height(),
                     size.width(), size.height());
    drawTextBlock(p_, box, lines, Qt::AlignCenter);
  }

  // The text starts at the point and runs outward: left-aligned after it for dir > 0,
  // right-aligned ending at it for dir < 0.
  void drawEndText(const QString& text, QPointF at, int dir) {
    if (text.isEmpty()) return;
    p_.setFont(pictureFont(12, kKind));
    const QStringList lines = textLines(text);
    const QSize size = textBlockSize(p_.font(), lines);
    const QRectF box(dir > 0 ? at.x() : at.x() - size.width(), at.y() - size.height() / 2.0, size.width(), size.height());
    drawTextBlock(p_, box, lines, (dir > 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  }

  // Walks the items outward from the stub end, advancing at by each item's itemLength so
  // consecutive items meet end to end.
  void drawWire(const Wire& wire, QPointF at, int dir) {
    p_.setPen(QPen(Qt::black, 1));
    for (const WireItem& item : wire.items) {
      const double length = itemLength(item);
      const QPointF next = at + QPointF(dir * length, 0);
      // A shunt passes the wire straight through and marks a junction dot at its middle. Its part
      // is rotated 90 degrees so it runs kShuntDrop down from the junction to a ground, with its
      // text beside the part on the outward side.
      if (item.shunt) {
        const QPointF junction = at + QPointF(dir * length / 2, 0);
        p_.drawLine(at, next);
        p_.setBrush(Qt::black);
        p_.drawEllipse(junction, 2.5, 2.5);
        p_.setBrush(Qt::NoBrush);
        p_.save();
        p_.translate(junction);
        p_.rotate(90);
        drawPartSymbol(p_, item.kind, kShuntDrop);
        p_.restore();
        drawGround(p_, junction + QPointF(0, kShuntDrop));
        if (!item.text.isEmpty()) {
          p_.setFont(pictureFont(11, kKind));
          const QStringList lines = textLines(item.text);
          const QSize size = textBlockSize(p_.font(), lines);
          const QPointF centre = junction + QPointF(0, kShuntDrop / 2);
          const QRectF box(dir > 0 ? centre.x() + 12 : centre.x() - 12 - size.width(), centre.y() - size.height() / 2.0,
                           size.width(), size.height());
          drawTextBlock(p_, box, lines, (dir > 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
        at = next;
        continue;
      }
      switch (item.kind) {
        case PartKind::Ground:
          p_.drawLine(at, next);
          drawGround(p_, next);
          break;
        // A 14-pixel lead, an 8-by-16 box, and then a shape flaring 14 pixels outward. A lead from
        // the box's lower edge drops 12 pixels to a ground, and the label sits past the flare.
        case PartKind::Speaker: {
          p_.drawLine(at, at + QPointF(dir * 14, 0));
          const QPointF coil = at + QPointF(dir * 14, 0);
          const double x0 = dir > 0 ? coil.x() : coil.x() - 8;
          p_.drawRect(QRectF(x0, coil.y() - 8, 8, 16));
          const double cx = dir > 0 ? x0 + 8 : x0;
          p_.drawPolygon(QPolygonF({QPointF(cx, coil.y() - 8), QPointF(cx + dir * 14, coil.y() - 16),
                                    QPointF(cx + dir * 14, coil.y() + 16), QPointF(cx, coil.y() + 8)}));
          const QPointF lower(coil.x() + dir * 4, coil.y() + 8);
          p_.drawLine(lower, lower + QPointF(0, 12));
          drawGround(p_, lower + QPointF(0, 12));
          drawEndText(item.text, QPointF(cx + dir * 20, coil.y()), dir);
          break;
        }
        // The circle sits at the item's end. The arrowhead near the middle of the lead points
        // toward the chip for an input and away from it for an output.
        case PartKind::Input:
        case PartKind::Output: {
          const QPointF circle = next;
          p_.drawLine(at, circle - QPointF(dir * 4, 0));
          p_.drawEllipse(circle, 4, 4);
          const QPointF mid = (at + circle) / 2;
          if (item.kind == PartKind::Input) drawArrowHead(p_, mid - QPointF(dir * 4, 0), circle, 7);
          else drawArrowHead(p_, mid + QPointF(dir * 4, 0), at, 7);
          drawEndText(item.text, circle + QPointF(dir * 8, 0), dir);
          break;
        }
        case PartKind::Supply:
          p_.drawLine(at, next);
          p_.drawLine(next + QPointF(0, -8), next + QPointF(0, 8));
          drawEndText(item.text, next + QPointF(dir * 5, 0), dir);
          break;
        case PartKind::End:
          p_.drawLine(at, next);
          drawEndText(item.text, next + QPointF(dir * 4, 0), dir);
          break;
        // The symbol is drawn along +x and mirrored on the left side, so the start of every symbol
        // faces the chip either way.
        default: {
          p_.save();
          p_.translate(at);
          if (dir < 0) p_.scale(-1, 1);
          drawPartSymbol(p_, item.kind, length);
          p_.restore();
          drawValue(item.text, at + QPointF(dir * length / 2, 0));
          break;
        }
      }
      at = next;
    }
  }

  const ConnectionDiagram& d_;
  QPainter& p_;
};

// Covers the used grid plus one spare cell each way, with wide margins. The origin (450, 250)
// leaves room for the outline and terminals left of and above column 0. Boxes up to column 3, row
// 2 give 5*160+900 = 1700 by 4*90+500 = 860.
Scratch scratchFor(const BlockDiagram& diagram) {
  double columns = 1, rows = 1;
  for (const DiagramBox& box : diagram.boxes) {
    columns = std::max(columns, box.column + 2);
    rows = std::max(rows, box.row + 2);
  }
  return {QSize(static_cast<int>(columns * kCellWidth) + 900, static_cast<int>(rows * kCellHeight) + 500), QPointF(450, 250)};
}

// Width allows the longest wire, a stub and 400 more on each side of the body, plus 900. Each pin
// gets 110 pixels of height. The origin puts the body's left edge reach+50 from the canvas edge.
Scratch scratchFor(const ConnectionDiagram& diagram) {
  double wire = 0;
  for (const Wire& w : diagram.wires) {
    double length = 0;
    for (const WireItem& item : w.items) length += itemLength(item);
    wire = std::max(wire, length);
  }
  const double reach = wire + kStub + 400;
  const double pins = static_cast<double>(std::max(diagram.left.size(), diagram.right.size()));
  return {QSize(static_cast<int>(2 * reach) + 900, static_cast<int>(pins * 110) + 300), QPointF(reach + 50, 100)};
}

}  // namespace

// Sizes a canvas for whichever diagram the variant holds and draws it with (0,0) moved to the
// scratch origin. It then crops to the drawn pixels plus kMargin and adds the title caption. The
// painter lives in its own scope so it ends before the canvas is cropped.
QImage renderDiagram(const Diagram& diagram) {
  const Scratch scratch = std::visit([](const auto& content) { return scratchFor(content); }, diagram.content);
  QImage canvas = whiteCanvas(scratch.size.width(), scratch.size.height());
  {
    QPainter painter(&canvas);
    preparePainter(painter, kKind);
    painter.translate(scratch.origin);
    painter.setPen(Qt::black);
    if (const auto* block = std::get_if<BlockDiagram>(&diagram.content))
      BlockDiagramPainter(*block, painter).draw();
    else
      ConnectionDiagramPainter(std::get<ConnectionDiagram>(diagram.content), painter).draw();
  }
  return addCaption(cropToContent(canvas, kMargin), diagram.title);
}

}  // namespace chipdex::demo
