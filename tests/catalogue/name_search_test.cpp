#include "catalogue/name_search.h"

#include "catalogue/table_loader.h"
#include "core/error.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

StringGrid listOf(const std::vector<std::string>& names) {
  StringGrid grid;
  FillTable(names, grid, 6);
  return grid;
}

const std::vector<std::string> kChips{"AN5521", "BA7604", "KA2101", "LA7910", "TA8659", "TA8680",
                                      "TDA2003", "TDA2005", "TDA8362", "TDA8366", "UPC1420"};

TEST(NameSearchTest, FindByNameChoosesTheRowTheBisectionAndPrefixRuleGive) {
  struct Case {
    const char* name;
    int row;
  } cases[] = {
      {"TDA8362", 8},   // exact
      {"tda8362", 8},   // exact in another case
      {"TDA 83 62", 8},  // blanks ignored
      {"TDA20", 6},     // prefix: the first row of the window that begins with it
      {"TDA9999", 9},   // window 9..11: its first row that begins with "TDA"
      {"TDA83", 8},     // window 6..8: the one row that begins with it
      {"tda9", 9},      // the prefix match is case-sensitive: none, the window's low row
      {"AAA", 0},       // before every name: "A" begins row 0
      {"ZZZ", 9},       // after every name: the last window's low row
  };
  StringGrid grid = listOf(kChips);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.setCol(1);
    EXPECT_EQ(FindByName(grid, c.name), c.row);
    EXPECT_EQ(grid.row(), c.row);
    EXPECT_EQ(grid.col(), 0);
  }
}

TEST(NameSearchTest, AnEmptyNameOnlyMakesColumnZeroCurrent) {
  StringGrid grid = listOf(kChips);
  grid.setRow(4);
  grid.setCol(1);
  EXPECT_EQ(FindByName(grid, ""), 4);
  EXPECT_EQ(grid.col(), 0);
}

TEST(NameSearchTest, SmallAndEmptyListsUseThePrefixSearch) {
  StringGrid two = listOf({"A1", "B2"});
  EXPECT_EQ(FindByName(two, "B2"), 1);
  EXPECT_EQ(FindByName(two, "C"), 0);
  StringGrid none;
  EXPECT_EQ(FindByName(none, "X"), 0);
}

TEST(NameSearchTest, AnaloguesAreTheOtherNamesOfTheGroupInFileOrder) {
  const std::vector<std::string> analogi{"TDA2003", "KA2003", "TDA2003A", "  ", "LA7910", "", "SOLO", "",
                                         "TDA8362", " KA8362 ", "\t", "END1", "END2"};
  StringGrid elements = listOf({"TDA2003\\1\\0", "KA2003\\1\\0", "LA7910\\2\\4", "SOLO\\3\\6", "X\\4\\",
                                "KA8362\\5\\8", "END2\\5\\11", "PAST\\5\\13", "NEG\\5\\-1"});
  EXPECT_EQ(FindAnalogues(elements, 0, analogi), (std::vector<std::string>{"KA2003", "TDA2003A"}));
  EXPECT_EQ(FindAnalogues(elements, 1, analogi), (std::vector<std::string>{"TDA2003", "TDA2003A"}));
  EXPECT_TRUE(FindAnalogues(elements, 2, analogi).empty());  // a group of itself alone
  EXPECT_TRUE(FindAnalogues(elements, 3, analogi).empty());
  EXPECT_TRUE(FindAnalogues(elements, 4, analogi).empty());  // no group
  // Kept lines are stored untrimmed; the comparison with the own name is exact.
  EXPECT_EQ(FindAnalogues(elements, 5, analogi), (std::vector<std::string>{"TDA8362", " KA8362 "}));
  EXPECT_EQ(FindAnalogues(elements, 6, analogi), (std::vector<std::string>{"END1"}));  // ends with the file
  EXPECT_TRUE(FindAnalogues(elements, 7, analogi).empty());
  EXPECT_TRUE(FindAnalogues(elements, 8, analogi).empty());
}

TEST(NameSearchTest, AnalogueTargetKeepsAtLeastOneRow) {
  StringGrid elements = listOf({"A\\1\\0", "C\\1\\"});
  StringGrid target(2, 5);
  target.setCell(0, 3, "stale");
  EXPECT_EQ(FindAnalogues(elements, 0, {"A", "B1", "B2"}, target), 2);
  ASSERT_EQ(target.rowCount(), 2);
  EXPECT_EQ(target.textAt(0, 1), "B2");
  EXPECT_EQ(FindAnalogues(elements, 1, {"A"}, target), 0);
  ASSERT_EQ(target.rowCount(), 1);
  EXPECT_EQ(target.textAt(0, 0), "");
}

TEST(NameSearchTest, AGroupIndexThatIsNoIntegerFails) {
  StringGrid elements = listOf({"A\\1\\x1"});
  try {
    FindAnalogues(elements, 0, {"A"});
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
  }
}

}  // namespace
}  // namespace chipdex
