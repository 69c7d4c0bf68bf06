/*
 * Checks the price list functions on a small catalogue container and firm table. They give the
 * window caption and load a firm's price list into a grid. They choose column widths from the
 * screen or from the firm's widths file, map a price line to a grid row, decide on a heading row,
 * and build the sections menu. Distributor catalogue sections are checked too. Missing container
 * files throw Error, and numbers that cannot be read throw EConvertError.
 */
#include "suppliers/price_list.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "suppliers/distributor_sections.h"
#include "suppliers/firm_list.h"
#include "support/catalogue_fixture.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

using test::CatalogueFixture;
using test::textMember;

// Firm 1 has a heading row, sections, widths and a caption addition; firm 2 a
// bare price list; firm 3 names files the container lacks.
StringGrid firmTable() {
  // Row 0 stays empty: only rows 1 to 3 are used. Among the cells set here are the price list
  // file, the name, the caption addition, the heading flag, and the sections and widths files.
  StringGrid firms(kFirmColumns, 4);
  // The "1" in the seventh cell marks a heading row; the addition is padded with spaces so the
  // caption's trimming shows.
  firms.setRowCells(1, {"f1.bmp", "", "", "p1.txt", "ELCOM", "  retail ", "1", "s1.txt", "w1.txt"});
  // An addition of spaces only gives no brackets in the caption.
  firms.setRowCells(2, {"f2.bmp", "", "", "p2.txt", "NORD", "   ", "", "", ""});
  firms.setRowCells(3, {"f3.bmp", "", "", "none.txt", "GONE", "", "", "nos.txt", "now.txt"});
  return firms;
}

// p1.txt's first line has three backslashes, which sets three columns; its other lines are
// shorter.
CatalogueFixture priceCatalogue() {
  return CatalogueFixture({
      textMember(QStringLiteral("p1.txt"), {"Name\\Text\\Price\\", "TDA8362\\Decoder\\100\\", "KA2101\\", "LA7910"}),
      textMember(QStringLiteral("p2.txt"), {"TDA8362 decoder"}),
      textMember(QStringLiteral("s1.txt"), {"Decoders\\1", "Switches\\3"}),
      textMember(QStringLiteral("w1.txt"), {"90", "190"}),
      textMember(QStringLiteral("REZ_PER.txt"), {"a\\b\\c\\d\\e\\f\\g"}),
  });
}

TEST(PriceListTest, CaptionAddsTheTrimmedAdditionInBrackets) {
  const StringGrid firms = firmTable();
  EXPECT_EQ(PriceCaption(firms, 1), "ELCOM (retail)");
  EXPECT_EQ(PriceCaption(firms, 2), "NORD");
  // A firm row past the table gives an empty caption.
  EXPECT_EQ(PriceCaption(firms, 9), "");
}

TEST(PriceListTest, LoadsAsManyColumnsAsTheFirstLineHasSeparatorsAndShortLinesAsEmptyFields) {
  CatalogueFixture data = priceCatalogue();
  const StringGrid firms = firmTable();
  StringGrid grid;
  // The return value is the number of lines, heading included: four here.
  EXPECT_EQ(LoadPriceList(data.files(), firms, 1, grid), 4);
  ASSERT_EQ(grid.colCount(), 3);
  EXPECT_EQ(grid.rowCells(1), (std::vector<std::string>{"TDA8362", "Decoder", "100"}));
  // A line with fewer fields than columns is padded with empty cells.
  EXPECT_EQ(grid.rowCells(2), (std::vector<std::string>{"KA2101", "", ""}));
  EXPECT_EQ(grid.rowCells(3), (std::vector<std::string>{"LA7910", "", ""}));
  try {
    LoadPriceList(data.files(), firms, 3, grid);
    FAIL();
  } catch (const Error& e) {
    // The message is in CP1251 and is decoded before searching it for the missing file's name.
    EXPECT_NE(fromCp1251(e.what()).indexOf(QStringLiteral("none.txt")), -1) << e.what();
  }
  // A failed load leaves the grid as it was.
  EXPECT_EQ(grid.rowCount(), 4);  // the grid keeps the list it had
}

TEST(PriceListTest, ScreenRuleGivesOneWideColumnOrHalfTheScreenToColumnZero) {
  // One column gets the screen less 30 (994). Otherwise column 0 gets half the screen less 30
  // (482). The expected numbers for the other columns fit half the screen over their count, less
  // 5: 512 / 3 = 170, and 170 − 5 = 165.
  EXPECT_EQ(DefaultColumnWidths(1, 1024), (std::vector<int>{994}));
  EXPECT_EQ(DefaultColumnWidths(4, 1024), (std::vector<int>{482, 165, 165, 165}));
  EXPECT_EQ(DefaultColumnWidths(6, 1024), (std::vector<int>{482, 97, 97, 97, 97, 97}));
  EXPECT_EQ(DefaultColumnWidths(2, 1920), (std::vector<int>{930, 955}));
  EXPECT_TRUE(DefaultColumnWidths(0, 1024).empty());
}

TEST(PriceListTest, WidthsFileScalesToTheScreenHeightAndIsClampedToTheScreen) {
  // 768 / 480 = 1.6; a missing line keeps the default width; extra lines are ignored.
  EXPECT_EQ(WidthsFromFile({"90", "190"}, 3, 1024, 768), (std::vector<int>{144, 304, StringGrid::kDefaultColWidth}));
  EXPECT_EQ(WidthsFromFile({"90", "190", "60"}, 2, 1024, 768), (std::vector<int>{144, 304}));
  // Hostile widths: no column negative or wider than the screen, no overflow.
  EXPECT_EQ(WidthsFromFile({"-50", "2000000000", " 480"}, 3, 1024, 768), (std::vector<int>{0, 1024, 768}));
  EXPECT_THROW(WidthsFromFile({"90", "wide"}, 2, 1024, 768), EConvertError);

  CatalogueFixture data = priceCatalogue();
  const StringGrid firms = firmTable();
  // Firm 1 takes its widths from w1.txt, and firm 2 has no widths file, so the screen rule
  // applies. Firm 3 names a file the container lacks, which throws.
  EXPECT_EQ(PriceColumnWidths(data.files(), firms, 1, 2, 1024, 768), (std::vector<int>{144, 304}));
  EXPECT_EQ(PriceColumnWidths(data.files(), firms, 2, 1, 1024, 768), (std::vector<int>{994}));
  EXPECT_THROW(PriceColumnWidths(data.files(), firms, 3, 2, 1024, 768), Error);
}

// Each case is PriceRow(line, rows, fixed) → row. Lines inside the list are kept, and lines at or
// past the row count go to rows − 1. Lines below the fixed rows go to the first row after them.
TEST(PriceListTest, LineBeyondTheListGoesToTheLastRowAndAboveItToTheFirstBelowTheHeading) {
  const struct {
    int line, rows, fixed, row;
  } cases[] = {
      {5, 10, 1, 5},   {9, 10, 1, 9},   {10, 10, 1, 9}, {65535, 10, 0, 9},
      {0, 10, 1, 1},   {0, 10, 0, 0},   {-3, 10, 0, 0}, {4, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " of " << c.rows << " rows, " << c.fixed << " fixed");
    EXPECT_EQ(PriceRow(c.line, c.rows, c.fixed), c.row);
  }
}

TEST(PriceListTest, HeadingRowOnlyWhenTheFirmSaysSoAndALineFollowsIt) {
  const StringGrid firms = firmTable();
  // The heading needs both the firm's flag and more than one line; a list with only one line has
  // nothing to follow the heading.
  EXPECT_TRUE(PriceHasHeading(firms, 1, 4));
  EXPECT_FALSE(PriceHasHeading(firms, 1, 1));
  EXPECT_FALSE(PriceHasHeading(firms, 2, 4));
}

// Groups are shown in brackets with their items indented beneath, so flat and grouped menus differ
// in the text.
std::vector<std::string> menuText(const std::vector<SectionItem>& menu) {
  std::vector<std::string> text;
  for (const SectionItem& item : menu) {
    text.push_back((item.group ? "[" : "") + item.caption + ":" + std::to_string(item.line) + (item.group ? "]" : ""));
    for (const SectionItem& sub : item.items) text.push_back("  " + sub.caption + ":" + std::to_string(sub.line));
  }
  return text;
}

StringGrid sections(const std::vector<std::vector<std::string>>& rows) {
  StringGrid grid(2, static_cast<int>(rows.size()));
  for (int row = 0; row < grid.rowCount(); ++row) grid.setRowCells(row, rows[row]);
  return grid;
}

TEST(PriceListTest, SectionsMenuIsFlatOrGroupedByTheFirstCaption) {
  // A non-empty first caption gives a flat menu. A later empty caption is then just an item with
  // an empty caption, not a separator.
  EXPECT_EQ(menuText(BuildSectionMenu(sections({{"Decoders", "1"}, {"Switches", "30"}, {"", "40"}}))),
            (std::vector<std::string>{"Decoders:1", "Switches:30", ":40"}));
  // An empty first caption switches to groups. After each empty row, the next row is a group
  // heading with its own line, and the rows after it are its items. The empty rows at the end make
  // no group.
  EXPECT_EQ(menuText(BuildSectionMenu(sections({{"", "0"},
                                                {"Digital", "1"},
                                                {"ADC", "1"},
                                                {"Logic", "5"},
                                                {"", "0"},
                                                {"Power", "9"},
                                                {"Regulators", "10"},
                                                {"", "0"},
                                                {"", "0"}}))),
            (std::vector<std::string>{"[Digital:1]", "  ADC:1", "  Logic:5", "[Power:9]", "  Regulators:10"}));
  EXPECT_TRUE(BuildSectionMenu(StringGrid(2, 0)).empty());
  // A section line that is not an integer throws EConvertError.
  EXPECT_THROW(BuildSectionMenu(sections({{"Decoders", "first"}})), EConvertError);
}

TEST(PriceListTest, SectionsComeFromTheFirmsFileOrThereAreNone) {
  CatalogueFixture data = priceCatalogue();
  const StringGrid firms = firmTable();
  StringGrid indpr;
  EXPECT_EQ(menuText(LoadPriceSections(data.files(), firms, 1, indpr)),
            (std::vector<std::string>{"Decoders:1", "Switches:3"}));
  // LoadPriceSections leaves the sections grid with two columns, caption and line.
  EXPECT_EQ(indpr.colCount(), 2);
  EXPECT_TRUE(LoadPriceSections(data.files(), firms, 2, indpr).empty());
  EXPECT_THROW(LoadPriceSections(data.files(), firms, 3, indpr), Error);
}

// The distributor section's column count does not come from separators: the REZ_PER line has seven
// fields, but the grid gets six columns.
TEST(PriceListTest, DistributorSectionHasItsOwnColumnCount) {
  CatalogueFixture data = priceCatalogue();
  StringGrid grid;
  EXPECT_EQ(LoadDistributorSection(data.files(), 13, grid), 1);  // "REZ_PER"
  EXPECT_EQ(grid.colCount(), 6);
  EXPECT_EQ(grid.cell(5, 0), "f");
  EXPECT_THROW(LoadDistributorSection(data.files(), 0, grid), Error);  // "MICR.txt" is missing
  // A failed section load keeps the column count of the last section loaded.
  EXPECT_EQ(grid.colCount(), 6);
}

}  // namespace
}  // namespace chipdex
