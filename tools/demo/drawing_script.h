#pragma once
// Free drawings (firm pictures, maps, the shop picture, the placeholders) and
// the scenes of firm videos, drawn from short scripts of drawing statements
// (documented in data/README.md).

#include "demo/statement.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>
#include <vector>

namespace chipdex::demo {

using DrawStep = std::function<void(QPainter&)>;

// The steps of a drawing: street and river names and map markers are drawn
// over everything else, so that no band drawn later covers them.
struct DrawSteps {
  std::vector<DrawStep> shapes;
  std::vector<DrawStep> labels;
  void draw(QPainter& painter) const;
};

// Reads one drawing statement (rect, ellipse, line, text, ctext, street,
// river, marker, chip) into steps; false when the keyword is none of them.
bool readDrawStatement(Statement& statement, DrawSteps& steps);

// "size W H" as the first statement of a drawing or video.
QSize readSize(Statement& statement, int maxWidth, int maxHeight);

struct Drawing {
  QSize size;
  QColor background = Qt::white;
  DrawSteps steps;
};

Drawing parseDrawing(const SourceText& source);
QImage renderDrawing(const Drawing& drawing);

}  // namespace chipdex::demo
