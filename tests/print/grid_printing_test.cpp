// Grid printing: words, column fitting with its passes, row heights, the
// grid lines in pixels, and a table placed on a page whole or not at all.

#include "core/text_encoding.h"
#include "print/grid_printing.h"
#include "print/page_files.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace chipdex::test {
namespace {

// Delimiters are spaces, CR and LF; a run of them counts as one break, and the position stops just
// past the word, so after "ab" it is 4. At the end the word is empty and the position equals the
// text size.
TEST(GridWords, NextWordSkipsRunsOfDelimiters) {
  const std::string_view text = "  ab\r\n cde  f";
  std::size_t position = 0;
  EXPECT_EQ(NextWord(text, position), "ab");
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(NextWord(text, position), "cde");
  EXPECT_EQ(NextWord(text, position), "f");
  EXPECT_EQ(NextWord(text, position), "");
  EXPECT_EQ(position, text.size());

  // WidestWord measures each word with the painter's current font; a text of delimiters alone
  // yields 0.
  PageCanvas canvas({100, 100}, 96);
  EXPECT_EQ(WidestWord(canvas.painter, " \r\n "), 0);
  EXPECT_EQ(WidestWord(canvas.painter, "ab WWWW c"), WidestWord(canvas.painter, "WWWW"));
  EXPECT_GT(WidestWord(canvas.painter, "WWWW"), WidestWord(canvas.painter, "ab"));
}

// One column-fitting case: per column the widest word (minWidths) and the whole text (maxWidths),
// the width offered, and the expected outcome.
struct WidthCase {
  const char* what;
  std::vector<int> minWidths;
  std::vector<int> maxWidths;
  int available;
  bool fits;
  std::vector<int> colWidths;  // empty when the table does not fit
  int totalWidth;
};

// Column fitting on given widest words and texts (frame = 3 per column).
TEST(GridColumns, CalcWidthSharesPinsAndFits) {
  // Each column costs its width plus a 3-pixel frame, with 1 more for the closing line. In the
  // second case (301 - 1) / 3 - 3 = 97 is the share; the 150 word exceeds it and is pinned, so the
  // rest is (300 - 153) / 2 - 3 = 70 each. In the first case the share is 197 and column one keeps
  // only its 50-pixel text, giving 50 + 3 + 197 + 3 + 1 = 254.
  const std::vector<WidthCase> cases{
      {"short names beside long texts", {20, 40}, {50, 500}, 401, true, {50, 197}, 254},
      {"a wide word is pinned, the others share the rest", {150, 10, 10}, {150, 300, 300}, 301, true,
       {150, 70, 70}, 300},
      {"exactly enough width", {30, 40}, {100, 100}, 77, true, {30, 40}, 77},
      {"a text as wide as its share", {5, 5}, {47, 10}, 101, true, {47, 10}, 64},
      {"too wide", {100, 100}, {100, 100}, 200, false, {}, 207},
  };
  PageCanvas canvas({10, 10}, 96);
  for (const WidthCase& c : cases) {
    const int columns = static_cast<int>(c.minWidths.size());
    // Columns and rows are counted from 1, so index 0 of the width vectors is left unused.
    TPrintGridData grid(canvas.painter, [](int, int) { return std::string(); }, 1, columns);
    for (int i = 0; i < columns; ++i) {
      grid.MinWidths[i + 1] = c.minWidths[i];
      grid.MaxWidths[i + 1] = c.maxWidths[i];
    }
    EXPECT_EQ(grid.CalcWidth(c.available), c.fits) << c.what;
    // TotalWidth is set even when the table does not fit: 100 + 3 + 100 + 3 + 1 = 207 exceeds 200.
    EXPECT_EQ(grid.TotalWidth, c.totalWidth) << c.what;
    if (!c.fits) continue;
    EXPECT_EQ(std::vector<int>(grid.ColWidths.begin() + 1, grid.ColWidths.end()), c.colWidths) << c.what;
  }
}

TEST(GridColumns, MeasuredTableWrapsLongTextsButNeverAWord) {
  PageCanvas canvas({300, 300}, 96);
  const std::vector<std::vector<std::string>> cells{
      {"TDA8362", "Декодер PAL/NTSC с регулировкой яркости и контраста для цветных телевизоров"},
      {"KA2101", "Декодер"}};
  // Cell texts are given in CP1251, so the UTF-8 sources are converted.
  TPrintGridData grid(canvas.painter, [&](int col, int row) { return utf8ToCp1251(cells[row][col]); }, 2, 2);
  // Both width measurements must run before CalcWidth, which reads MinWidths and MaxWidths.
  grid.GetMinStrsWidth();
  grid.GetMaxStrsWidth();
  ASSERT_TRUE(grid.CalcWidth(301));
  EXPECT_EQ(grid.ColWidths[1], TextWidth(canvas.painter, "TDA8362"));  // its whole text, narrower than the share
  EXPECT_EQ(grid.ColWidths[1] + 3 + grid.ColWidths[2] + 3 + 1, grid.TotalWidth);
  // The share is (301 - 1) / 2 - 3 = 147.
  EXPECT_EQ(grid.ColWidths[2], 150 - 3);  // the full share: its text wraps
  EXPECT_GE(grid.ColWidths[2], grid.MinWidths[2]);
  // CalcHeight wraps each cell to the column widths fixed by CalcWidth.
  grid.CalcHeight();
  const int line = LineTextHeight(canvas.painter);
  EXPECT_EQ(grid.RowHeights[2], line);
  EXPECT_GE(grid.RowHeights[1], 3 * line);
  // Each row adds a 3-pixel frame, and 1 more closes the table.
  EXPECT_EQ(grid.TotalHeight, grid.RowHeights[1] + grid.RowHeights[2] + 2 * 3 + 1);
}

int blackPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == Qt::black;
  return count;
}

// From origin (2, 3) the vertical lines fall at 2, 2 + 10 + 3 = 15 and 15 + 20 + 3 = 38. The
// horizontal lines fall at 3, 3 + 5 + 3 = 11 and 11 + 7 + 3 = 21.
TEST(GridLines, PaintGridDrawsEveryLineWithoutItsEndPoint) {
  PageCanvas canvas({60, 40}, 96);
  TPrintGridData grid(canvas.painter, [](int, int) { return std::string(); }, 2, 2);
  grid.ColWidths = {0, 10, 20};
  grid.RowHeights = {0, 5, 7};
  grid.PaintGrid(QPoint(2, 3), 1, 2);
  canvas.painter.end();
  const QImage& image = canvas.image;
  // Vertical lines at x 2, 15, 38 from y 3 to 21; horizontal at y 3, 11, 21 from x 2 to 38.
  for (int x : {2, 15, 38}) {
    EXPECT_EQ(QColor(image.pixel(x, 3)), Qt::black) << x;
    EXPECT_EQ(QColor(image.pixel(x, 21)), Qt::black) << x;
    EXPECT_EQ(QColor(image.pixel(x, 22)), Qt::white) << x;
  }
  for (int y : {3, 11, 21}) {
    EXPECT_EQ(QColor(image.pixel(38, y)), Qt::black) << y;
    EXPECT_EQ(QColor(image.pixel(39, y)), Qt::white) << y;
  }
  EXPECT_EQ(QColor(image.pixel(16, 12)), Qt::white);
  // Vertical lines span 19 pixels and horizontal ones 37; each of the 9 crossings is counted
  // twice.
  EXPECT_EQ(blackPixels(image), 3 * 19 + 3 * 37 - 9);
}

TEST(GridLines, ATableWithoutRowsIsOneLineHigh) {
  PageCanvas canvas({40, 10}, 96);
  // A throwing cell function shows that no cell is read when there are no rows.
  TPrintGridData grid(canvas.painter, [](int, int) -> std::string { throw std::logic_error("no cells"); }, 0, 3);
  grid.GetMinStrsWidth();
  grid.GetMaxStrsWidth();
  ASSERT_TRUE(grid.CalcWidth(31));
  grid.CalcHeight();
  EXPECT_EQ(grid.TotalHeight, 1);
  // Three columns of frame alone: 3 × 3 + 1 = 10.
  EXPECT_EQ(grid.TotalWidth, 10);  // no text: every column its frame alone
  grid.PaintGrid(QPoint(1, 1), 1, 0);
  canvas.painter.end();
  // One horizontal line; the four vertical lines are one pixel long on it.
  EXPECT_EQ(blackPixels(canvas.image), 10);
  for (int x = 1; x <= 10; ++x) EXPECT_EQ(QColor(canvas.image.pixel(x, 1)), Qt::black) << x;
}

class TableObjectTest : public ::testing::Test {
 protected:
  CatalogueFixture data_{pictureMembers({})};
};

TEST_F(TableObjectTest, ATableIsPlacedWholeAndCentredOrNotAtAll) {
  PageCanvas canvas({300, 200}, 96);
  TPPages pages(data_.container(), canvas.painter, {96, 96});
  const auto table = [&](int rows, const std::string& text) -> TPrLargeText& {
    auto& object = pages.Create<TPrLargeText>();
    object.RowCount = rows;
    object.ColCount = 2;
    object.SideMargin = 10;
    object.FontSize = 10;
    object.CellText = [text](int col, int) { return col == 0 ? std::string("U") : text; };
    return object;
  };
  TPrLargeText& fits = table(2, "5 V");
  ASSERT_TRUE(pages.AddObject(fits));
  // A placed table takes its size from its grid's totals.
  EXPECT_EQ(fits.Width, fits.pg->TotalWidth);
  EXPECT_EQ(fits.Height, fits.pg->TotalHeight);

  EXPECT_FALSE(pages.AddObject(table(1, std::string(60, 'W')))) << "wider than the page less its margins";
  EXPECT_FALSE(pages.AddObject(table(40, "5 V"))) << "taller than an empty page";
  EXPECT_EQ(pages.PageCount(), 2);

  // The painter must end before DrawPagePicture draws the page into the same image.
  canvas.painter.end();
  DrawPagePicture(pages, 0, canvas.image);
  // The table is centred across the 300-pixel page, and its top sits at y 10.
  const int left = (300 - fits.Width) / 2;
  EXPECT_EQ(QColor(canvas.image.pixel(left, 10)), Qt::black);
  EXPECT_EQ(QColor(canvas.image.pixel(left - 1, 10)), Qt::white);
  EXPECT_EQ(QColor(canvas.image.pixel(left + fits.Width - 1, 10 + fits.Height - 1)), Qt::black);
}

}  // namespace
}  // namespace chipdex::test
