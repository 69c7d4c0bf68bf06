#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace chipdex;

TEST(TextEncoding, RoundTripsEveryCodePageCharacter) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(toCp1251(fromCp1251(all)), all);
}

TEST(TextEncoding, ConvertsRussianBothWays) {
  const std::string cp = utf8ToCp1251("Ёлка Нет №5");
  EXPECT_EQ(cp, "\xA8\xEB\xEA\xE0 \xCD\xE5\xF2 \xB9" "5");
  EXPECT_EQ(cp1251ToUtf8(cp), "Ёлка Нет №5");
  EXPECT_EQ(utf8ToCp1251("日"), "?");
}

TEST(TextEncoding, MapsLetterCase) {
  EXPECT_EQ(upperCase(utf8ToCp1251("tda ёжик")), utf8ToCp1251("TDA ЁЖИК"));
  EXPECT_EQ(lowerCase(utf8ToCp1251("KA2284 ЯЁ")), utf8ToCp1251("ka2284 яё"));
  EXPECT_EQ(lowerAscii(utf8ToCp1251("ELEMENT.TXT Я")), utf8ToCp1251("element.txt Я"));
}

TEST(TextEncoding, ComparesCaseInsensitivelyInLocaleOrder) {
  EXPECT_EQ(compareText("tda8362", "TDA8362"), 0);
  EXPECT_LT(compareText("TDA", "TDA8362"), 0);
  EXPECT_LT(compareText("A-1", "A1"), 0);  // punctuation before digits
  EXPECT_LT(compareText("9", "A"), 0);     // digits before Latin letters
  EXPECT_LT(compareText("Z", utf8ToCp1251("А")), 0);  // Latin before Cyrillic
  EXPECT_LT(compareText(utf8ToCp1251("Е"), utf8ToCp1251("ё")), 0);
  EXPECT_LT(compareText(utf8ToCp1251("Ё"), utf8ToCp1251("Ж")), 0);

  std::vector<std::string> names = {utf8ToCp1251("КР1021ХА4"), "tda8362", "LA7910", "BA7604", "ta8880cn"};
  std::sort(names.begin(), names.end(), lessText);
  EXPECT_EQ(names, (std::vector<std::string>{"BA7604", "LA7910", "ta8880cn", "tda8362",
                                             utf8ToCp1251("КР1021ХА4")}));
}

TEST(TextEncoding, TrimsBlanksAndControlCharacters) {
  EXPECT_EQ(trimmed(" \t ab c\r\n"), "ab c");
  EXPECT_EQ(trimmed("   "), "");
}
