#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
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

namespace {
// The positions of the texts as a stable sort by compareText orders them.
std::vector<std::size_t> orderByStableSort(const std::vector<std::string>& texts) {
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lessText(texts[a], texts[b]); });
  return order;
}
}  // namespace

TEST(TextEncoding, CollationOrderOrdersAsCompareTextOverTheWholeCodePage) {
  // Every pair of characters alone, and after a common first character, so
  // that a weight out of range or two weights in the wrong order show.
  const auto expectOrdered = [](const std::string& x, const std::string& y) {
    const std::vector<std::size_t> expected =
        compareText(x, y) > 0 ? std::vector<std::size_t>{1, 0} : std::vector<std::size_t>{0, 1};
    ASSERT_EQ(collationOrder({x, y}), expected) << testing::PrintToString(x) << " " << testing::PrintToString(y);
  };
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string x(1, static_cast<char>(a));
      const std::string y(1, static_cast<char>(b));
      expectOrdered(x, y);
      expectOrdered("A" + x, "a" + y);
    }
  }
  // A text before every longer text it begins, whatever follows.
  expectOrdered(std::string("TDA ", 4), "TDA");
  expectOrdered("TDA8362", "tda8362");
}

TEST(TextEncoding, CollationOrderIsAStableSortInCompareTextOrder) {
  const std::vector<std::string> texts = {"tda8362", utf8ToCp1251("ё"), "TDA8362", "LA", "", utf8ToCp1251("Е"),
                                          "la", "A-1", "A1"};
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  EXPECT_EQ(collationOrder(views), orderByStableSort(texts));
  EXPECT_EQ(collationOrder(views), (std::vector<std::size_t>{4, 7, 8, 3, 6, 0, 2, 5, 1}));
}

TEST(TextEncoding, CollationOrderMatchesAStableSortOnManyTrickyTexts) {
  // Thousands of texts, so that runs of texts sharing prefixes of sixteen
  // characters and more are sorted by their first key bytes and again by the
  // next ones, very many, many and few at once; pieces whose weights are easy to confuse
  // (blanks, control characters, punctuation, Е, Ё, letter case) and texts
  // equal but for letter case, whose order must stay that of the input.
  const std::vector<std::string> prefixes = {"", "TDA83", "tda8351-", utf8ToCp1251("МИКРОСХЕМА "),
                                             utf8ToCp1251("микросхема  "), "0123456789abcdef",
                                             "0123456789ABCDEF0123-", utf8ToCp1251("Ёлка ")};
  std::vector<std::string> pieces = {"", " ", "  ", "\x01", "-", ".", "0", "9", "A", "a", "Z", "z",
                                     "TDA", "tda", std::string(1, '\0')};
  for (const char* letter : {"Е", "е", "Ё", "ё", "Ж", "Я", "я", "№", "\u00A0"}) pieces.push_back(utf8ToCp1251(letter));
  std::vector<std::string> texts;
  for (const std::string& prefix : prefixes)
    for (const std::string& a : pieces)
      for (const std::string& b : pieces) texts.push_back(prefix + a + b);
  std::shuffle(texts.begin(), texts.end(), std::mt19937(1251));

  const std::vector<std::string_view> views(texts.begin(), texts.end());
  EXPECT_EQ(collationOrder(views), orderByStableSort(texts));
  EXPECT_TRUE(collationOrder({}).empty());
}

TEST(TextEncoding, TrimsBlanksAndControlCharacters) {
  EXPECT_EQ(trimmed(" \t ab c\r\n"), "ab c");
  EXPECT_EQ(trimmed("   "), "");
}
