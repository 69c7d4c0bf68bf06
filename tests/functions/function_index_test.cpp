/*
 * Tests the function-text search built from every category table: each query word must begin a
 * word of a chip's text. Hits are ranked by how many query words match whole words, then by how
 * early the matches come, then by name. The tests also cover the chip's name, category and text
 * kept for each hit, tables that cannot be read, many repeated texts and words, texts read through
 * an overlay container, and the word-splitting helpers.
 */
#include "functions/function_index.h"
#include "functions/function_words.h"

#include "catalogue/table_loader.h"
#include "core/text_encoding.h"
#include "support/catalogue_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace chipdex {
namespace {

using test::Member;
using test::textMember;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three heading rows point to tables a, b and c for categories 0, 1 and 2. There is no c.txt,
// which is what puts the one entry in Problems.
const Member kHeading = textMember(QStringLiteral("tabhead.txt"), {"a\\-\\0\\Цветность\\4\\1,2;9,",
                                                                    "b\\-\\1\\Разное\\5\\1,2;9,9,",
                                                                    "c\\-\\2\\Нет таблицы\\4\\1,2;9,"});
const Member kTableA = textMember(QStringLiteral("a.txt"), {"Тип\\Фирма\\Функции\\p",
                                                            "TDA3510\\Philips\\Декодер PAL: опознавание системы\\",
                                                            "SAA1101\\Philips\\Генератор синхросигналов PAL, NTSC и SECAM\\",
                                                            "К174ХА28\\Интеграл\\Декодер PAL\\",
                                                            "TEA5114\\Thomson\\Коммутатор сигналов с ёмкостной связью\\"});
// NONAME has empty fields and no function text, so it is not counted: ChipCount is 4 + 5 = 9.
const std::vector<std::string> kTableBLines = {
    "Тип\\Фирма\\Функции\\U\\p",
    "TDA4650\\Philips\\Многосистемный декодер PAL/SECAM/NTSC\\5\\",
    "LA7680\\Sanyo\\Однокристальный процессор PAL/NTSC: декодер цветности\\9\\",
    "TEA2014\\Thomson\\Видеопроцессор PAL со встроенным декодером\\12\\",
    "TDA8501\\Philips\\Кодер PAL/NTSC\\5\\",
    "TDA2003\\Philips\\УНЧ 10 Вт\\14\\",
    "NONAME\\\\\\\\"};

// The catalogue's chips by name, in the order the search ranks them.
class FunctionIndexTest : public ::testing::Test {
 protected:
  // Queries are written in UTF-8 and converted to CP1251 for the index; the names found are
  // converted back, in rank order.
  static std::vector<std::string> names(const FunctionIndex& index, const char* utf8Query) {
    std::vector<std::string> found;
    for (const FunctionHit& hit : index.Search(utf8ToCp1251(utf8Query)))
      found.push_back(cp1251ToUtf8(index.Name(hit.chip)));
    return found;
  }

  test::CatalogueFixture catalogue{{kHeading, kTableA, textMember(QStringLiteral("b.txt"), kTableBLines)}};
  FunctionIndex index = FunctionIndex::Build(catalogue.files());
};

TEST_F(FunctionIndexTest, EveryQueryWordBeginsAWordOfTheText) {
  EXPECT_THAT(names(index, "код"), ElementsAre("TDA8501"));  // not the middle of "Декодер"
  EXPECT_THAT(names(index, "сигнал"), ElementsAre("TEA5114"));  // not "синхросигналов"
  EXPECT_THAT(names(index, "secam ntsc"), ElementsAre("TDA4650", "SAA1101"));  // places 3 + 4 before 5 + 3
  EXPECT_THAT(names(index, "унч"), ElementsAre("TDA2003"));
  EXPECT_THAT(names(index, "10 вт"), ElementsAre("TDA2003"));
}

TEST_F(FunctionIndexTest, LetterCaseAndYoDoNotMatterButScriptsDo) {
  for (const char* query : {"ёмкост", "ЕМКОСТ", "Емкостной", "ЁМКОСТНОЙ СВЯЗ"})
    EXPECT_THAT(names(index, query), ElementsAre("TEA5114")) << query;
  // The Cyrillic "секам" does not match the Latin SECAM, so no chip has both words.
  EXPECT_THAT(names(index, "Pal секам"), IsEmpty());
  EXPECT_THAT(names(index, "пал"), IsEmpty());  // Cyrillic letters, the texts have Latin PAL
}

TEST_F(FunctionIndexTest, WholeWordsFirstThenEarlyMatchesThenNames) {
  // Latin names sort before Cyrillic ones.
  EXPECT_THAT(names(index, "декодер pal"), ElementsAre("TDA3510", "К174ХА28", "TDA4650", "LA7680", "TEA2014"));
  EXPECT_THAT(names(index, "декод PAL"), ElementsAre("TDA3510", "К174ХА28", "TDA4650", "TEA2014", "LA7680"));
  const std::vector<FunctionHit> hits = index.Search(utf8ToCp1251("pal декодер"));
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[0].wholeWords, 2u);
  EXPECT_EQ(hits[0].earliness, 1u);
  EXPECT_EQ(hits[4].wholeWords, 1u);
  EXPECT_EQ(hits[4].earliness, 5u);
}

TEST_F(FunctionIndexTest, QueriesWithoutAMatchOrWithoutWordsFindNothing) {
  // A query fails if any of its words matches nothing, and "декодерный" begins no word. An empty
  // query, or one made only of separators, has no words.
  for (const char* query : {"декод zzz", "декодерный", "", "  - / , "}) EXPECT_THAT(names(index, query), IsEmpty()) << query;
}

TEST_F(FunctionIndexTest, KeepsNameCategoryAndTextOfEachChipAndReportsUnreadableTables) {
  EXPECT_EQ(index.ChipCount(), 9u);  // NONAME has no functions text
  const std::vector<FunctionHit> hits = index.Search(utf8ToCp1251("однокристальный"));
  ASSERT_EQ(hits.size(), 1u);
  // The category is the heading row's number: 1 for table b, 0 for table a.
  EXPECT_EQ(index.Category(hits[0].chip), 1);
  EXPECT_EQ(cp1251ToUtf8(index.Text(hits[0].chip)), "Однокристальный процессор PAL/NTSC: декодер цветности");
  const std::vector<FunctionHit> first = index.Search(utf8ToCp1251("опознав"));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(index.Category(first[0].chip), 0);
  ASSERT_EQ(index.Problems().size(), 1u);
  EXPECT_THAT(index.Problems()[0], ::testing::HasSubstr("c.txt"));
}

TEST(FunctionIndexManyTextsTest, FindsEveryChipOfManyWordsAndRepeatedTexts) {
  // 1800 chips in three tables, every three in a row sharing a text (some
  // across two tables); each text has a word of its own, 3 to 20 letters
  // long, twice, and words shared by many. More words and texts than the
  // index's first hash slots hold.
  constexpr int kChips = 1800;
  // categoryOf takes the last table start not above the chip: for chip 599, upper_bound points at
  // 1201 (index 2), and minus one gives category 1.
  const std::vector<int> firstChips = {0, 599, 1201, kChips};  // of each table, and the end
  const auto categoryOf = [&](int chip) {
    return static_cast<int>(std::upper_bound(firstChips.begin(), firstChips.end(), chip) - firstChips.begin()) - 1;
  };
  // The two letters number the group (26 × 26 is more than the 600 groups), followed by 1 to 18
  // z's. Group 27 gives "bb" plus ten z's. No group's word begins another group's word.
  const auto ownWord = [](int group) {
    std::string word{static_cast<char>('a' + group / 26), static_cast<char>('a' + group % 26)};
    return word + std::string(1 + group % 18, 'z');
  };
  // All three chips of a group get the same text, and groups 199 (chips 597 to 599) and 400 (chips
  // 1200 to 1202) span two tables. The own word appears twice, and "x" plus a digit and "общий"
  // are shared by many chips.
  const auto textOf = [&](int chip) {
    const int group = chip / 3;
    return "x" + std::to_string(group % 7) + " " + ownWord(group) + utf8ToCp1251(", общий-") + ownWord(group);
  };
  const auto nameOf = [](int chip) { return "C" + std::to_string(10000 + chip); };
  std::vector<CategoryText> tables;
  for (int category = 0; category < 3; ++category) {
    std::string text = "Type\\Firm\\Functions\n";
    for (int chip = firstChips[category]; chip < firstChips[category + 1]; ++chip)
      text += nameOf(chip) + "\\Firm\\" + textOf(chip) + "\\1\r\n";
    tables.push_back({category, 4, text});
  }
  const FunctionIndex index = FunctionIndex::FromTables(tables);

  ASSERT_EQ(index.ChipCount(), static_cast<std::size_t>(kChips));
  for (std::uint32_t number = 0; number < index.ChipCount(); ++number) {
    // The chip is recovered from its name, so the check does not assume index numbers follow the
    // tables' order.
    const int chip = std::stoi(std::string(index.Name(number).substr(1))) - 10000;
    EXPECT_EQ(index.Text(number), textOf(chip));
    EXPECT_EQ(index.Category(number), categoryOf(chip));
  }
  for (int group = 0; group < kChips / 3; ++group) {
    std::vector<std::string> found;
    for (const FunctionHit& hit : index.Search(ownWord(group))) {
      found.emplace_back(index.Name(hit.chip));
      EXPECT_EQ(hit.wholeWords, 1u);
      EXPECT_EQ(hit.earliness, 1u);
    }
    EXPECT_THAT(found, ElementsAre(nameOf(3 * group), nameOf(3 * group + 1), nameOf(3 * group + 2))) << group;
  }
  for (int shared = 0; shared < 7; ++shared) {  // words met again long after they were first numbered
    std::size_t chips = 0;
    // For shared 0, groups 0, 7, …, 595 count: 86 groups, so 258 chips.
    for (int chip = 0; chip < kChips; ++chip) chips += chip / 3 % 7 == shared;
    const std::vector<FunctionHit> hits = index.Search(utf8ToCp1251("общий x") + std::to_string(shared));
    EXPECT_EQ(hits.size(), chips) << shared;
    // "общий" and "x" plus a digit are whole words in each of these texts, so every hit matches
    // two whole words.
    for (const FunctionHit& hit : hits) EXPECT_EQ(hit.wholeWords, 2u) << index.Name(hit.chip);
  }
}

TEST(FunctionIndexOverlayTest, FindsTheOverlaysChangedRowByItsNewText) {
  test::CatalogueFixture catalogue{{kHeading, kTableA, textMember(QStringLiteral("b.txt"), kTableBLines)}};
  std::vector<std::string> changed = kTableBLines;
  changed[5] = "TDA2003\\Philips\\Усилитель мощности НЧ\\14\\";
  const QString overlayFile = catalogue.dir().file(QStringLiteral("update.dat"));
  test::writeContainer(overlayFile, {textMember(QStringLiteral("b.txt"), changed)}, "");
  const auto overlay = TCommonStream::OpenContainer(overlayFile, "");
  overlay->FromContainer = true;
  // Build reads b.txt from the overlay container. Clearing the overlay afterwards does not change
  // what the index already holds.
  catalogue.container().Overlay = overlay.get();

  const FunctionIndex index = FunctionIndex::Build(catalogue.files());
  catalogue.container().Overlay = nullptr;
  const std::vector<FunctionHit> hits = index.Search(utf8ToCp1251("усил мощн"));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(index.Name(hits[0].chip), "TDA2003");
  EXPECT_EQ(index.Category(hits[0].chip), 1);
  // TDA2003's old text is gone from the index, so "унч" finds nothing.
  EXPECT_TRUE(index.Search(utf8ToCp1251("унч")).empty());
}

TEST(FindElementRowTest, MatchesNameAndCategory) {
  StringGrid elements;
  FillTable({"LA7680\\3", "TDA8362\\0", "TDA8362\\x", "TDA8362\\1"}, elements, 2);
  // The name must match exactly, letter case included, and the category is compared with column 1.
  // The row holding "x" never matches, and -1 means no row matched.
  EXPECT_EQ(FindElementRow(elements, "TDA8362", 1), 3);
  EXPECT_EQ(FindElementRow(elements, "TDA8362", 0), 1);
  EXPECT_EQ(FindElementRow(elements, "TDA8362", 3), -1);
  EXPECT_EQ(FindElementRow(elements, "tda8362", 1), -1);
}

TEST(FunctionWordsTest, MarksTheWordsTheQueryBegins) {
  const std::string text = utf8ToCp1251("Декодер PAL/NTSC, ёмкость");
  // Spans are a byte offset and a length in the CP1251 text, one byte per letter: "PAL" at 8 with
  // length 3, and "ёмкость" at 18 with length 7.
  EXPECT_THAT(MatchingWords(text, QueryWords(utf8ToCp1251("pal ЕМК"))),
              ElementsAre(WordSpan{8, 3}, WordSpan{18, 7}));
  // QueryWords splits on "-" and "/", lowers letter case and turns ё into е.
  EXPECT_THAT(QueryWords(utf8ToCp1251("Декод-PAL/ёж")), ElementsAre(utf8ToCp1251("декод"), "pal", utf8ToCp1251("еж")));
}

}  // namespace
}  // namespace chipdex
