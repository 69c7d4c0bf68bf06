/*
 * Tests the table loaders. FillTable splits lines at backslashes into a fixed number of columns,
 * and FillTableFromText must agree with SplitLines followed by FillTable. FillTableByFirstLine
 * takes the column count from the first line, oversized tables throw EInvalidFileFormat, and
 * LoadTable reads a member through a container. A load replaces the grid's rows and pictures, and
 * a failed load leaves the grid as it was.
 */
#include "catalogue/table_loader.h"

#include "core/error.h"
#include "support/container_fixture.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

std::vector<std::string> rowOf(const StringGrid& grid, int row) { return grid.rowCells(row); }

TEST(TableLoaderTest, LinesSplitAtBackslashesIntoTheGivenColumns) {
  StringGrid grid;
  // Extra fields are dropped, short lines are padded with empty cells, and an empty line still
  // makes a row; the result is the line count, 4.
  const int lines = FillTable({"a\\b\\c", "short", "", "x\\y\\z\\extra\\more"}, grid, 3);
  EXPECT_EQ(lines, 4);
  ASSERT_EQ(grid.colCount(), 3);
  ASSERT_EQ(grid.rowCount(), 4);
  EXPECT_EQ(rowOf(grid, 0), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(rowOf(grid, 1), (std::vector<std::string>{"short", "", ""}));
  EXPECT_EQ(rowOf(grid, 2), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(rowOf(grid, 3), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(TableLoaderTest, AWholeTextSplitsIntoLinesAsLoadStringsSplitsIt) {
  const std::string texts[] = {
      "a\\b\r\nc\\d\r\n",  // CR LF
      "a\\b\nc\\d",        // LF, no end after the last line
      "a\\b\rc\\d\r",       // lone CR
      "a\\b\r\n\nc\\d",   // an empty line
      std::string("a\\b\nc\\d\0ignored\\x\n", 18),  // a zero byte ends the text
      "",
      "\\\\\n\\b\\c\\d\\e",  // empty fields, more fields than columns
  };
  for (const std::string& text : texts) {
    std::vector<std::string> lines;
    SplitLines(text, lines);
    StringGrid byLines;
    StringGrid byText;
    const int expected = FillTable(lines, byLines, 3);
    // FillTableFromText must return the same count and fill the same rows as the two-step path.
    EXPECT_EQ(FillTableFromText(text, byText, 3), expected);
    ASSERT_EQ(byText.rowCount(), byLines.rowCount());
    for (int r = 0; r < byLines.rowCount(); ++r) EXPECT_EQ(rowOf(byText, r), rowOf(byLines, r)) << r;
  }
  StringGrid grid;
  // The third field of the first line is dropped because the grid has only 2 columns.
  FillTableFromText("TDA8362\\Philips\\x\r\nKA2101\\Samsung\r\n", grid, 2);
  EXPECT_EQ(rowOf(grid, 1), (std::vector<std::string>{"KA2101", "Samsung"}));
}

TEST(TableLoaderTest, ALoadReplacesThePreviousTableWithItsPictures) {
  StringGrid grid;
  FillTable({"old\\old", "old\\old"}, grid, 2);
  grid.setObject(1, 0, std::make_shared<const QImage>(1, 1, QImage::Format_RGB32));
  FillTable({"new"}, grid, 2);
  ASSERT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(rowOf(grid, 0), (std::vector<std::string>{"new", ""}));
  EXPECT_EQ(grid.object(1, 0), nullptr);
}

TEST(TableLoaderTest, PriceListsTakeTheirColumnCountFromTheFirstLine) {
  StringGrid grid;
  // The trailing backslash ends the last field rather than starting a fourth, so "a\b\c\" yields 3
  // columns, also returned. Longer lines are cut to 3.
  EXPECT_EQ(FillTableByFirstLine({"a\\b\\c\\", "d\\e", "f\\g\\h\\i\\"}, grid), 3);
  ASSERT_EQ(grid.colCount(), 3);
  EXPECT_EQ(rowOf(grid, 0), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(rowOf(grid, 1), (std::vector<std::string>{"d", "e", ""}));
  EXPECT_EQ(rowOf(grid, 2), (std::vector<std::string>{"f", "g", "h"}));
}

TEST(TableLoaderTest, AnEmptyPriceListFailsAndKeepsTheGrid) {
  StringGrid grid;
  FillTable({"kept"}, grid, 1);
  try {
    // An empty list throws EListError before the grid is touched, so "kept" survives.
    FillTableByFirstLine({}, grid);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds");
  }
  EXPECT_EQ(grid.textAt(0, 0), "kept");
}

TEST(TableLoaderTest, AHugeTableIsRefused) {
  StringGrid grid;
  const std::vector<std::string> lines(1000, "");
  // 1000 rows by 10000 columns is refused. So is a first line of 100000 backslashes, which implies
  // that many columns. Neither leaves rows behind.
  EXPECT_THROW(FillTable(lines, grid, 10000), EInvalidFileFormat);
  std::vector<std::string> wide(100);
  wide[0] = std::string(100000, '\\');
  EXPECT_THROW(FillTableByFirstLine(wide, grid), EInvalidFileFormat);
  EXPECT_EQ(grid.rowCount(), 0);
}

TEST(TableLoaderTest, MembersAreReadThroughTheContainer) {
  test::TempDir dir;
  test::writeContainer(dir.file(QStringLiteral("data.dat")), {{QStringLiteral("t.txt"), "1\\2\r\n3\\4\r\n"}}, "");
  auto container = TCommonStream::OpenContainer(dir.file(QStringLiteral("data.dat")), "");
  container->FromContainer = true;
  StringGrid grid;
  // The path's file name T.TXT finds the member t.txt, and its 2 lines are loaded.
  EXPECT_EQ(LoadTable(*container, dir.file(QStringLiteral("T.TXT")), grid, 2), 2);
  EXPECT_EQ(grid.textAt(1, 1), "4");
  try {
    LoadTable(*container, dir.file(QStringLiteral("missing.txt")), grid, 2);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Файл missing.txt не существует");
  }
  // The missing member's message names only the file, and the grid still holds the previous load.
  EXPECT_EQ(grid.textAt(1, 1), "4");
}

}  // namespace
}  // namespace chipdex
