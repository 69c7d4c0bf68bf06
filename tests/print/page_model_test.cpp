// The page model: measures, placement a gap apart, page breaks, picture
// scaling at its boundaries, text blocks, and the drawn pixels at 96 and 600 dpi.

#include "print/page_files.h"
#include "print/page_model.h"
#include "print/print_canvas.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace chipdex::test {
namespace {

TEST(PrintMeasures, TenthOfInchDefaultPageAndPrintSize) {
  for (const auto& [dpi, gap] : std::vector<std::pair<int, int>>{{96, 10}, {300, 30}, {600, 60}, {125, 13}})
    EXPECT_EQ(TenthOfInch(dpi), gap) << dpi;
  EXPECT_EQ(DefaultPageSize(), QSize(768, 1026));
  EXPECT_EQ(PrintSize(QSize(100, 50), {600, 600}), QSize(625, 312));
  EXPECT_EQ(PrintSize(QSize(100, 50), {96, 192}), QSize(200, 50));
}

TEST(PrintMeasures, FitScaleAndFitRect) {
  EXPECT_EQ(FitScale(QSizeF(100, 50), QSizeF(100, 50)), 0);
  EXPECT_EQ(FitScale(QSizeF(10, 10), QSizeF(100, 50)), 0);
  EXPECT_DOUBLE_EQ(FitScale(QSizeF(200, 50), QSizeF(100, 100)), 0.5);
  EXPECT_DOUBLE_EQ(FitScale(QSizeF(50, 400), QSizeF(200, 280)), 0.7);
  EXPECT_EQ(FitScale(QSizeF(0, 10), QSizeF(100, 100)), 0);
  EXPECT_EQ(FitRect(QSize(200, 100), QRect(10, 20, 100, 100)), QRect(10, 45, 100, 50));
}

// A 200 x 300 page at 96 dpi: the free area runs from 10 to 290.
class PageModelTest : public ::testing::Test {
 protected:
  PageModelTest()
      : data_(pictureMembers({{QStringLiteral("a.bmp"), {100, 50}},
                              {QStringLiteral("full.bmp"), {100, 280}},
                              {QStringLiteral("tall.bmp"), {50, 400}},
                              {QStringLiteral("w200.bmp"), {200, 20}},
                              {QStringLiteral("w201.bmp"), {201, 20}},
                              {QStringLiteral("w192.bmp"), {192, 20}},
                              {QStringLiteral("w193.bmp"), {193, 20}}})) {}

  TPPages pages(PageCanvas& canvas, int dpi = 96) { return TPPages(data_.container(), canvas.painter, {dpi, dpi}); }

  TPrBitmap& picture(TPPages& list, const char* name, bool forced = false) {
    auto& bitmap = list.Create<TPrBitmap>();
    bitmap.PictureName = data_.dir().file(QString::fromLatin1(name));
    bitmap.Forced = forced;
    return bitmap;
  }

  static QPoint at(const TPPages& list, int page, int placement) { return list.Page(page).at(placement).Position; }

  CatalogueFixture data_;
  PageCanvas canvas_{{200, 300}, 96};
};

TEST_F(PageModelTest, ObjectsStackAGapApartCentredAcrossThePage) {
  TPPages list = pages(canvas_);
  EXPECT_EQ(list.PageRect, (PrintRect{0, 0, 200, 300}));
  EXPECT_EQ(list.Gap, 10);
  ASSERT_TRUE(list.AddObject(picture(list, "a.bmp")));
  ASSERT_TRUE(list.AddObject(picture(list, "a.bmp")));
  EXPECT_EQ(at(list, 0, 0), QPoint(50, 10));
  EXPECT_EQ(at(list, 0, 1), QPoint(50, 70));
  EXPECT_EQ(list.FreeRect, (PrintRect{0, 130, 200, 290}));
}

TEST_F(PageModelTest, AnObjectTooTallForTheRestGoesToANewPage) {
  TPPages list = pages(canvas_);
  ASSERT_TRUE(list.AddObject(picture(list, "a.bmp")));
  TPrBitmap& full = picture(list, "full.bmp");
  ASSERT_TRUE(list.AddObject(full));
  ASSERT_EQ(list.PageCount(), 3);  // the break after it leaves an empty last page
  EXPECT_EQ(list.Page(1).at(0).PO, &full);
  EXPECT_EQ(at(list, 1, 0), QPoint(50, 10));
  EXPECT_FALSE(full.Forced);
  EXPECT_TRUE(list.Page(2).empty());
}

TEST_F(PageModelTest, PictureWiderThanTheFreeAreaShrinksToItsWidthAndNoWider) {
  PageCanvas fine({1200, 1800}, 600);
  const std::vector<std::tuple<PageCanvas*, int, const char*, int, int>> cases{
      {&canvas_, 96, "w200.bmp", 200, 96},  // exactly as wide: not scaled
      {&canvas_, 96, "w201.bmp", 198, 95},  // a pixel wider: scaled, never past the area
      {&fine, 600, "w192.bmp", 1200, 600},
      {&fine, 600, "w193.bmp", 1200, 597},
  };
  for (const auto& [canvas, dpi, name, width, resolution] : cases) {
    TPPages list = pages(*canvas, dpi);
    TPrBitmap& bitmap = picture(list, name);
    ASSERT_TRUE(list.AddObject(bitmap)) << name;
    EXPECT_EQ(bitmap.Width, width) << name;
    EXPECT_EQ(bitmap.Resolution.horizontal, resolution) << name;
    EXPECT_LE(bitmap.Width, list.PageRect.width());
  }
}

TEST_F(PageModelTest, OnAnEmptyPageATallPictureShrinksByTheHeightRatio) {
  TPPages list = pages(canvas_);
  TPrBitmap& tall = picture(list, "tall.bmp");
  ASSERT_TRUE(list.AddObject(tall));
  EXPECT_TRUE(tall.Forced);
  EXPECT_EQ(list.PageCount(), 1);
  // k = 280 / 400 = 0.7 of 96 dpi, rounded down to 67 dpi so that it fits.
  EXPECT_EQ(tall.Resolution, (PrintResolution{67, 67}));
  EXPECT_EQ(QSize(tall.Width, tall.Height), QSize(34, 279));
  EXPECT_EQ(at(list, 0, 0), QPoint(83, 10));
}

TEST_F(PageModelTest, APresetForcedPictureStaysOnTheCurrentPage) {
  TPPages list = pages(canvas_);
  ASSERT_TRUE(list.AddObject(picture(list, "a.bmp")));
  TPrBitmap& tall = picture(list, "tall.bmp", true);
  ASSERT_TRUE(list.AddObject(tall));
  EXPECT_EQ(at(list, 0, 1).y(), 70);
  EXPECT_LE(tall.Height, 220);
  EXPECT_GE(tall.Height, 215);
  // No room is left on the page, and a forced object never moves.
  EXPECT_FALSE(list.AddObject(picture(list, "a.bmp", true)));
  EXPECT_EQ(list.PageCount(), 1);

  // Smaller than the free area in both directions: natural size even forced.
  TPPages other = pages(canvas_);
  TPrBitmap& small = picture(other, "a.bmp", true);
  ASSERT_TRUE(other.AddObject(small));
  EXPECT_EQ(QSize(small.Width, small.Height), QSize(100, 50));
}

TEST_F(PageModelTest, AMissingPicturePrintsAsTheOnePointPlaceholder) {
  TPPages list = pages(canvas_);
  TPrBitmap& missing = picture(list, "nothing.bmp");
  ASSERT_TRUE(list.AddObject(missing));
  EXPECT_EQ(missing.BFN.size(), QSize(1, 1));
  EXPECT_EQ(missing.Width, 1);
  EXPECT_FALSE(data_.container().UseDotPlaceholder);
}

TEST_F(PageModelTest, TextBlocks) {
  TPPages list = pages(canvas_);
  auto& line = list.Create<TPrCenterText>();
  line.Text = "Wg";
  line.FontSize = -15;
  ASSERT_TRUE(list.AddObject(line));
  EXPECT_EQ(line.DrawFormat, TextFlow::SingleLineCentered);
  EXPECT_EQ(line.Width, 200);
  EXPECT_GT(line.Height, 10);
  EXPECT_EQ(at(list, 0, 0), QPoint(0, 10));

  auto& lines = list.Create<TPrCenterText>();
  lines.Text = "one\r\ntwo";
  lines.FontSize = -15;
  ASSERT_TRUE(list.AddObject(lines));
  EXPECT_EQ(lines.DrawFormat, TextFlow::Wrapped);
  EXPECT_GE(lines.Height, 2 * line.Height - 2);

  // A text block always fits when first placed, even past the page bottom;
  // the break after it starts the next page.
  auto& longText = list.Create<TPrCenterText>();
  for (int i = 0; i < 40; ++i) longText.Text += "line\r\n";
  longText.FontSize = -15;
  ASSERT_TRUE(list.AddObject(longText));
  EXPECT_GT(longText.Height, 300);
  EXPECT_EQ(list.PageCount(), 2);

  // Forced, it fits only where one line fits above the page bottom.
  auto& forced = list.Create<TPrCenterText>();
  forced.Text = "x";
  forced.LineHeight = 300;
  forced.Forced = true;
  EXPECT_FALSE(list.AddObject(forced));
}

// The rows of the picture that hold ink (anything not white).
std::vector<int> inkedRows(const QImage& image) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)) != Qt::white) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// A left-aligned block as wide as its widest line, that line wider than the
// page (a long line of words, a word longer than the page): it is narrowed to
// the page and wraps, and all of it is drawn inside its box.
TEST_F(PageModelTest, ALeftAlignedBlockWiderThanThePageWrapsWithinIt) {
  for (const char* text : {"one two three four five six seven eight nine ten eleven twelve\r\nend",
                           "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\r\nend"}) {
    PageCanvas canvas({200, 300}, 96);
    TPPages list = pages(canvas);
    auto& block = list.Create<TPrCenterText>();
    block.Alignment = TPrCenterText::TAlignment::Left;
    block.Text = text;
    block.FontSize = -10;
    SetFontSize(canvas.painter, block.FontSize);
    block.BoxWidth = TextWidth(canvas.painter, text);
    const int line = LineTextHeight(canvas.painter);
    ASSERT_GT(block.BoxWidth, 200);
    ASSERT_TRUE(list.AddObject(block));
    EXPECT_EQ(block.Width, 200) << text;
    EXPECT_EQ(at(list, 0, 0), QPoint(0, 10)) << text;
    EXPECT_GT(block.Height, 2 * line) << text;
    canvas.painter.end();
    DrawPagePicture(list, 0, canvas.image);
    const std::vector<int> rows = inkedRows(canvas.image);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 10) << text;
    EXPECT_LT(rows.back(), 10 + block.Height) << text;
    EXPECT_GE(rows.back(), 10 + block.Height - line) << text;  // the last line, "end", is drawn
  }
}

TEST_F(PageModelTest, PagesDrawTheSameLayoutAt96And600Dpi) {
  const auto colorAt = [](const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); };
  TPPages coarse = pages(canvas_);
  ASSERT_TRUE(coarse.AddObject(picture(coarse, "a.bmp")));
  canvas_.painter.end();
  DrawPagePicture(coarse, 0, canvas_.image);
  EXPECT_EQ(colorAt(canvas_.image, 50, 10), QColor(Qt::blue));
  EXPECT_EQ(colorAt(canvas_.image, 149, 59), QColor(Qt::blue));
  EXPECT_EQ(colorAt(canvas_.image, 49, 10), QColor(Qt::white));
  EXPECT_EQ(colorAt(canvas_.image, 150, 59), QColor(Qt::white));
  EXPECT_EQ(colorAt(canvas_.image, 50, 60), QColor(Qt::white));

  // The same page 6.25 times finer: 1250 x 1875 pixels, gap 60.
  PageCanvas fine({1250, 1875}, 600);
  TPPages detailed = pages(fine, 600);
  ASSERT_TRUE(detailed.AddObject(picture(detailed, "a.bmp")));
  fine.painter.end();
  DrawPagePicture(detailed, 0, fine.image);
  EXPECT_EQ(at(detailed, 0, 0), QPoint(312, 60));
  EXPECT_EQ(colorAt(fine.image, 312, 60), QColor(Qt::blue));
  EXPECT_EQ(colorAt(fine.image, 312 + 624, 60 + 311), QColor(Qt::blue));
  EXPECT_EQ(colorAt(fine.image, 312 + 625, 60), QColor(Qt::white));
  EXPECT_EQ(colorAt(fine.image, 312, 60 + 312), QColor(Qt::white));
}

}  // namespace
}  // namespace chipdex::test
