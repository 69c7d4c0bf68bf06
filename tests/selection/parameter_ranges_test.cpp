/*
 * Each test builds a category table from UTF-8 rows through FillTable, computes the ranges grid
 * with ComputeRanges, then narrows it with group ranges, sliders, presets or a search. In the
 * ranges grid, P is row 3, Q is row 4 and row 2 is unused. Each row's four cells read as span
 * start, lower bound, upper bound and span end, as the expected values show. SearchTable moves the
 * matching chips to the top of the table and returns where the matches end and which column to
 * focus.
 */
#include "selection/parameter_ranges.h"

#include "catalogue/table_loader.h"
#include "core/error.h"
#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

// Name, firm, functions, two parameters P and Q, pictures, notes.
StringGrid table(const std::vector<std::string>& utf8Rows) {
  // The heading row gives columns 0 to 6, and the rows go to CP1251 as a table file would hold
  // them.
  std::vector<std::string> lines{"0\\1\\2\\3\\4\\5\\6"};
  for (const std::string& row : utf8Rows) lines.push_back(utf8ToCp1251(row));
  StringGrid grid;
  FillTable(lines, grid, 7);
  return grid;
}

const std::vector<std::string> kParameters{"P", "Q"};

// The names of the first rows after the heading.
std::vector<std::string> firstNames(const StringGrid& grid, int count) {
  std::vector<std::string> result;
  for (int r = 1; r <= count; ++r) result.push_back(grid.textAt(0, r));
  return result;
}

// The span of P is 0.5 to 12. "2...5" and "0,5 - 1" count as ranges, "12 В" counts as 12, and
// "Нет" is skipped. Q has no usable value, so its row stays empty. The nine-row grid is rebuilt to
// five rows, and the stale cell is gone.
TEST(ParameterRangesTest, RangesSpanAllValuesOfEachParameter) {
  const StringGrid stb = table({"a\\f\\g\\2...5\\Нет", "b\\f\\g\\12 В\\", "c\\f\\g\\Нет\\-", "d\\f\\g\\0,5 - 1\\"});
  StringGrid ranges(4, 9);
  ranges.setCell(0, 8, "stale");
  ComputeRanges(stb, ranges);
  ASSERT_EQ(ranges.rowCount(), 5);
  EXPECT_EQ(ranges.rowCells(2), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(ranges.rowCells(3), (std::vector<std::string>{"0.5", "0.5", "12", "12"}));
  EXPECT_EQ(ranges.rowCells(4), (std::vector<std::string>{"", "", "", ""}));  // no chip has a value
}

// With values of 2000000 and 3500000, the span starts at the smaller value, 2000000.
TEST(ParameterRangesTest, ValuesAboveAMillionGiveTheirOwnMinimum) {
  const StringGrid stb = table({"a\\f\\g\\2000000\\", "b\\f\\g\\3500000\\"});
  StringGrid ranges;
  ComputeRanges(stb, ranges);
  EXPECT_EQ(ranges.rowCells(3), (std::vector<std::string>{"2000000", "2000000", "3500000", "3500000"}));
}

// Five columns leave no parameter column. The ranges still get three rows, and SelectRows gives
// the row count, 2.
TEST(ParameterRangesTest, TablesWithoutParametersGetNoRanges) {
  StringGrid stb;
  FillTable({"0\\1\\2\\3\\4", "a\\f\\g\\p\\n"}, stb, 5);
  StringGrid ranges;
  ComputeRanges(stb, ranges);
  EXPECT_EQ(ranges.rowCount(), 3);
  EXPECT_EQ(SelectRows(stb, ranges), 2);
}

// The span is 0 to 100. For "40", 10 below and 20 above give 36 and 48. For "100", the upper 105
// is clamped to 100. For "2...4", 50% gives 1 and 6. The lower-case "p" still finds P's row.
TEST(ParameterRangesTest, GroupRangesLieAroundTheCurrentChipsValueWithinTheSpan) {
  struct Case {
    const char* chip;
    int below, above;
    std::vector<std::string> expected;  // the range row of P
  } cases[] = {
      {"100", 5, 5, {"", "95", "100", "100"}},   // upper 105 clamped to the maximum
      {"40", 10, 20, {"", "36", "48", "100"}},
      {"", 5, 5, {"", "", "100", "100"}},         // no value: the whole span
      {"0", 50, 200, {"", "", "1", "100"}},       // 0 widened by 1% of the span
      {"2...4", 50, 50, {"", "1", "6", "100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    StringGrid stb = table({"a\\f\\g\\0\\", "b\\f\\g\\100\\", std::string("chip\\f\\g\\") + c.chip + "\\"});
    StringGrid ranges;
    ComputeRanges(stb, ranges);
    stb.setRow(3);
    ApplyGroupRange(stb, ranges, kParameters, "p", c.below, c.above);
    EXPECT_EQ(ranges.rowCells(3), c.expected);
  }
}

// ParameterRow sends an unknown name to row 2, so P's row 3 stays as it was.
TEST(ParameterRangesTest, AnUnlistedParameterTouchesOnlyTheUnusedRow) {
  StringGrid stb = table({"a\\f\\g\\10\\20"});
  StringGrid ranges;
  ComputeRanges(stb, ranges);
  stb.setRow(1);
  EXPECT_EQ(ParameterRow(kParameters, "Z"), 2);
  const std::vector<std::string> before3 = ranges.rowCells(3);
  ApplyGroupRange(stb, ranges, kParameters, "Z", 5, 5);
  EXPECT_EQ(ranges.rowCells(3), before3);
}

// In a span of 10 to 20, 12.5 is 25% and 17 is 70%. In a span of 0 to 200, sliders at 10% and 55%
// give 20 and 110.
TEST(ParameterRangesTest, SlidersShowAndSetTheRangeAsPercentOfTheSpan) {
  StringGrid ranges(4, 5);
  ranges.setRowCells(3, {"10", "12.5", "17", "20"});
  const SliderView shown = ShowParameter(ranges, kParameters, "P");
  EXPECT_TRUE(shown.hasSpan);
  EXPECT_EQ(shown.lower, 25);
  EXPECT_EQ(shown.upper, 70);
  EXPECT_EQ(shown.lowerText, "12.5");
  EXPECT_EQ(shown.upperText, "17");

  ranges.setRowCells(3, {"0", "0.5", "", "200"});
  EXPECT_EQ(ShowParameter(ranges, kParameters, "P").lower, 0);  // 0.25 rounds down
  ranges.setRowCells(3, {"0", "1", "", "200"});
  EXPECT_EQ(ShowParameter(ranges, kParameters, "P").lower, 1);  // 0.5 rounds away from zero

  const SliderView applied = ApplySliders(ranges, kParameters, "P", 10, 55);
  EXPECT_EQ(applied.lowerText, "20");
  EXPECT_EQ(applied.upperText, "110");
  EXPECT_EQ(ranges.rowCells(3), (std::vector<std::string>{"0", "20", "110", "200"}));
}

// An empty row shows the sliders at 0 and 100. A lower bound of 5 in a span starting at 10 would
// be -50%, so an EListError is thrown.
TEST(ParameterRangesTest, AnEmptySpanLeavesTheSlidersAtTheEnds) {
  StringGrid ranges(4, 5);
  ranges.setRowCells(4, {"", "", "", ""});
  const SliderView view = ShowParameter(ranges, kParameters, "Q");
  EXPECT_FALSE(view.hasSpan);
  EXPECT_EQ(view.lower, 0);
  EXPECT_EQ(view.upper, 100);
  ranges.setRowCells(3, {"10", "5", "20", "20"});
  try {
    ShowParameter(ranges, kParameters, "P");
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Scrollbar property out of range");
  }
}

// P from 4 to 10 overlaps b, d and e; a, c and f fall outside. The matches fill rows 1 to 3, so
// the boundary is 4. The focus is P's column, and Q, which isn't taking part, is reset to its full
// span.
TEST(ParameterRangesTest, TheSearchMovesChipsMatchingEveryNarrowedRangeToTheTop) {
  StringGrid stb = table({"a\\f\\g\\1\\7", "b\\f\\g\\2...5\\1", "c\\f\\g\\Нет\\5", "d\\f\\g\\6\\5", "e\\f\\g\\10\\5",
                          "f\\f\\g\\12\\5"});
  StringGrid ranges;
  ComputeRanges(stb, ranges);
  ranges.setRowCells(3, {"1", "4", "10", "12"});  // overlaps: b (2...5), d, e
  ranges.setRowCells(4, {"1", "1", "5", "7"});     // Q narrowed but not taking part: reset
  SearchResult result = SearchTable(stb, ranges, kParameters, {"p"});
  EXPECT_EQ(result.matchBoundary, 4);
  EXPECT_EQ(result.focusColumn, 3);
  EXPECT_EQ(firstNames(stb, 3),
            (std::vector<std::string>{"b", "d", "e"}));
  EXPECT_EQ(ranges.rowCells(4), (std::vector<std::string>{"1", "1", "7", "7"}));

  // With Q taking part too, only the chips in both ranges stay; the second
  // search starts from the reordered table and finds the same set again.
  ranges.setRowCells(4, {"1", "5", "5", "7"});
  result = SearchTable(stb, ranges, kParameters, {"P", "Q"});
  EXPECT_EQ(result.matchBoundary, 3);
  EXPECT_EQ(result.focusColumn, 4);
  EXPECT_EQ(firstNames(stb, 2),
            (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ(SearchTable(stb, ranges, kParameters, {"P", "Q"}).matchBoundary, 3);
  EXPECT_EQ(firstNames(stb, 2),
            (std::vector<std::string>{"d", "e"}));

  // Nothing taking part: every range reset, the row count, focus column 3.
  result = SearchTable(stb, ranges, kParameters, {});
  EXPECT_EQ(result.matchBoundary, stb.rowCount());
  EXPECT_EQ(result.focusColumn, 3);
}

// Row 2 (b) is current, so with kDefaultPercent the value 20 gets 19 to 20 and 200 gets 190 to
// 200, each upper bound clamped to the span end.
TEST(ParameterRangesTest, PresetsGiveEveryParameterItsGroupRange) {
  StringGrid stb = table({"a\\f\\g\\10\\100", "b\\f\\g\\20\\200"});
  StringGrid ranges;
  ComputeRanges(stb, ranges);
  stb.setRow(2);
  PresetRanges(stb, ranges, kParameters, kDefaultPercent, kDefaultPercent);
  EXPECT_EQ(ranges.rowCells(3), (std::vector<std::string>{"10", "19", "20", "20"}));
  EXPECT_EQ(ranges.rowCells(4), (std::vector<std::string>{"100", "190", "200", "200"}));
}

// R and S are ignored. The grid stays five rows, and the search over P and S focuses P's column.
// Only b (20) lies in 19 to 20, so the boundary is 2.
TEST(ParameterRangesTest, NamesPastTheTablesParametersAreLeftOut) {
  // A print list longer than the table: R and S have no column of their own.
  StringGrid stb = table({"a\\f\\g\\10\\100", "b\\f\\g\\20\\200"});
  StringGrid ranges;
  ComputeRanges(stb, ranges);
  stb.setRow(2);
  const std::vector<std::string> longList{"P", "Q", "R", "S"};
  PresetRanges(stb, ranges, longList, kDefaultPercent, kDefaultPercent);
  EXPECT_EQ(ranges.rowCount(), 5);
  EXPECT_EQ(ranges.rowCells(4), (std::vector<std::string>{"100", "190", "200", "200"}));

  const SearchResult result = SearchTable(stb, ranges, longList, {"P", "S"});
  EXPECT_EQ(result.focusColumn, 3);  // not the notes column that S's place would give
  EXPECT_EQ(result.matchBoundary, 2);
}

}  // namespace
}  // namespace chipdex
