/*
 * Drives RunQuery as a command-line tool over the fixture's data file. ask() collects the exit
 * status and the standard output and error text. Each test matches the tab-separated output of
 * some commands; the failure cases expect status 1 and the exception's message on err. The fixture
 * is held by unique_ptr so a test can replace it with a changed catalogue before asking.
 */
#include "query.h"

#include "support/catalogue_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace chipdex {
namespace {

struct Answer {
  int status;
  std::string out;
  std::string err;
};

class QueryTest : public ::testing::Test {
 protected:
  Answer ask(std::vector<std::string> args) {
    std::ostringstream out, err;
    // RunQuery writes results to out and messages to err and returns the process status.
    const int status = RunQuery(args, catalogue->dataFile(), out, err);
    return {status, out.str(), err.str()};
  }

  // A unique_ptr so CheckReportsEveryKindOfProblem can rebuild the fixture from altered members.
  std::unique_ptr<test::CatalogueFixture> catalogue = std::make_unique<test::CatalogueFixture>();
};

TEST_F(QueryTest, CategoriesTablesAndSortKeys) {
  EXPECT_EQ(ask({"categories"}).out,
            "0\tв канале цветности\tvcr.txt\t6\n1\tв канале цветности\ttv1.txt\t8\n2\tв системах питания\tpw.txt\t6\n");
  EXPECT_EQ(ask({"table", "2"}).out, "0\t1\t2\t21\tp\tn\nSTR50103\tSanken\tСтабилизатор\t50\tto220.bstr.sstr\t\n");
  EXPECT_EQ(ask({"sortkeys", "2"}).out, "Uвых\t003\nТип прибора\t000\nФирма\t001\nФункции\t002\n");
  const Answer sorted = ask({"sort", "1", "4"});
  EXPECT_EQ(sorted.status, 0);
  // After sorting table 1 by column 4, the line after the heading starts with LA7910.
  EXPECT_EQ(sorted.out.substr(sorted.out.find('\n') + 1, 7), "LA7910\t");
}

TEST_F(QueryTest, LookupsOverTheElementListHintsAndDictionary) {
  EXPECT_EQ(ask({"find", "TDA 8362"}).out, "TDA8362\t1\t4\n");
  EXPECT_EQ(ask({"analogues", "KA2101"}).out, "TDA8362\n");
  EXPECT_EQ(ask({"analogues", "LA7910"}).out, "");
  EXPECT_EQ(ask({"firms", "TDA8362"}).out, "1\t1\tЭлком\n2\t2\tСИВЕРА\n");
  EXPECT_EQ(ask({"hint", "13"}).out, "Ток потребления\n");
  const Answer none = ask({"hint", "99"});
  // A key with no hint fails with status 1 and prints nothing on out.
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(ask({"term", "ар"}).out, "АРУ\tАвтоматическая регулировка усиления\n");
  // A comma counts as the decimal point, so "1,5 - 3" becomes 1.5 and 3. "Нет" gives -1 for both
  // ends.
  EXPECT_EQ(ask({"range", "1,5 - 3"}).out, "1.5\t3\n");
  EXPECT_EQ(ask({"range", "Нет"}).out, "-1\t-1\n");
}

TEST_F(QueryTest, SelectPresetsAroundTheChipAndSearches) {
  // The output is a number line followed by chip names. The chip and --above change that number,
  // as the next two lines show.
  EXPECT_EQ(ask({"select", "1", "TDA8366", "Uпит"}).out, "2\nTDA8366\nTDA8362\nKA2101\nLA7910\n");
  EXPECT_EQ(ask({"select", "1", "KA2101", "Uпит"}).out.substr(0, 2), "3\n");
  EXPECT_EQ(ask({"select", "1", "KA2101", "--above", "50", "Uпит"}).out.substr(0, 2), "5\n");
  // A condition in lower case, "uпит=5..9", is still accepted and changes both the number and the
  // order.
  EXPECT_EQ(ask({"select", "1", "TDA8366", "uпит=5..9"}).out, "3\nTDA8362\nKA2101\nTDA8366\nLA7910\n");
  EXPECT_EQ(ask({"select", "1", "TDA8366"}).out, "5\nTDA8362\nTDA8366\nKA2101\nLA7910\n");
  EXPECT_EQ(ask({"select", "1", "NONE", "Uпит"}).status, 1);
  EXPECT_EQ(ask({"select", "1", "TDA8366", "Z"}).status, 1);
  // --above 300 fails with the scrollbar range message on err.
  EXPECT_EQ(ask({"select", "1", "TDA8366", "--above", "300", "Uпит"}).err, "Scrollbar property out of range\n");
}

TEST_F(QueryTest, PatternSearchOverAMember) {
  // "tda*6" matches TDA8362 and TDA8366 regardless of case. Each name is followed by a number.
  EXPECT_EQ(ask({"pattern", "price1.txt", "2", "tda*6"}).out, "TDA8362\t1\nTDA8366\t2\n");
  const Answer none = ask({"pattern", "price1.txt", "2", "xyz"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "Удовлетворяющие условию поиска элементы не найдены\n");
}

TEST_F(QueryTest, FailuresPrintTheSystemsMessage) {
  const Answer missing = ask({"table", "9"});
  EXPECT_EQ(missing.status, 1);
  // There is no category 9; the empty text read for it fails the integer conversion, and that
  // message is printed.
  EXPECT_EQ(missing.err, "'' is not a valid integer value\n");
  EXPECT_EQ(ask({"pattern", "nothing.txt", "2", "*"}).err, "Файл nothing.txt не существует\n");
  EXPECT_EQ(ask({"--data", "/nonexistent/data.dat", "categories"}).status, 1);
  EXPECT_EQ(ask({"frobnicate"}).status, 1);
  EXPECT_EQ(ask({"find"}).status, 1);
}

TEST_F(QueryTest, AnOverlayWinsMemberByMember) {
  test::TempDir overlayDir;
  const QString update = overlayDir.file(QStringLiteral("update.dat"));
  // The overlay holds only hint.txt. Passed with --update, it supplies that member; the rest still
  // comes from the data file.
  test::writeContainer(update, {test::textMember(QStringLiteral("hint.txt"), {"x\\Новая подсказка\\13"})}, "");
  const Answer answer = ask({"--update", update.toStdString(), "hint", "13"});
  EXPECT_EQ(answer.out, "Новая подсказка\n");
}

TEST_F(QueryTest, FunctionFindsChipsOfEveryCategoryByTheirFunctionsText) {
  EXPECT_EQ(ask({"function", "декодер"}).out,
            "KA2101\t1\tДекодер\nLA7155\t0\tДекодер\nTDA8362\t1\tДекодер PAL/NTSC\nTDA8366\t1\tДекодер\n");
  // Every word given must match, so only TDA8362 is left.
  EXPECT_EQ(ask({"function", "ntsc", "ДЕКОД"}).out, "TDA8362\t1\tДекодер PAL/NTSC\n");
  const Answer none = ask({"function", "-"});
  // Finding nothing here still exits with 0, unlike the hint lookup above.
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
}

TEST_F(QueryTest, CheckFindsNothingInASoundCatalogue) {
  const Answer answer = ask({"check"});
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(answer.status, 0);
}

TEST_F(QueryTest, CheckReportsEveryKindOfProblem) {
  // Each removal and each replaced member below produces particular lines of the expected report.
  std::vector<test::Member> members = test::smallCatalogue();
  test::removeMember(members, QStringLiteral("hf13.bmp"));
  test::removeMember(members, QStringLiteral("stda8362.bmp"));
  test::removeMember(members, QStringLiteral("nrint2.txt"));
  test::removeMember(members, QStringLiteral("I_RAZN.txt"));
  test::removeMember(members, QStringLiteral("map1.bmp"));
  test::setMember(members, test::textMember(QStringLiteral("pw.txt"),
                                            {"h\\h\\h\\h\\h\\h", "STR50103\\S\\F\\1.2.3\\to220..\\",
                                             "NEW1\\S\\F\\" + std::string(400, '9') + "\\\\"}));
  test::setMember(members, test::textMember(QStringLiteral("element.txt"),
                                            {"KA2101\\1\\3\\\\\\", "TDA8362\\1\\9\\1.1,3.1\\\\", "LA7910\\1\\\\\\\\",
                                             "STR50103\\2\\\\1.7\\\\", "TDA8366\\1\\0\\2\\\\", "GHOST\\7\\\\\\\\"}));
  test::setMember(members, test::textMember(QStringLiteral("dict.txt"), {"ТВ\\a", "АРУ\\b"}));
  catalogue = std::make_unique<test::CatalogueFixture>(members);
  // video.avi is deleted from the directory rather than from the members; the check still reports
  // it under firma.txt:2.
  QFile::remove(catalogue->dir().file(QStringLiteral("video.avi")));

  const Answer answer = ask({"check"});
  EXPECT_EQ(answer.status, 1);
  const std::vector<std::string> expected{
      "data.dat: Файл I_RAZN.txt не существует",
      "tabhead.txt:1: Файл hf13.bmp не существует",
      "tv1.txt:1: Файл stda8362.bmp не существует",
      "tabhead.txt:2: Файл nrint2.txt не существует",
      "pw.txt:1: столбец 3: '1.2.3' is not a valid floating point value",
      "pw.txt:2: столбец 3: число вне допустимого диапазона",
      "firma.txt:1: Файл map1.bmp не существует",
      "firma.txt:2: Файл video.avi не существует",
      "element.txt:1: группа аналогов 9 вне analogi.txt",
      "element.txt:1: фирма 3.1 вне firma.txt",
      "element.txt:2: не по порядку имён: LA7910 после TDA8362",
      "element.txt:3: фирма 1.7: строка за концом прайс-листа price1.txt",
      "element.txt:4: '' is not a valid integer value",
      "element.txt:5: не по порядку имён: GHOST после TDA8366",
      "element.txt:5: категории 7 нет в tabhead.txt",
      "vcr.txt: LA7155 нет в element.txt",
      "pw.txt: NEW1 нет в element.txt",
      "dict.txt:1: не по порядку терминов: АРУ после ТВ",
  };
  std::vector<std::string> lines;
  std::istringstream text(answer.out);
  // The whole output is compared as a list, so both the order and the count of lines matter.
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace chipdex
