#include "catalogue/table_loader.h"
#include "core/text_encoding.h"
#include "dictionary/pattern_search.h"
#include "dictionary/term_search.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

StringGrid column(const std::vector<std::string>& utf8Rows) {
  std::vector<std::string> lines;
  for (const std::string& row : utf8Rows) lines.push_back(utf8ToCp1251(row));
  StringGrid grid;
  FillTable(lines, grid, 2);
  return grid;
}

TEST(DictionarySearchTest, FindTermChoosesTheFirstOrNearestTerm) {
  const StringGrid terms = column({"АРУ\\a", "АЧХ\\b", "ПЧ\\c", "ТВ\\d", "ТОК\\e"});
  struct Case {
    const char* text;
    int row;
  } cases[] = {
      {"ар", 0},    // begins a term, any case
      {"ПЧ", 2},    // a whole term
      {"", 0},      // empty: the first term
      {"аф", 1},    // "а" shared; "ч" is the nearest at or after "ф"
      {"ая", 0},    // "а" shared; no next letter at or after "я": the first "а" term
      {"тп", 3},    // no next letter at or after "п": the first "т" term
      {"б", 2},     // nothing shared; "п" is the nearest first letter after "б"
      {"я", 4},     // after every term: the last row
      {"0", 0},     // before every term: the first
      {"тока", 4},  // "ток" is all of that term and it has no next letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindTerm(terms, utf8ToCp1251(c.text)), c.row);
  }
}

TEST(DictionarySearchTest, FindTermInAnEmptyListGivesRowZero) {
  EXPECT_EQ(FindTerm(StringGrid(2, 0), ""), 0);
}

TEST(DictionarySearchTest, PatternsFindTheirFragmentsInOrderAnywhereInAName) {
  const StringGrid grid = column({"Наименование", "tda8362\\цена", "KA2101", "ABA", "кт315"});
  auto rows = [&grid](const char* pattern) {
    std::vector<int> result;
    for (const PatternMatch& m : MatchPattern(grid, utf8ToCp1251(pattern))) result.push_back(m.row);
    return result;
  };
  EXPECT_EQ(rows("t d a"), std::vector<int>{1});
  EXPECT_EQ(rows("*"), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(rows(""), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(rows("TDA**62"), std::vector<int>{1});
  EXPECT_EQ(rows("62*TDA"), std::vector<int>{});
  EXPECT_EQ(rows("A*A"), std::vector<int>{3});
  EXPECT_EQ(rows("a*1"), std::vector<int>{2});
  EXPECT_EQ(rows("КТ3"), std::vector<int>{4});
  EXPECT_EQ(rows("цена"), std::vector<int>{});  // only the text up to "\" is searched

  const std::vector<PatternMatch> found = MatchPattern(grid, "tda");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "TDA8362");
}

}  // namespace
}  // namespace chipdex
