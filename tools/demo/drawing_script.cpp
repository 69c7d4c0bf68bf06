/*
 * Turns a drawing script into a picture. parseDrawing walks the source lines that hold statements
 * and requires "size W H" first. It takes "background" itself and hands every other statement to
 * readDrawStatement. Each drawing statement is read and checked at parse time and becomes a
 * closure over its values. Street and river names and markers go to DrawSteps.labels, everything
 * else to DrawSteps.shapes. renderDrawing fills an image of that size with the background and runs
 * DrawSteps::draw, and videos reuse readSize and readDrawStatement for their scenes.
 */
#include "demo/drawing_script.h"

#include "demo/painting.h"

#include <QFontMetrics>
#include <QLineF>

#include <cmath>

namespace chipdex::demo {
namespace {

// Every font and painter setup in this file asks for the colour kind of picture.
constexpr PictureKind kKind = PictureKind::Colour;
// Upper bound for both the width and the height of a drawing, passed to readSize.
constexpr int kMaxSide = 2000;

// The word "bold-italic" sets both flags, while "bold" and "italic" each set one; any word other
// than the four named goes to s.fail.
QFont styledFont(Statement& s, int size) {
  const QString style = s.word("the style (normal, bold, italic, bold-italic)");
  const bool bold = style == QLatin1String("bold") || style == QLatin1String("bold-italic");
  const bool italic = style == QLatin1String("italic") || style == QLatin1String("bold-italic");
  if (!bold && !italic && style != QLatin1String("normal")) s.fail("the style is normal, bold, italic or bold-italic");
  return pictureFont(size, kKind, bold, italic);
}

// Values outside 4...200 go to s.fail, so 3 and 201 are both rejected.
int pixelSize(Statement& s) {
  const int size = s.integer("the text size in pixels");
  if (size < 4 || size > 200) s.fail("a text size lies in 4...200 pixels");
  return size;
}

// An invalid colour means "none": an invalid fill gives no brush and an invalid outline gives no
// pen, while a valid outline is drawn 1 pixel wide.
void setFillAndOutline(QPainter& p, const QColor& fill, const QColor& outline) {
  p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  p.setPen(outline.isValid() ? QPen(outline, 1) : QPen(Qt::NoPen));
}

// A band along a line (a street or a river) with its name written along it.
void addBand(DrawSteps& steps, QLineF line, double width, QColor colour, QColor textColour, QString name) {
  // The band is a shape with round caps, drawn as wide as the band.
  steps.shapes.push_back([=](QPainter& p) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(line);
  });
  // A band without a name adds only its shape step.
  if (name.isEmpty()) return;
  steps.labels.push_back([=](QPainter& p) {
    p.save();
    // The name reads from left to right, whichever way the line was given.
    double angle = std::fmod(-line.angle() + 540.0, 360.0) - 180.0;
    // The line above maps -angle() into -180...180, because QPainter turns clockwise while QLineF
    // counts its angle counter-clockwise. For example, a line given right to left has angle() 180,
    // which gives -180 there and 0 after this step, so the text stays upright.
    if (angle < -90) angle += 180;
    if (angle > 90) angle -= 180;
    // Drawing happens in a frame centred on the line's midpoint and turned along it, so the text
    // box below is centred on the origin.
    p.translate(line.center());
    p.rotate(angle);
    // The italic name is 70% of the band width, but at least 9 pixels: a width of 20 gives 14, and
    // a width of 10 gives 7, which is raised to 9.
    p.setFont(pictureFont(std::max(9, static_cast<int>(width * 0.7)), kKind, false, true));
    p.setPen(textColour);
    p.drawText(QRectF(-line.length() / 2, -width / 2, line.length(), width), Qt::AlignCenter, name);
    // Restoring undoes the translation, rotation, font and pen, so that later steps start from the
    // painter as it was.
    p.restore();
  });
}

// Arguments are read one after another: the order of evaluation of a
// function's arguments is unspecified, so each is read into its own variable.
QPointF readPoint(Statement& s) {
  const double x = s.number("x");
  const double y = s.number("y");
  return {x, y};
}

// Reads x and y, then the width and the height, each into its own variable for the same reason as
// readPoint.
QRectF readRect(Statement& s) {
  const QPointF topLeft = readPoint(s);
  const double width = s.number("the width");
  const double height = s.number("the height");
  return {topLeft, QSizeF(width, height)};
}

// Reads the start point and then the end point.
QLineF readLine(Statement& s) {
  const QPointF from = readPoint(s);
  const QPointF to = readPoint(s);
  return {from, to};
}

}  // namespace

// Both sides are read before the check, and then the statement must end. Drawings pass 2000 as
// both limits, so "size 0 10" or "size 2001 10" fails.
QSize readSize(Statement& s, int maxWidth, int maxHeight) {
  const int width = s.integer("the width");
  const int height = s.integer("the height");
  if (width < 1 || height < 1 || width > maxWidth || height > maxHeight)
    s.fail("the size lies within 1 x 1 ... " + std::to_string(maxWidth) + " x " + std::to_string(maxHeight));
  s.expectEnd();
  return {width, height};
}

// Every branch reads all of its arguments before it pushes a step, so each closure captures plain
// values by copy. For any other keyword it returns false and adds nothing, and the caller reports
// the statement.
bool readDrawStatement(Statement& s, DrawSteps& steps) {
  const QString& k = s.keyword();
  if (k == QLatin1String("rect") || k == QLatin1String("ellipse")) {
    const QRectF r = readRect(s);
    const QColor fill = s.colour("the fill");
    const QColor outline = s.colour("the outline");
    s.expectEnd();
    // The rect and ellipse branches share one closure, and this flag picks the draw call at draw
    // time.
    const bool ellipse = k == QLatin1String("ellipse");
    steps.shapes.push_back([=](QPainter& p) {
      setFillAndOutline(p, fill, outline);
      if (ellipse) p.drawEllipse(r);
      else p.drawRect(r);
    });
    return true;
  }
  if (k == QLatin1String("line")) {
    const QLineF line = readLine(s);
    const double width = s.number("the line width");
    const QColor colour = s.colour("the colour");
    s.expectEnd();
    // A plain line is always a shape: unlike a street it has no name and never goes to labels.
    steps.shapes.push_back([=](QPainter& p) {
      p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(line);
    });
    return true;
  }
  // "text" puts the block's top-left at the point, while "ctext" centres the block horizontally on
  // it. The arguments come as point, size, style and colour, then the text, which textLines splits
  // into lines.
  if (k == QLatin1String("text") || k == QLatin1String("ctext")) {
    const QPointF at = readPoint(s);
    const int size = pixelSize(s);
    const QFont font = styledFont(s, size);
    const QColor colour = s.colour("the colour");
    const QStringList lines = textLines(s.text("the text"));
    const bool centred = k == QLatin1String("ctext");
    steps.shapes.push_back([=](QPainter& p) {
      p.setFont(font);
      p.setPen(colour);
      const QSize block = textBlockSize(font, lines);
      // The block is measured at draw time with the chosen font. For example, a block 120 pixels
      // wide under ctext at x = 200 starts at left 140.
      const double left = centred ? at.x() - block.width() / 2.0 : at.x();
      drawTextBlock(p, QRectF(left, at.y(), block.width() + 2, block.height()), lines,
                    (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    });
    return true;
  }
  // Streets and rivers differ only in their fixed band and text colours, and whatever remains of
  // the statement after the width becomes the name.
  if (k == QLatin1String("street") || k == QLatin1String("river")) {
    const QLineF line = readLine(s);
    const double width = s.number("the width");
    const bool river = k == QLatin1String("river");
    addBand(steps, line, width, river ? QColor(0x9e, 0xc9, 0xf0) : QColor(0xd8, 0xd4, 0xcc),
            river ? QColor(0x1d, 0x4f, 0x91) : QColor(0x40, 0x40, 0x40), s.rest());
    return true;
  }
  // A marker is a disc of radius 8 with a white centre of radius 3. It is kept in labels so that
  // bands drawn after it don't cover it.
  if (k == QLatin1String("marker")) {
    const QPointF at = readPoint(s);
    const QString label = s.rest();
    steps.labels.push_back([=](QPainter& p) {
      p.setPen(QPen(QColor(0x80, 0, 0), 1.5));
      p.setBrush(QColor(0xd0, 0x10, 0x10));
      p.drawEllipse(at, 8, 8);
      p.setBrush(Qt::white);
      p.drawEllipse(at, 3, 3);
      if (label.isEmpty()) return;
      p.setFont(pictureFont(13, kKind, true));
      const QStringList lines = textLines(label);
      const QSize block = textBlockSize(p.font(), lines);
      // The label box sits 13 pixels right of the pin's centre (5 beyond its radius) and is
      // centred on it vertically. It has 5 pixels of padding on each side and 3 above and below.
      const QRectF box(at.x() + 13, at.y() - block.height() / 2.0 - 3, block.width() + 10, block.height() + 6);
      p.setPen(QPen(QColor(0x80, 0, 0), 1));
      p.setBrush(QColor(0xff, 0xfb, 0xe6));
      p.drawRect(box);
      p.setPen(Qt::black);
      drawTextBlock(p, box, lines, Qt::AlignCenter);
    });
    return true;
  }
  if (k == QLatin1String("chip")) {
    const QRectF r = readRect(s);
    const int pins = s.integer("the pin count");
    // Pins are split between the top and bottom edges, with an odd count rounded up, so 7 pins
    // draw 4 on each side.
    if (pins < 2 || pins > 64) s.fail("a drawn chip has 2...64 pins");
    const QString label = s.rest();
    steps.shapes.push_back([=](QPainter& p) {
      const int perSide = (pins + 1) / 2;
      // Each pin owns an equal slot of the width and fills 40% of it, starting at 30%. For
      // example, a width of 80 with 8 pins gives slots of 20 and pins 8 wide at left + 6, 26, 46
      // and 66.
      const double step = r.width() / perSide;
      // Pins stick out above the top and below the bottom by 14% of the body height, but at least
      // 3 pixels.
      const double pinLength = std::max(3.0, r.height() * 0.14);
      p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
      p.setBrush(QColor(0xc8, 0xc8, 0xc8));
      for (int i = 0; i < perSide; ++i) {
        const double x = r.left() + step * (i + 0.3);
        p.drawRect(QRectF(x, r.top() - pinLength, step * 0.4, pinLength));
        p.drawRect(QRectF(x, r.bottom(), step * 0.4, pinLength));
      }
      p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
      p.setBrush(QColor(0x26, 0x26, 0x2a));
      p.drawRoundedRect(r, 2, 2);
      p.setBrush(QColor(0x50, 0x50, 0x55));
      // A disc centred on the middle of the left edge, with a radius of 12% of the body height.
      p.drawEllipse(QPointF(r.left(), r.center().y()), r.height() * 0.12, r.height() * 0.12);
      if (label.isEmpty()) return;
      p.setPen(QColor(0xf0, 0xf0, 0xf0));
      // The label type scales with the body: 30% of its height, but at least 7 pixels.
      p.setFont(pictureFont(std::max(7, static_cast<int>(r.height() * 0.3)), kKind, true));
      drawTextBlock(p, r, textLines(label), Qt::AlignCenter);
    });
    return true;
  }
  return false;
}

Drawing parseDrawing(const SourceText& source) {
  Drawing drawing;
  for (std::size_t i = 0; i < source.lines.size(); ++i) {
    if (!Statement::holdsStatement(source.lines[i])) continue;
    Statement s(source, i);
    // An empty size means the header hasn't been read yet. Once it is set, a second "size" reaches
    // readDrawStatement and is reported as unknown.
    if (drawing.size.isEmpty()) {
      if (s.keyword() != QLatin1String("size")) s.fail("a drawing begins with \"size W H\"");
      drawing.size = readSize(s, kMaxSide, kMaxSide);
    } else if (s.keyword() == QLatin1String("background")) {
      drawing.background = s.colour("the background colour");
      if (!drawing.background.isValid()) s.fail("the background needs a colour");
      s.expectEnd();
    } else if (!readDrawStatement(s, drawing.steps)) {
      s.fail("unknown statement");
    }
  }
  if (drawing.size.isEmpty()) throw SourceError(source.path, 0, "the drawing is empty (it begins with \"size W H\")");
  return drawing;
}

QImage renderDrawing(const Drawing& drawing) {
  QImage image(drawing.size, QImage::Format_RGB32);
  image.fill(drawing.background);
  QPainter painter(&image);
  preparePainter(painter, kKind);
  drawing.steps.draw(painter);
  return image;
}

// Plays all shapes in script order, then all labels in script order.
void DrawSteps::draw(QPainter& painter) const {
  for (const DrawStep& step : shapes) step(painter);
  for (const DrawStep& step : labels) step(painter);
}

}  // namespace chipdex::demo
