/*
 * Tests how a category's table is read into ElementState and CatalogueData: the heading row with
 * pictures and widths, the sort key list, the ranges, sorting, and following the chip chosen in
 * the element list. The fixture's load reads the catalogue lists and the heading table first, and
 * LoadCategoryTable is called after that. The same ElementState lives through each test, so
 * several tests load one category and then make a later load fail on purpose. They check that the
 * failed load left the earlier table, sort keys and ranges together and unchanged.
 */
#include "element/category_table.h"

#include "catalogue/name_search.h"
#include "core/error.h"
#include "core/text_encoding.h"
#include "support/catalogue_fixture.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace chipdex {
namespace {

// A one-colour 8-bit BMP picture, run-length coded: a few bytes a row however
// wide it is, one byte a pixel once decoded.
std::string rle8Picture(int width, int height) {
  // Each run is a count/colour-index pair, with the colour index always 0 and the count at most
  // 255. A row 4096 wide takes 16 runs of 255 and one run of 16, plus the two end-of-row bytes: 36
  // bytes per row, although it decodes to 4096 bytes.
  std::string rows;
  for (int y = 0; y < height; ++y) {
    for (int left = width; left > 0; left -= 255) rows += {static_cast<char>(std::min(left, 255)), '\0'};
    rows += {'\0', '\0'};  // end of row
  }
  rows += {'\0', '\1'};  // end of picture
  std::string bytes;
  // Writes the value's bytes in little-endian order, as BMP needs. The byte count comes from the
  // argument's type, which is why every call casts to a sized integer.
  const auto put = [&bytes](auto value) {
    char le[sizeof value];
    qToLittleEndian(value, le);
    bytes.append(le, sizeof value);
  };
  // 14 bytes of file header, 40 of info header, and 4 for the single palette entry; the pixel runs
  // start right after these.
  const quint32 dataOffset = 14 + 40 + 4;
  bytes += "BM";
  put(quint32(dataOffset + rows.size()));
  put(quint32(0));
  put(dataOffset);
  put(quint32(40));
  put(qint32(width));
  put(qint32(height));
  put(quint16(1));
  put(quint16(8));
  put(quint32(1));  // BI_RLE8
  put(quint32(rows.size()));
  put(qint32(2835));
  put(qint32(2835));
  put(quint32(1));
  put(quint32(1));
  put(quint32(0x00800000));  // the one palette colour
  return bytes + rows;
}

class CategoryTableTest : public ::testing::Test {
 protected:
  // Each test starts from the small catalogue. load can be called again to replace the fixture
  // with changed members, and it rereads the lists and the heading table.
  void SetUp() override { load(test::smallCatalogue()); }

  void load(const std::vector<test::Member>& members) {
    catalogue = std::make_unique<test::CatalogueFixture>(members);
    LoadCatalogueLists(catalogue->files(), data);
    LoadHeadingTable(catalogue->files(), data);
  }

  // Row 0 holds the headings, so the names start at row 1.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (int r = 1; r < state.Stb.rowCount(); ++r) result.push_back(state.Stb.textAt(0, r));
    return result;
  }

  std::unique_ptr<test::CatalogueFixture> catalogue;
  CatalogueData data;
  ElementState state;
};

TEST_F(CategoryTableTest, LoadingACategorySetsUpTableHeadingsSortKeysAndRanges) {
  state.MatchBoundary = 3;
  // The returned count equals the grid's row count, heading row included: 5 here. Loading also
  // resets MatchBoundary from the preset 3 to that same 5.
  EXPECT_EQ(LoadCategoryTable(catalogue->files(), data, state, 1), 5);
  EXPECT_TRUE(data.TableLoaded);
  const StringGrid& stb = state.Stb;
  ASSERT_EQ(stb.colCount(), 8);
  ASSERT_EQ(stb.rowCount(), 5);
  EXPECT_EQ(state.MatchBoundary, 5);

  // Headings: picture numbers as texts, pictures attached, widths by the marks.
  const std::vector<std::string> headings{"0", "1", "2", "12", "13", "14"};
  // The first six columns each carry a heading text and a 4-pixel-wide picture. Columns 6 and 7
  // are outside the heading layout, and the next check expects them to be 1 wide.
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(stb.textAt(c, 0), headings[c]);
    ASSERT_NE(stb.object(c, 0), nullptr);
    EXPECT_EQ(stb.object(c, 0)->width(), 4);
  }
  EXPECT_EQ(stb.rowHeight(0), 140);
  const int widths[] = {120, 48, 288, 48, 120, 48, 1, 1};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(stb.colWidth(c), widths[c]) << c;
  EXPECT_TRUE(state.JoinedHeading(5));
  EXPECT_FALSE(state.JoinedHeading(4));

  // Sort keys in locale order with their column numbers.
  ASSERT_EQ(state.Stsort.rowCount(), 6);
  const std::vector<std::pair<std::string, std::string>> keys{
      {"Fmax", "005"}, {"Iпотр", "004"}, {"Uпит", "003"}, {"Тип прибора", "000"}, {"Фирма", "001"}, {"Функции", "002"}};
  for (int i = 0; i < 6; ++i) {
    // Latin captions come before Cyrillic ones. Each caption's column number is written as three
    // zero-padded digits.
    EXPECT_EQ(state.Stsort.textAt(0, i), utf8ToCp1251(keys[i].first));
    EXPECT_EQ(state.Stsort.textAt(1, i), keys[i].second);
  }
  // SortKeyText becomes the caption of column 0.
  EXPECT_EQ(state.SortKeyText, utf8ToCp1251("Тип прибора"));

  // Ranges: one row per column but the last two, parameters full span.
  ASSERT_EQ(state.SGsort.rowCount(), 6);
  EXPECT_EQ(state.SGsort.rowCells(3), (std::vector<std::string>{"8", "8", "12", "12"}));
  EXPECT_EQ(state.SGsort.rowCells(4), (std::vector<std::string>{"0.5", "0.5", "4", "4"}));
  EXPECT_EQ(state.SGsort.rowCells(5), (std::vector<std::string>{"5", "5", "9", "9"}));
}

TEST_F(CategoryTableTest, JoinedHeadingFlagsChangeOnlyWhenSetAgain) {
  LoadCategoryTable(catalogue->files(), data, state, 1);
  LoadCategoryTable(catalogue->files(), data, state, 2);
  // Category 2's table is narrower and rewrites the flags only for the columns it has. The flag
  // for column 3 becomes false, while column 5 keeps the true it got from category 1.
  EXPECT_FALSE(state.JoinedHeading(3));
  EXPECT_TRUE(state.JoinedHeading(5));  // the narrower table sets columns 0 to 3 only
}

TEST_F(CategoryTableTest, HeadingLayoutsSetPicturesAndWidths) {
  // Columns 1 and 2 carry marks, so they get 60 each out of 125; the unmarked columns 3 and 4 get
  // 1.
  state.Stb.resize(5, 1);
  SetupHeadings(catalogue->files(), state, 125, "12,13,");
  EXPECT_EQ(state.Stb.colWidth(1), 60);
  EXPECT_EQ(state.Stb.colWidth(2), 60);
  EXPECT_EQ(state.Stb.colWidth(3), 1);
  EXPECT_EQ(state.Stb.colWidth(4), 1);

  // Two marks in a row make a column whose picture "hf.bmp" is missing: the placeholder.
  state.Stb.resize(6, 1);
  // The "#" after 1 sets the joined flag for that column. The empty entry between the two commas
  // gives a column with no text that still gets a picture object.
  SetupHeadings(catalogue->files(), state, 100, "1#,,2");
  EXPECT_EQ(state.Stb.textAt(1, 0), "1");
  EXPECT_TRUE(state.JoinedHeading(1));
  EXPECT_EQ(state.Stb.textAt(2, 0), "");
  EXPECT_NE(state.Stb.object(2, 0), nullptr);
  EXPECT_EQ(state.Stb.colWidth(3), 1);  // "2" after the last mark is ignored
}

TEST_F(CategoryTableTest, HeadingPicturesAreDecodedOncePerNameWithinABudget) {
  // 999 columns naming one picture of 16 MB share it; five distinct ones are
  // more than a table's headings may take.
  std::string oneName = "x\\-\\1\\t\\999\\";
  // 996 marks, for columns 1 to 996, all naming picture 31.
  for (int c = 1; c < 997; ++c) oneName += "31,";
  std::vector<test::Member> members = test::smallCatalogue();
  test::setMember(members, test::textMember(QStringLiteral("tabhead.txt"),
                                            {"x", oneName, "x\\-\\1\\t\\8\\31,32,33,34,35,"}));
  test::setMember(members, test::textMember(QStringLiteral("x.txt"), {"Тип", "TDA8362"}));
  // Each file is only about 147 KB, 36 bytes a row, yet decodes to 4096 × 4096 one-byte pixels,
  // which is 16 MB.
  for (int n = 31; n <= 35; ++n)
    test::setMember(members, {QStringLiteral("hf%1.bmp").arg(n), rle8Picture(4096, 4096)});
  load(members);

  EXPECT_EQ(LoadCategoryTable(catalogue->files(), data, state, 1), 2);
  ASSERT_NE(state.Stb.object(1, 0), nullptr);
  // A width of 4096 shows that the real picture was decoded, not a placeholder.
  EXPECT_EQ(state.Stb.object(1, 0)->width(), 4096);
  // Columns 1 and 996 hold the same object, so the picture was decoded once and shared.
  EXPECT_EQ(state.Stb.object(996, 0), state.Stb.object(1, 0));
  try {
    // Category 2 names five different 16 MB pictures. The test expects this to be refused as
    // EInvalidFileFormat with its message text, so the catch checks both the type and the text.
    LoadCategoryTable(catalogue->files(), data, state, 2);
    FAIL();
  } catch (const EInvalidFileFormat& e) {
    EXPECT_STREQ(e.what(), "Неверный формат файла");
  }
}

TEST_F(CategoryTableTest, BadColumnCountsAndMissingTablesLeaveTheTable) {
  LoadCategoryTable(catalogue->files(), data, state, 2);
  const std::vector<std::string> before = names();
  std::vector<test::Member> members = test::smallCatalogue();
  test::setMember(members, test::textMember(QStringLiteral("tabhead.txt"),
                                            {"x", "gone\\-\\1\\t\\8\\1,", "pw\\-\\2\\t\\six\\1,", "pw\\-\\2\\t\\5000\\1,"}));
  load(members);
  try {
    LoadCategoryTable(catalogue->files(), data, state, 1);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Файл gone.txt не существует");
  }
  try {
    LoadCategoryTable(catalogue->files(), data, state, 2);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'six' is not a valid integer value");
  }
  // A column count of 5000 is rejected as a bad file format. A category number past the last
  // heading line fails in conversion instead.
  EXPECT_THROW(LoadCategoryTable(catalogue->files(), data, state, 3), EInvalidFileFormat);
  EXPECT_THROW(LoadCategoryTable(catalogue->files(), data, state, 9), EConvertError);  // past the last row
  // After all the failures, the names and the 6 columns from the first, successful load are still
  // there.
  EXPECT_EQ(names(), before);
  EXPECT_EQ(state.Stb.colCount(), 6);
}

TEST_F(CategoryTableTest, AFailingLaterStepLeavesTheTableItsSortKeysAndRangesTogether) {
  LoadCategoryTable(catalogue->files(), data, state, 2);
  const std::vector<std::string> before = names();
  const int sortKeys = state.Stsort.rowCount();
  const int ranges = state.SGsort.rowCount();
  std::vector<test::Member> members = test::smallCatalogue();
  // Without print1.txt, category 1's own table can still be read, but a later step of the load
  // fails.
  test::removeMember(members, QStringLiteral("print1.txt"));
  load(members);
  EXPECT_THROW(LoadCategoryTable(catalogue->files(), data, state, 1), Error);
  // The table, its sort keys and its ranges all still match category 2. Nothing was replaced piece
  // by piece before the failure.
  EXPECT_EQ(names(), before);
  EXPECT_EQ(state.Stb.colCount(), 6);
  EXPECT_EQ(state.Stsort.rowCount(), sortKeys);
  EXPECT_EQ(state.SGsort.rowCount(), ranges);
}

TEST_F(CategoryTableTest, SortKeysWithEqualCaptionsKeepTheirColumnOrder) {
  StringGrid grid;
  BuildSortKeyList({"B", "a", "A", "b"}, grid);
  std::vector<std::string> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(grid.textAt(0, i) + grid.textAt(1, i));
  // Each caption is numbered by its list position plus three: B is 003, b is 006. Captions that
  // differ only in case keep list order, so "a" (004) comes before "A" (005) and "B" (003) before
  // "b" (006).
  EXPECT_EQ(rows, (std::vector<std::string>{"a004", "A005", "B003", "b006"}));
}

TEST_F(CategoryTableTest, ACaptionSortsBeforeTheLongerCaptionsItBeginsAndIsFoundWhenTyped) {
  StringGrid grid;
  BuildSortKeyList({"U 2", "f10", "U", "f1", "I, mA", "I"}, grid);
  std::vector<std::string> rows;
  for (int i = 0; i < 6; ++i) rows.push_back(grid.textAt(0, i) + "|" + grid.textAt(1, i));
  EXPECT_EQ(rows, (std::vector<std::string>{"f1|006", "f10|004", "I|008", "I, mA|007", "U|005", "U 2|003"}));
  for (const char* caption : {"U", "f1", "I"}) {
    SCOPED_TRACE(caption);
    // An exact caption returns its own row, not the row of a longer caption that starts with it.
    EXPECT_EQ(grid.textAt(0, FindByName(grid, caption)), caption);
  }
}

TEST_F(CategoryTableTest, EveryExactCaptionSelectsItsOwnKeyBeforeThePrefixRule) {
  const std::vector<std::string> printList = {
      utf8ToCp1251("Напряжение питания мин., В"), utf8ToCp1251("Напряжение питания макс., В"),
      utf8ToCp1251("Напряжение питания, В"), utf8ToCp1251("Ток потребления, мА"), utf8ToCp1251("U")};
  StringGrid grid;
  BuildSortKeyList(printList, grid);
  for (int row = 0; row < grid.rowCount(); ++row) {
    const std::string caption = grid.textAt(0, row);
    SCOPED_TRACE(cp1251ToUtf8(caption));
    // Exact captions are matched first, so each caption finds its own row even when it begins a
    // longer caption.
    EXPECT_EQ(FindSortKey(grid, caption), row);
    // Letter case does not matter; blanks do.
    EXPECT_EQ(FindSortKey(grid, lowerCase(caption)), row);
  }
  // A text that is no caption falls back on the name search.
  const std::string typed = utf8ToCp1251("Ток");
  // "Ток" is not a whole caption, so FindSortKey returns what FindByName gives. The next check
  // shows this also makes that row the grid's current row.
  EXPECT_EQ(FindSortKey(grid, typed), FindByName(grid, typed));
  EXPECT_EQ(grid.textAt(0, grid.row()), utf8ToCp1251("Ток потребления, мА"));
}

TEST_F(CategoryTableTest, SortButtonSortsParametersByValueAndOtherColumnsByText) {
  LoadCategoryTable(catalogue->files(), data, state, 1);
  state.MatchBoundary = 2;
  SortTableByColumn(state, 4);  // 1...3, 2 - 4, 0,5, empty
  // Column 4 holds ranges and single values written in mixed forms (see the comment on the call).
  // They are ordered by value, and the empty cell comes last.
  EXPECT_EQ(names(), (std::vector<std::string>{"LA7910", "KA2101", "TDA8362", "TDA8366"}));
  // Sorting resets MatchBoundary to 5 from the preset 2, and makes the sorted column current.
  EXPECT_EQ(state.MatchBoundary, 5);
  EXPECT_EQ(state.Stb.col(), 4);

  SortTableByColumn(state, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"KA2101", "LA7910", "TDA8362", "TDA8366"}));
  // After sorting by column 0, the current column is 1 and not 0.
  EXPECT_EQ(state.Stb.col(), 1);

  SortTableByColumn(state, 5);  // the last visible column sorts as text: "5", "7", "9", "Нет"
  EXPECT_EQ(names(), (std::vector<std::string>{"TDA8366", "KA2101", "LA7910", "TDA8362"}));
}

TEST_F(CategoryTableTest, TheElementListsChipBecomesTheCurrentRowLoadingItsCategory) {
  state.CurrentCategory = 1;
  state.TableRowCount = LoadCategoryTable(catalogue->files(), data, state, 1);
  data.StElem.setRow(3);  // STR50103, category 2
  bool pending = true;
  // With pending set, the chip's category 2 is loaded and its row becomes current. The call
  // returns true and clears pending.
  EXPECT_TRUE(SyncTableToElement(catalogue->files(), data, state, pending));
  EXPECT_FALSE(pending);
  EXPECT_EQ(state.CurrentCategory, 2);
  EXPECT_EQ(state.TableRowCount, 2);
  EXPECT_EQ(state.Stb.row(), 1);

  data.StElem.setRow(5);  // TDA8366, category 1
  pending = false;
  // With pending clear, the call returns false and nothing is loaded: the category stays 2.
  EXPECT_FALSE(SyncTableToElement(catalogue->files(), data, state, pending));
  EXPECT_EQ(state.CurrentCategory, 2);
  pending = true;
  SyncTableToElement(catalogue->files(), data, state, pending);
  // Setting pending again loads category 1 and makes TDA8366's row current.
  EXPECT_EQ(state.Stb.textAt(0, state.Stb.row()), "TDA8366");
}

TEST_F(CategoryTableTest, AChipWhoseCategoryFailsToLoadChangesNothingAndIsTriedAgain) {
  std::vector<test::Member> members = test::smallCatalogue();
  test::removeMember(members, QStringLiteral("pw.txt"));
  load(members);
  // A failed load leaves TableLoaded false and LoadedCategory at -1.
  EXPECT_THROW(LoadCategoryTable(catalogue->files(), data, state, 2), Error);
  EXPECT_FALSE(data.TableLoaded);
  EXPECT_EQ(state.LoadedCategory, -1);

  state.TableRowCount = LoadCategoryTable(catalogue->files(), data, state, 1);
  EXPECT_TRUE(data.TableLoaded);
  EXPECT_EQ(state.CurrentCategory, 1);
  EXPECT_EQ(state.LoadedCategory, 1);
  data.StElem.setRow(3);  // STR50103, category 2, whose table is missing
  bool pending = true;
  // Two attempts show that the failure repeats instead of being skipped. Each time pending stays
  // set so a later call tries again, and category 1's table stays fully in place.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_THROW(SyncTableToElement(catalogue->files(), data, state, pending), Error);
    EXPECT_TRUE(pending);
    EXPECT_EQ(state.CurrentCategory, 1);
    EXPECT_EQ(state.LoadedCategory, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"TDA8362", "TDA8366", "KA2101", "LA7910"}));
  }
}

}  // namespace
}  // namespace chipdex
