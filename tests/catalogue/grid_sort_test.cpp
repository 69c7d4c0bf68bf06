/*
 * Tests SortByValue and SortByText on grids built by table(). Row 0 is the heading, kept out of
 * the sorted range; column 0 holds names and column 3 values. The tests cover how values and
 * non-values are ordered, stability on thousands of rows, case-insensitive text order, how rows,
 * pictures and heights move, and that a malformed value throws while the grid stays untouched.
 */
#include "catalogue/grid_sort.h"

#include "catalogue/table_loader.h"
#include "core/error.h"
#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

// A table of name and value columns: row 0 the heading, then one chip a row.
StringGrid table(const std::vector<std::pair<std::string, std::string>>& chips) {
  StringGrid grid;
  // The heading row makes names() always begin with "0", which the expected strings rely on.
  std::vector<std::string> lines{"0\\1\\2\\3"};
  // Columns 1 and 2 hold the fixed texts "f" and "g". Values are stored in cp1251, so Cyrillic
  // units and "Нет" arrive as the real tables hold them.
  for (const auto& [name, value] : chips) lines.push_back(name + "\\f\\g\\" + utf8ToCp1251(value));
  FillTable(lines, grid, 4);
  return grid;
}

std::string names(const StringGrid& grid) {
  std::string text;
  for (int r = 0; r < grid.rowCount(); ++r) text += grid.textAt(0, r) + " ";
  return text;
}

TEST(GridSortTest, ValueSortPutsChipsWithoutValueFirstAndKeepsEqualValuesInOrder) {
  StringGrid grid = table({{"a", "12 В"}, {"b", "Нет"}, {"c", "2...6"}, {"d", "4"}, {"e", ""}, {"f", "0,5"}});
  SortByValue(1, grid.rowCount() - 1, grid, 3);
  // "Нет" and the empty value (b, e) lead in input order. The numbers follow: 0,5 before the range
  // 2...6, then 4, then "12 В".
  EXPECT_EQ(names(grid), "0 b e f c d a ");
}

TEST(GridSortTest, ValueSortIsStableBeyondAThousandRowsAndForHugeValues) {
  std::vector<std::pair<std::string, std::string>> chips;
  // Odd chips get 7 and even chips 30000000000, which is beyond 32-bit int range. That gives 1250
  // of each.
  for (int i = 0; i < 2500; ++i) chips.push_back({std::to_string(i), i % 2 ? "7" : "30000000000"});
  StringGrid grid = table(chips);
  SortByValue(1, grid.rowCount() - 1, grid, 3);
  for (int r = 1; r < 1250; ++r) {
    ASSERT_EQ(grid.textAt(3, r), "7");
    // Row r holds the r-th odd chip: row 1 holds chip 1, row 1249 holds chip 2497.
    ASSERT_EQ(std::stoi(grid.textAt(0, r)), 2 * r - 1) << r;
  }
  // The even chips follow in input order: row 1251 holds chip 0, row 2500 holds chip 2498.
  for (int r = 1251; r <= 2500; ++r) ASSERT_EQ(std::stoi(grid.textAt(0, r)), 2 * (r - 1251)) << r;
}

TEST(GridSortTest, ValuesThatAgreeToTwoDecimalsKeepTheirOrder) {
  StringGrid grid = table({{"a", "1.004"}, {"b", "1.001"}, {"c", "0.999"}});
  // 1.004, 1.001 and 0.999 count as equal here, so a, b, c keep their input order instead of
  // rising.
  SortByValue(1, 3, grid, 3);
  EXPECT_EQ(names(grid), "0 a b c ");
}

TEST(GridSortTest, SortingMovesWholeRowsWithTheirPicturesAndOnlyTheGivenRange) {
  StringGrid grid = table({{"a", "3"}, {"b", "2"}, {"c", "1"}, {"d", "0"}});
  auto picture = std::make_shared<const QImage>(1, 1, QImage::Format_RGB32);
  grid.setObject(1, 1, picture);
  grid.setRowHeight(1, 50);
  SortByValue(1, 3, grid, 3);
  // Rows 1 to 3 reverse. d in row 4 lies outside the range and stays, even though its value 0 is
  // the smallest.
  EXPECT_EQ(names(grid), "0 c b a d ");
  EXPECT_EQ(grid.object(1, 3), picture);
  EXPECT_EQ(grid.textAt(1, 3), "f");
  // Chip a left row 1, but that position keeps its height of 50.
  EXPECT_EQ(grid.rowHeight(1), 50);  // heights belong to the positions
}

TEST(GridSortTest, TheFirstThreeColumnsAndTextSortCompareTextsCaseInsensitively) {
  StringGrid grid = table({{"b", ""}, {"B", ""}, {"a10", ""}, {"A1", ""}, {utf8ToCp1251("я"), ""}, {"1", ""}});
  SortByValue(1, grid.rowCount() - 1, grid, 0);
  // "A1" sorts before "a10", and "b" before "B" by input order. "я" comes after the Latin names in
  // cp1251 order.
  EXPECT_EQ(names(grid), utf8ToCp1251("0 1 A1 a10 b B я "));
}

TEST(GridSortTest, TextSortIsStablePastAHundredThousandRows) {
  std::vector<std::pair<std::string, std::string>> chips;
  // Two thirds of the names are "x" and one third "X". All count as equal, so column 3 must stay
  // 0, 1, 2… down the grid.
  for (int i = 0; i < 100500; ++i) chips.push_back({i % 3 ? "x" : "X", std::to_string(i)});
  StringGrid grid = table(chips);
  SortByText(1, grid.rowCount() - 1, grid, 0);
  for (int r = 1; r < grid.rowCount(); ++r) ASSERT_EQ(grid.textAt(3, r), std::to_string(r - 1));
}

TEST(GridSortTest, ABrokenValueStopsTheSortAndLeavesTheRows) {
  StringGrid grid = table({{"a", "3"}, {"b", "1.2.3"}, {"c", "1"}});
  EXPECT_THROW(SortByValue(1, 3, grid, 3), EConvertError);
  EXPECT_EQ(names(grid), "0 a b c ");
}

}  // namespace
}  // namespace chipdex
