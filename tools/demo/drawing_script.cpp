#include "demo/drawing_script.h"

#include "demo/painting.h"

#include <QFontMetrics>
#include <QLineF>

#include <cmath>

namespace chipdex::demo {
namespace {

constexpr PictureKind kKind = PictureKind::Colour;
constexpr int kMaxSide = 2000;

QFont styledFont(Statement& s, int size) {
  const QString style = s.word("the style (normal, bold, italic, bold-italic)");
  const bool bold = style == QLatin1String("bold") || style == QLatin1String("bold-italic");
  const bool italic = style == QLatin1String("italic") || style == QLatin1String("bold-italic");
  if (!bold && !italic && style != QLatin1String("normal")) s.fail("the style is normal, bold, italic or bold-italic");
  return pictureFont(size, kKind, bold, italic);
}

int pixelSize(Statement& s) {
  const int size = s.integer("the text size in pixels");
  if (size < 4 || size > 200) s.fail("a text size lies in 4...200 pixels");
  return size;
}

void setFillAndOutline(QPainter& p, const QColor& fill, const QColor& outline) {
  p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  p.setPen(outline.isValid() ? QPen(outline, 1) : QPen(Qt::NoPen));
}

// A band along a line (a street or a river) with its name written along it.
DrawStep band(QLineF line, double width, QColor colour, QColor textColour, QString name) {
  return [=](QPainter& p) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(line);
    if (name.isEmpty()) return;
    p.save();
    double angle = -line.angle();
    if (angle < -90) angle += 180;
    if (angle > 90) angle -= 180;
    p.translate(line.center());
    p.rotate(angle);
    p.setFont(pictureFont(std::max(9, static_cast<int>(width * 0.7)), kKind, false, true));
    p.setPen(textColour);
    p.drawText(QRectF(-line.length() / 2, -width / 2, line.length(), width), Qt::AlignCenter, name);
    p.restore();
  };
}

}  // namespace

QSize readSize(Statement& s, int maxWidth, int maxHeight) {
  const int width = s.integer("the width");
  const int height = s.integer("the height");
  if (width < 1 || height < 1 || width > maxWidth || height > maxHeight)
    s.fail("the size lies within 1 x 1 ... " + std::to_string(maxWidth) + " x " + std::to_string(maxHeight));
  s.expectEnd();
  return {width, height};
}

bool readDrawStatement(Statement& s, std::vector<DrawStep>& steps) {
  const QString& k = s.keyword();
  if (k == QLatin1String("rect") || k == QLatin1String("ellipse")) {
    const QRectF r(s.number("x"), s.number("y"), s.number("the width"), s.number("the height"));
    const QColor fill = s.colour("the fill");
    const QColor outline = s.colour("the outline");
    s.expectEnd();
    const bool ellipse = k == QLatin1String("ellipse");
    steps.push_back([=](QPainter& p) {
      setFillAndOutline(p, fill, outline);
      if (ellipse) p.drawEllipse(r);
      else p.drawRect(r);
    });
    return true;
  }
  if (k == QLatin1String("line")) {
    const QLineF line(s.number("x1"), s.number("y1"), s.number("x2"), s.number("y2"));
    const double width = s.number("the line width");
    const QColor colour = s.colour("the colour");
    s.expectEnd();
    steps.push_back([=](QPainter& p) {
      p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(line);
    });
    return true;
  }
  if (k == QLatin1String("text") || k == QLatin1String("ctext")) {
    const QPointF at(s.number("x"), s.number("y"));
    const int size = pixelSize(s);
    const QFont font = styledFont(s, size);
    const QColor colour = s.colour("the colour");
    const QStringList lines = textLines(s.text("the text"));
    const bool centred = k == QLatin1String("ctext");
    steps.push_back([=](QPainter& p) {
      p.setFont(font);
      p.setPen(colour);
      const QSize block = textBlockSize(font, lines);
      const double left = centred ? at.x() - block.width() / 2.0 : at.x();
      drawTextBlock(p, QRectF(left, at.y(), block.width() + 2, block.height()), lines,
                    (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    });
    return true;
  }
  if (k == QLatin1String("street") || k == QLatin1String("river")) {
    const QLineF line(s.number("x1"), s.number("y1"), s.number("x2"), s.number("y2"));
    const double width = s.number("the width");
    const bool river = k == QLatin1String("river");
    steps.push_back(band(line, width, river ? QColor(0x9e, 0xc9, 0xf0) : QColor(0xd8, 0xd4, 0xcc),
                         river ? QColor(0x1d, 0x4f, 0x91) : QColor(0x40, 0x40, 0x40), s.rest()));
    return true;
  }
  if (k == QLatin1String("marker")) {
    const QPointF at(s.number("x"), s.number("y"));
    const QString label = s.rest();
    steps.push_back([=](QPainter& p) {
      p.setPen(QPen(QColor(0x80, 0, 0), 1.5));
      p.setBrush(QColor(0xd0, 0x10, 0x10));
      p.drawEllipse(at, 8, 8);
      p.setBrush(Qt::white);
      p.drawEllipse(at, 3, 3);
      if (label.isEmpty()) return;
      p.setFont(pictureFont(13, kKind, true));
      const QStringList lines = textLines(label);
      const QSize block = textBlockSize(p.font(), lines);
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
    const QRectF r(s.number("x"), s.number("y"), s.number("the width"), s.number("the height"));
    const int pins = s.integer("the pin count");
    if (pins < 2 || pins > 64) s.fail("a drawn chip has 2...64 pins");
    const QString label = s.rest();
    steps.push_back([=](QPainter& p) {
      const int perSide = (pins + 1) / 2;
      const double step = r.width() / perSide;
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
      p.drawEllipse(QPointF(r.left(), r.center().y()), r.height() * 0.12, r.height() * 0.12);
      if (label.isEmpty()) return;
      p.setPen(QColor(0xf0, 0xf0, 0xf0));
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
  for (const DrawStep& step : drawing.steps) step(painter);
  return image;
}

}  // namespace chipdex::demo
