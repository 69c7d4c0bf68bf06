/*
 * Checks how catalogue value text is read and written. ParseRange turns a code page 1251 cell such
 * as "2...5 В" into a low and a high bound, and gives -1 for both when the cell holds no number.
 * It also flags numbers too large or too small to hold. DigitsOnly keeps only digits and decimal
 * marks. FormatBound writes a bound with at most two decimals, and ParseNumber reads that text
 * back.
 */
#include "catalogue/value_text.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

struct RangeCase {
  const char* text;  // UTF-8
  double low;
  double high;
};

// One number fills both bounds ("12 В" gives 12 and 12). A missing side copies the other ("...5"
// and "7 - " give 5,5 and 7,7). A lone leading dash is no sign, so "-5" reads as 5.
TEST(ValueTextTest, RangesReadAsTheCatalogueWritesThem) {
  const RangeCase cases[] = {
      {"2...5", 2, 5},       {"1,5 - 3", 1.5, 3},   {"12 В", 12, 12},     {"Нет", -1, -1},
      {"Нет данных", -1, -1}, {"", -1, -1},          {"-", -1, -1},        {"В", -1, -1},
      {"0", 0, 0},           {"2...5 В", 2, 5},     {"10 - 20", 10, 20},  {"-5", 5, 5},
      {"0,5", 0.5, 0.5},     {"т.", -1, -1},        {"...5", 5, 5},       {"7 - ", 7, 7},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The cases are written in UTF-8 and converted, as the parser reads code page 1251 text.
    const ValueRange range = ParseRange(utf8ToCp1251(c.text));
    EXPECT_DOUBLE_EQ(range.low, c.low);
    EXPECT_DOUBLE_EQ(range.high, c.high);
  }
}

TEST(ValueTextTest, TwoDecimalMarksInOneValueFail) {
  try {
    // The error message quotes the whole cell, not just the faulty number.
    ParseRange("1.2.3");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'1.2.3' is not a valid floating point value");
  }
  EXPECT_THROW(ParseRange("1 - 2,5.1"), EConvertError);
}

TEST(ValueTextTest, NumbersTooLargeOrTooSmallToRepresentReadAsNoValue) {
  const std::string huge(400, '9');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  // Overflow or underflow in either bound makes the whole range empty, even beside an ordinary
  // bound such as the 5 in "5 - tiny В".
  for (const std::string& text : {huge, tiny, "1..." + huge, huge + " - 2", "5 - " + tiny + " В"}) {
    SCOPED_TRACE(text.substr(0, 12));
    const ValueRange range = ParseRange(text);
    EXPECT_FALSE(range.hasValue());
    EXPECT_TRUE(range.unrepresentable);
  }
  EXPECT_FALSE(ParseRange("1...5").unrepresentable);
  // A text with no number is empty, but it is not flagged as unrepresentable.
  EXPECT_FALSE(ParseRange(utf8ToCp1251("Нет")).unrepresentable);
  // Where a number is required, it is still an error.
  EXPECT_THROW(toFloat(huge), EConvertError);
}

TEST(ValueTextTest, DigitsOnlyKeepsDigitsAndDecimalMarks) {
  EXPECT_EQ(DigitsOnly(utf8ToCp1251("±1,5 кОм.")), "1.5.");
  EXPECT_EQ(DigitsOnly("abc"), "");
}

TEST(ValueTextTest, BoundsAreWrittenWithTwoDecimalsAndReadBack) {
  EXPECT_EQ(FormatBound(5), "5");
  EXPECT_EQ(FormatBound(2.5), "2.5");
  // Rounds 0.125 up to 0.13, so reading it back on the last line gives 0.13 and not 0.125.
  EXPECT_EQ(FormatBound(0.125), "0.13");
  EXPECT_EQ(FormatBound(1e7), "10000000");
  // Zero, negatives and values that round to zero are all written as empty text.
  EXPECT_EQ(FormatBound(0), "");
  EXPECT_EQ(FormatBound(-1), "");
  EXPECT_EQ(FormatBound(0.000001), "");
  // Empty text reads as 0.
  EXPECT_DOUBLE_EQ(ParseNumber(""), 0);
  EXPECT_DOUBLE_EQ(ParseNumber("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(ParseNumber(FormatBound(0.125)), 0.13);
}

}  // namespace
}  // namespace chipdex
