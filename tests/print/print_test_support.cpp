/*
 * PageCanvas sets the picture's resolution before the painter begins on it, so text metrics follow
 * the chosen dpi. pictureMembers puts a black onepoint.bmp before the named pictures.
 */
#include "print_test_support.h"

#include "print/page_files.h"

namespace chipdex::test {

PageCanvas::PageCanvas(QSize size, int dotsPerInch) : image(BlankPagePicture(size)) {
  // One inch is 0.0254 m, so 96 dpi gives 3780 dots per metre.
  image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
  image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
  painter.begin(&image);
  painter.setFont(DefaultPrintFont());
}

std::vector<Member> pictureMembers(const std::vector<std::pair<QString, QSize>>& pictures, QColor color) {
  std::vector<Member> members{{QStringLiteral("onepoint.bmp"), bmpBytes(1, 1, Qt::black)}};
  for (const auto& [name, size] : pictures) members.push_back({name, bmpBytes(size.width(), size.height(), color)});
  return members;
}

}  // namespace chipdex::test
