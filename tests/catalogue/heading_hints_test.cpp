/*
 * Tests HeadingHintIndex. Build takes the keys in column 2 of each hint row, split at blanks and
 * commas. HeadingHint and FindRow then lead from a key to its row's text in column 1, ignoring
 * case.
 */
#include "catalogue/heading_hints.h"

#include "catalogue/table_loader.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

TEST(HeadingHintsTest, EveryKeyOfARowLeadsToItsHint) {
  StringGrid hints;
  FillTable({"x\\Supply voltage\\12, 13 14", "x\\Current\\ ,,15,,", "x\\No keys\\", "x\\Again\\7 12"}, hints, 3);
  HeadingHintIndex index;
  index.Build(hints);
  // Six keys: 12, 13, 14 from the first row, 15 from the second, 7 and 12 from the fourth.
  EXPECT_EQ(index.Entries().size(), 6u);  // separators make no empty keys
  EXPECT_EQ(HeadingHint(index, hints, "13"), "Supply voltage");
  EXPECT_EQ(HeadingHint(index, hints, "14"), "Supply voltage");
  EXPECT_EQ(HeadingHint(index, hints, "15"), "Current");
  EXPECT_EQ(HeadingHint(index, hints, "7"), "Again");
  EXPECT_FALSE(HeadingHint(index, hints, "16"));
  EXPECT_FALSE(HeadingHint(index, hints, ""));
  const std::optional<std::string> twice = HeadingHint(index, hints, "12");
  ASSERT_TRUE(twice);
  // Key 12 appears in two rows, so either hint is accepted.
  EXPECT_TRUE(*twice == "Supply voltage" || *twice == "Again");
}

TEST(HeadingHintsTest, KeysCompareCaseInsensitively) {
  StringGrid hints;
  FillTable({"x\\Letter\\a1 B2"}, hints, 3);
  HeadingHintIndex index;
  index.Build(hints);
  EXPECT_EQ(index.FindRow("A1"), 0);
  EXPECT_EQ(index.FindRow("b2"), 0);
}

}  // namespace
}  // namespace chipdex
