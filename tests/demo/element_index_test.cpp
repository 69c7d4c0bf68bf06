// Deriving element.txt: chips of every category in name order, analogue
// groups, firm references from the price lists, pictures and notes.
#include "core/text_encoding.h"
#include "demo/element_index.h"
#include "demo/source_text.h"
#include "source_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace chipdex::demo {
namespace {

using ::testing::ElementsAre;

// Catalogue files are code page 1251, so each UTF-8 line written here is converted on its own.
std::vector<std::string> cp(std::initializer_list<const char*> utf8Lines) {
  std::vector<std::string> lines;
  for (const char* line : utf8Lines) lines.push_back(utf8ToCp1251(line));
  return lines;
}

// A catalogue written in code.
struct TestCatalogue {
  void add(const std::string& name, std::initializer_list<const char*> lines) {
    // Each member holds its short name, a path used in messages ("data/catalogue/" plus the name)
    // and its lines.
    texts_.add({name, QString::fromStdString("data/catalogue/" + name), cp(lines)});
  }
  // The first text given under a name is kept. This lets a case replace one standard file before
  // addCategories fills in the rest.
  void addUnlessGiven(const std::string& name, std::initializer_list<const char*> lines) {
    if (!texts_.find(name)) add(name, lines);
  }

  // Two categories (lines 0 and 1 of tabhead.txt) with five columns each:
  // name, maker, functions, pictures, notes.
  void addCategories() {
    // In tabhead.txt, the first field names the table file (vcolor gives vcolor.txt). The third is
    // the category number the index lines carry, and the fifth is the column count each table line
    // must not exceed.
    addUnlessGiven("tabhead.txt", {"vcolor\\ВМ: цветность\\0\\Канал цветности ВМ\\5\\1.2;",
                        "radio\\ТВ: радиоканал\\1\\Радиоканал\\5\\1.2;"});
    addUnlessGiven("vcolor.txt", {"Тип\\Фирма\\Функции\\Рисунки\\Примечание",
                       "TDA8505\\Philips\\декодер\\dip24..$stda8505\\",
                       "К174ХА28\\Россия\\SECAM\\dip16\\Аналог TDA8395#без линии задержки"});
    addUnlessGiven("radio.txt", {"Тип\\Фирма\\Функции\\Рисунки\\Примечание",
                      "tda2003\\ST\\УНЧ\\to220-5.btda2003.\\",
                      "LM386\\NS\\УНЧ\\dip8\\"});
  }

  CatalogueTexts texts_;
};

class ElementIndexTest : public ::testing::Test, public TestCatalogue {};

TEST_F(ElementIndexTest, ListsEveryChipOfEveryCategoryInNameOrder) {
  addCategories();
  add("firma.txt", {"general\\\\\\\\Все фирмы"});
  const ElementIndex index = deriveElementIndex(texts_);
  // An index line is name, category, analogue group, firm references, pictures and notes, with
  // maker and functions dropped. Here the group and the references are empty: there is no
  // analogi.txt, and the only firma.txt row names no price list. Names sort case-insensitively,
  // with Latin before Cyrillic.
  EXPECT_THAT(index.lines, ElementsAre(utf8ToCp1251("LM386\\1\\\\\\dip8\\"),
                                       utf8ToCp1251("tda2003\\1\\\\\\to220-5.btda2003.\\"),
                                       utf8ToCp1251("TDA8505\\0\\\\\\dip24..$stda8505\\"),
                                       utf8ToCp1251("К174ХА28\\0\\\\\\dip16\\Аналог TDA8395#без линии задержки")));
  EXPECT_EQ(index.chips, 4);
}

TEST_F(ElementIndexTest, PointsEachChipAtTheFirstAnalogueGroupThatListsIt) {
  addCategories();
  add("firma.txt", {""});
  add("analogi.txt", {"TDA8505", "К174ХА28", " \t", "LM386", "tda2003", "", "К174ХА28", "TDA8505"});
  const ElementIndex index = deriveElementIndex(texts_);
  auto groupOf = [&](std::size_t row) { return splitFields(index.lines[row])[2]; };
  // Row 0 of the index is LM386, as rows follow name order.
  EXPECT_EQ(groupOf(0), "3");  // LM386: the group after the line of blanks
  EXPECT_EQ(groupOf(1), "3");  // tda2003
  EXPECT_EQ(groupOf(2), "0");  // TDA8505: its first group
  EXPECT_EQ(groupOf(3), "0");  // К174ХА28
  EXPECT_EQ(index.chipsWithAnalogues, 4);
}

TEST_F(ElementIndexTest, FirmReferencesComeFromTheLinesOfEveryFirmsPriceList) {
  addCategories();
  // The fourth field of a firma.txt row names that firm's price list. Row 0 yields no references,
  // so LM386 in general.txt is not counted.
  add("firma.txt", {"общая\\\\\\general.txt\\Все фирмы",  // row 0 is no firm
                    "a.bmp\\\\\\pa.txt\\ЭЛТЕХ\\\\1",
                    "b.bmp\\\\\\\\ТЕЛЕМАСТЕР",               // no price list
                    "c.bmp\\\\\\pc.txt\\ВОРДИС"});
  add("general.txt", {"LM386\\"});
  add("pa.txt", {"Наименование\\Цена\\", "LM386\\5\\", " TDA8505 \\9\\", "LM386\\4,50\\", "LM38\\1\\"});
  add("pc.txt", {"LM386\\", "lm386\\"});
  const ElementIndex index = deriveElementIndex(texts_);
  auto referencesOf = [&](std::size_t row) { return splitFields(index.lines[row])[3]; };
  EXPECT_EQ(referencesOf(0), "1.1,1.3,3.0");  // the same firm twice, names compared exactly
  EXPECT_EQ(referencesOf(1), "");
  EXPECT_EQ(referencesOf(2), "1.2");           // the first field is trimmed
  EXPECT_EQ(index.chipsWithFirms, 2);
  // The four references are three for LM386 and one for TDA8505.
  EXPECT_EQ(index.firmReferenceCount, 4);
}

TEST_F(ElementIndexTest, BrokenSourcesAreReportedAtTheirFileAndLine) {
  struct Case {
    const char* what;
    std::function<void(TestCatalogue&)> change;
    std::string message;
  };
  // Each case changes one file. The message names that file and a line counted from 1 with the
  // header included, plus the place of any clashing name.
  const std::vector<Case> cases = {
      {"a name used in two categories",
       [](TestCatalogue& t) { t.add("radio.txt", {"Тип", "TDA8505\\ST\\УНЧ\\\\"}); },
       "data/catalogue/radio.txt:2: the chip name \"TDA8505\" is also used at data/catalogue/vcolor.txt:2"},
      {"names differing in letter case only",
       [](TestCatalogue& t) { t.add("radio.txt", {"Тип", "tda8505\\ST\\УНЧ\\\\"}); },
       "is also used at data/catalogue/vcolor.txt:2"},
      {"more fields than columns",
       [](TestCatalogue& t) { t.add("radio.txt", {"Тип", "LM386\\NS\\УНЧ\\dip8\\\\extra"}); },
       "data/catalogue/radio.txt:2: the line has 6 fields, the table 5 columns"},
      {"a chip without a name",
       [](TestCatalogue& t) { t.add("radio.txt", {"Тип", "\\NS\\УНЧ\\dip8\\"}); },
       "data/catalogue/radio.txt:2: a chip name must be neither empty"},
      {"a column count that is no number",
       [](TestCatalogue& t) {
         t.add("tabhead.txt", {"vcolor\\\\0\\Цветность\\5\\1.2;", "radio\\\\1\\Радио\\пять\\1.2;"});
       },
       "data/catalogue/tabhead.txt:2: column 4: 'пять' is not a valid integer value"},
      {"a table that isn't there",
       [](TestCatalogue& t) { t.add("tabhead.txt", {"vcolor\\\\0\\Цветность\\5\\", "audio\\\\1\\Звук\\5\\"}); },
       "data/catalogue/tabhead.txt:2: names the file \"audio.txt\", which is not in the catalogue"},
  };
  for (const Case& c : cases) {
    // A fresh catalogue for each case, so one case's change does not carry into the next.
    TestCatalogue t;
    c.change(t);
    // Files the case already added are kept, since addCategories goes through addUnlessGiven.
    t.addCategories();  // what the case didn't give
    t.add("firma.txt", {""});
    // The check passes if the expected text appears anywhere in the message; an action that raises
    // nothing gives "no error" and fails.
    const std::string message = sourceErrorOf([&] { deriveElementIndex(t.texts_); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
  }
}

}  // namespace
}  // namespace chipdex::demo
