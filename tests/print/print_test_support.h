#pragma once
// What the print engine tests share: a page picture at a chosen resolution
// with a painter on it, and a container of plain pictures to print.

#include "support/catalogue_fixture.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>
#include <vector>

namespace chipdex::test {

// A white picture of the size at the resolution, with a painter whose font is
// the print font.
class PageCanvas {
 public:
  PageCanvas(QSize size, int dotsPerInch);
  QImage image;
  QPainter painter;
};

// A container holding "onepoint.bmp" (1 x 1, black) and the named pictures of
// one colour each: {name, {width, height}}.
std::vector<Member> pictureMembers(const std::vector<std::pair<QString, QSize>>& pictures, QColor color = Qt::blue);

}  // namespace chipdex::test
