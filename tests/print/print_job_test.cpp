// Composing a printout from the chips of a category table: the columns
// printed, the cells of the parameter table, the objects of a one-chip
// printout, and the jobs that can't be composed.

#include "catalogue/table_loader.h"
#include "core/text_encoding.h"
#include "element/category_table.h"
#include "element/page_set.h"
#include "print/grid_printing.h"
#include "print/print_job.h"
#include "print_test_support.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace chipdex::test {
namespace {

// Rows of category 1 ("tv1"): 1 TDA8362, 2 TDA8366, 3 KA2101, 4 LA7910.
class PrintJobTest : public ::testing::Test {
 protected:
  // The heading table is loaded before the category table, which reads it. Subclasses pass their
  // own members in place of smallCatalogue().
  explicit PrintJobTest(std::vector<Member> members = smallCatalogue()) : data_(members) {
    LoadHeadingTable(data_.files(), catalogue_);
    element_.CurrentCategory = 1;
    LoadCategoryTable(data_.files(), catalogue_, element_, 1);
  }

  // Items carry only rows; their names stay blank. In these tests a current of -1 means no chip is
  // current.
  static PrintChoice choice(std::vector<int> rows, bool oneChip, int current = 0) {
    PrintChoice result;
    for (int row : rows) result.items.push_back({"", row});
    result.oneChip = oneChip;
    result.current = current;
    return result;
  }

  // The columns come from the same choice as the pages, so each test builds from exactly the
  // column list that BuildColumnList gives.
  std::unique_ptr<TPPages> build(PageCanvas& canvas, const PrintChoice& chosen) {
    columns_ = BuildColumnList(element_.Stb, chosen);
    return BuildPrintPages(canvas.painter, {96, 96}, chosen, columns_, sources_);
  }

  // Objects are collected page by page in placement order, so indexes such as texts[1] depend on
  // where the printout places them.
  template <class Object>
  static std::vector<Object*> placed(const TPPages& pages) {
    std::vector<Object*> result;
    for (int i = 0; i < pages.PageCount(); ++i)
      for (const TPrintBrace& brace : pages.Page(i))
        if (auto* object = dynamic_cast<Object*>(brace.PO)) result.push_back(object);
    return result;
  }

  // Cell texts are CP1251, so they are converted to UTF-8 before being compared with the literals.
  static std::string u8(const std::string& text) { return cp1251ToUtf8(text); }

  CatalogueFixture data_;
  CatalogueData catalogue_;
  ElementState element_;
  LabelList labels_;
  // Members are built in declaration order, so data_, catalogue_, element_ and labels_ already
  // exist when sources_ is made from them.
  PrintSources sources_{data_.files(), catalogue_, element_, labels_};
  std::vector<int> columns_;
};

TEST_F(PrintJobTest, ColumnsArePrintedWhereTheChosenChipsHaveValues) {
  // Row 1 has a value in all six columns and row 4 has none in column 4. A group of rows 4 and 2
  // gets column 4 back from row 2.
  EXPECT_EQ(BuildColumnList(element_.Stb, choice({1}, true)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(BuildColumnList(element_.Stb, choice({4}, true)), (std::vector<int>{0, 1, 2, 3, 5}));
  EXPECT_EQ(BuildColumnList(element_.Stb, choice({4, 2}, false)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // One chip: the current item only; none current, nothing.
  EXPECT_EQ(BuildColumnList(element_.Stb, choice({2, 4}, true, 1)), (std::vector<int>{0, 1, 2, 3, 5}));
  // With oneChip set and current -1, no item is taken, so the list is empty.
  EXPECT_TRUE(BuildColumnList(element_.Stb, choice({2, 4}, true, -1)).empty());
}

// The chips become the table's columns in the order chosen and the parameters become its rows.
// Three columns are the heading column, LA7910 and TDA8366; six rows match columns 0 to 5.
TEST_F(PrintJobTest, AGroupPrintoutIsTheTitleAndOneTableOfAllChosenChips) {
  PageCanvas canvas(DefaultPageSize(), 96);
  const std::unique_ptr<TPPages> pages = build(canvas, choice({4, 2}, false));
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->PageCount(), 1);
  ASSERT_EQ(pages->Page(0).size(), 2u);
  const auto* title = dynamic_cast<TPrCenterText*>(pages->Page(0)[0].PO);
  ASSERT_TRUE(title);
  EXPECT_EQ(u8(title->Text), "в канале цветности");
  const auto* table = dynamic_cast<TPrLargeText*>(pages->Page(0)[1].PO);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->ColCount, 3);
  EXPECT_EQ(table->RowCount, 6);
  EXPECT_EQ(u8(table->CellText(0, 0)), "Тип");
  EXPECT_EQ(u8(table->CellText(1, 0)), "LA7910");
  EXPECT_EQ(u8(table->CellText(2, 0)), "TDA8366");
  EXPECT_EQ(u8(table->CellText(0, 4)), "Iпотр, мА");
  EXPECT_EQ(table->CellText(1, 4), "");  // LA7910 has no value there
  EXPECT_EQ(u8(table->CellText(2, 4)), "2 - 4");
}

// With rows {3, 1} and current 1, only TDA8362 (row 1) is printed. texts[1] is its name, and
// texts[2] is its notes, left-aligned in a box narrower than the name's. The pictures come in the
// order block diagram, connection diagram, package.
TEST_F(PrintJobTest, AOneChipPrintoutHoldsItsNameNotesDrawingsAndTable) {
  PageCanvas canvas(DefaultPageSize(), 96);
  const std::unique_ptr<TPPages> pages = build(canvas, choice({3, 1}, true, 1));
  ASSERT_TRUE(pages);
  const auto texts = placed<TPrCenterText>(*pages);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(u8(texts[1]->Text), "TDA8362 - Декодер PAL/NTSC");
  EXPECT_EQ(u8(texts[2]->Text), "Один\r\nдва\r\nтри");
  EXPECT_EQ(texts[2]->Alignment, TPrCenterText::TAlignment::Left);
  EXPECT_GT(texts[2]->BoxWidth, 0);
  EXPECT_LT(texts[2]->BoxWidth, texts[1]->BoxWidth);
  const auto pictures = placed<TPrBitmap>(*pages);
  ASSERT_EQ(pictures.size(), 3u);
  QStringList names;
  for (const TPrBitmap* picture : pictures) names << QFileInfo(picture->PictureName).fileName();
  EXPECT_EQ(names, (QStringList{QStringLiteral("btda8362.bmp"), QStringLiteral("stda8362.bmp"), QStringLiteral("Pdip52.bmp")}));
  const auto tables = placed<TPrLargeText>(*pages);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->ColCount, 2);
  EXPECT_EQ(u8(tables[0]->CellText(1, 3)), "8");
}

// The element state is first made to show row 3, through its picture names from the second-to-last
// column and its notes. Printing row 1 must leave each of these fields as it was.
TEST_F(PrintJobTest, AOneChipPrintoutLeavesTheElementWindowsChipAlone) {
  // The element window shows KA2101 (row 3); TDA8362 (row 1) is printed.
  const int shown = 3;
  ParsePictureNames(element_, element_.Stb.textAt(element_.Stb.colCount() - 2, shown));
  ShowNotes(element_, shown);
  const ElementState before = element_;
  PageCanvas canvas(DefaultPageSize(), 96);
  ASSERT_TRUE(build(canvas, choice({1}, true)));
  EXPECT_EQ(element_.PackageName, before.PackageName);
  EXPECT_EQ(element_.DiagramName, before.DiagramName);
  EXPECT_EQ(element_.SchemeName, before.SchemeName);
  EXPECT_EQ(element_.DiagramMarker, before.DiagramMarker);
  EXPECT_EQ(element_.SchemeMarker, before.SchemeMarker);
  EXPECT_EQ(element_.NotesText, before.NotesText);
}

// The label file holds only two labels, so label 1 is "Фирма" and label 5 is empty, yet the list
// still counts as loaded.
TEST_F(PrintJobTest, LabelsPastTheEndOfTheLabelListPrintEmpty) {
  std::vector<Member> members = smallCatalogue();
  setMember(members, textMember(QStringLiteral("nrint1.txt"), {"Тип", "Фирма"}));
  CatalogueFixture short_(members);
  LabelList labels;
  EXPECT_EQ(u8(labels.Label(short_.files(), catalogue_, 1, 1)), "Фирма");
  EXPECT_EQ(labels.Label(short_.files(), catalogue_, 1, 5), "");
  EXPECT_TRUE(labels.Loaded());
}

// A 150-pixel-wide page can't hold four chips and an 80-pixel-high page can't hold one. A one-chip
// choice with none current, and an empty choice, give no job either.
TEST_F(PrintJobTest, NoJobWhenTheTableDoesNotFitOrNothingIsChosen) {
  PageCanvas narrow({150, 1026}, 96);
  EXPECT_FALSE(build(narrow, choice({1, 2, 3, 4}, false))) << "too wide";
  PageCanvas low({768, 80}, 96);
  EXPECT_FALSE(build(low, choice({1}, false))) << "too tall";
  PageCanvas page(DefaultPageSize(), 96);
  EXPECT_FALSE(build(page, choice({1}, true, -1))) << "one chip, none current";
  EXPECT_FALSE(build(page, choice({}, false))) << "no chip";
}

// The block diagram is missing: the connection diagram, too tall for the rest
// of the page, shrinks onto the page where the one-point placeholder stands.
class MissingBlockDiagramTest : public PrintJobTest {
 protected:
  // The block diagram is removed, a white one-point placeholder is added, and the connection
  // diagram is made 1200 pixels high, too tall for the rest of the page.
  static std::vector<Member> members() {
    std::vector<Member> result = smallCatalogue();
    removeMember(result, QStringLiteral("btda8362.bmp"));
    setMember(result, {QStringLiteral("onepoint.bmp"), bmpBytes(1, 1, Qt::white)});
    setMember(result, {QStringLiteral("stda8362.bmp"), bmpBytes(300, 1200, Qt::darkGreen)});
    return result;
  }
  MissingBlockDiagramTest() : PrintJobTest(members()) {}
};

// pictures[0] is the one-pixel placeholder. pictures[1] is forced, is the last object on the first
// page, and is shrunk below its 1200 pixels.
TEST_F(MissingBlockDiagramTest, TheConnectionDiagramTakesThePlaceholdersPage) {
  PageCanvas canvas(DefaultPageSize(), 96);
  const std::unique_ptr<TPPages> pages = build(canvas, choice({1}, true));
  ASSERT_TRUE(pages);
  const auto pictures = placed<TPrBitmap>(*pages);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0]->Width, 1);
  EXPECT_TRUE(pictures[1]->Forced);
  ASSERT_FALSE(pages->Page(0).empty());
  EXPECT_EQ(pages->Page(0).back().PO, pictures[1]);
  EXPECT_LT(pictures[1]->Height, 1200);
}

}  // namespace
}  // namespace chipdex::test
