/*
 * Checks the number readers and the float formatter. toInteger accepts leading blanks, an optional
 * sign and digits within the 32-bit signed range; it rejects anything else with a message quoting
 * the text. toFloat and formatFloat use a point whatever the C locale is. formatFloat rounds half
 * away from zero and drops trailing zeros.
 */
#include "core/error.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace chipdex;

TEST(NumberText, ReadsIntegers) {
  EXPECT_EQ(toInteger("42"), 42);
  EXPECT_EQ(toInteger("  -7"), -7);
  EXPECT_EQ(toInteger("2147483647"), 2147483647);
  // "2147483648" is one past the 32-bit maximum, and "12 " fails because trailing blanks are not
  // allowed.
  for (const char* bad : {"", "1.5", "12 ", "x", "-", "2147483648"}) {
    try {
      toInteger(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
}

TEST(NumberText, ReadsAndFormatsFloatsWithAPointWhateverTheLocale) {
  // If this locale is missing, setlocale fails and the test runs in the current locale. "C" is
  // restored at the end so later tests see the default.
  std::setlocale(LC_ALL, "ru_RU.UTF-8");  // a comma locale, where the machine has it
  EXPECT_DOUBLE_EQ(toFloat("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(toFloat("12"), 12);
  EXPECT_EQ(formatFloat(2.5, 2), "2.5");
  EXPECT_EQ(formatFloat(0.125, 2), "0.13");
  EXPECT_EQ(formatFloat(5, 2), "5");
  EXPECT_THROW(toFloat("1.2.3"), EConvertError);
  EXPECT_THROW(toFloat("."), EConvertError);
  std::setlocale(LC_ALL, "C");
}

TEST(NumberText, RoundsHalfAwayFromZero) {
  EXPECT_EQ(formatFloat(0.125, 2), "0.13");
  // 0.995 becomes "1", not "1.00": the trailing zeros and the point are dropped after rounding.
  EXPECT_EQ(formatFloat(0.995, 2), "1");
  EXPECT_EQ(formatFloat(99.999, 2), "100");
  // The half is rounded away from zero on the negative side too: -1.005 gives -1.01.
  EXPECT_EQ(formatFloat(-1.005, 2), "-1.01");
  EXPECT_EQ(formatFloat(0.004, 2), "0");
  EXPECT_EQ(formatFloat(1e12, 2), "1000000000000");
}
