/*
 * Checks ParseFirmRefs, which reads comma-separated "firm.line" items into FirmRef pairs in their
 * written order. It covers the optional final comma, parts clamped at 65535, and the EConvertError
 * message for items that cannot be read.
 */
#include "suppliers/firm_refs.h"

#include "core/error.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

// Flattens the parsed references to (firm, line) pairs so that whole results compare directly.
std::vector<std::pair<int, int>> pairs(std::string_view text) {
  std::vector<std::pair<int, int>> result;
  for (const FirmRef& ref : ParseFirmRefs(text)) result.emplace_back(ref.firm, ref.line);
  return result;
}

TEST(FirmRefsTest, ItemsGiveFirmAndLinePairsInOrder) {
  EXPECT_EQ(pairs("3.17,"), (std::vector<std::pair<int, int>>{{3, 17}}));
  EXPECT_EQ(pairs("3.17,5.2,"), (std::vector<std::pair<int, int>>{{3, 17}, {5, 2}}));
  EXPECT_EQ(pairs("1.1,1.20,2.7,"), (std::vector<std::pair<int, int>>{{1, 1}, {1, 20}, {2, 7}}));
  // A final comma is optional, and empty text gives no references.
  EXPECT_EQ(pairs("4.9"), (std::vector<std::pair<int, int>>{{4, 9}}));
  EXPECT_TRUE(pairs("").empty());
}

TEST(FirmRefsTest, PartsPastSixteenBitsAreHeldAtTheLargestValue) {
  EXPECT_EQ(pairs("4.99999,"), (std::vector<std::pair<int, int>>{{4, 65535}}));
  EXPECT_EQ(pairs("4.65535,4.65536,"), (std::vector<std::pair<int, int>>{{4, 65535}, {4, 65535}}));
  EXPECT_EQ(pairs("70000.1,"), (std::vector<std::pair<int, int>>{{65535, 1}}));
  // Even a part too long for any integer type is held at 65535 rather than failing.
  EXPECT_EQ(pairs("2.99999999999999999999,"), (std::vector<std::pair<int, int>>{{2, 65535}}));
  // A leading space and a plus sign are accepted, and leading zeros are dropped.
  EXPECT_EQ(pairs(" 3.+0017,"), (std::vector<std::pair<int, int>>{{3, 17}}));
}

TEST(FirmRefsTest, BadItemsFailWithTheIntegerMessage) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"3,", "'' is not a valid integer value"},         // no "."
      {"3.17,,", "'' is not a valid integer value"},     // an empty item
      {"3.x,", "'x' is not a valid integer value"},
      {"3. 1x,", "' 1x' is not a valid integer value"},
      {"-1.1,", "'-1' is not a valid integer value"},
  };
  // The try/FAIL pattern checks both that ParseFirmRefs throws and that e.what() matches exactly;
  // EXPECT_THROW would check only the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseFirmRefs(c.text);
      FAIL();
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace chipdex
