#include "catalogue/string_grid.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

// A grid of 3 columns and 3 rows whose cells read "c,r".
StringGrid numbered() {
  StringGrid grid(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid.setCell(c, r, std::to_string(c) + "," + std::to_string(r));
  return grid;
}

// Every cell but (col, row) still reads "c,r".
void expectOthersKept(const StringGrid& grid, int col, int row) {
  for (int r = 0; r < grid.rowCount(); ++r)
    for (int c = 0; c < grid.colCount(); ++c)
      if (c != col || r != row) {
        EXPECT_EQ(grid.cell(c, r), std::to_string(c) + "," + std::to_string(r)) << c << r;
      }
}

TEST(StringGridTest, EditsChangeOneCellAndKeepTheOthers) {
  const std::string longText(300, 'x');  // its length takes more than one byte
  const struct {
    std::string text;
  } cases[] = {{"a"}, {"longer than before"}, {""}, {longText}};
  for (const auto& edit : cases) {
    StringGrid grid = numbered();
    grid.setCell(1, 1, edit.text);
    EXPECT_EQ(grid.cell(1, 1), edit.text);
    expectOthersKept(grid, 1, 1);
    grid.setCell(1, 1, "1,1");  // and back again, over or after the edited text
    expectOthersKept(grid, -1, -1);
  }
}

TEST(StringGridTest, ALongTextCanBeShortenedInPlaceAndGrownAgain) {
  StringGrid grid = numbered();
  grid.setCell(2, 0, std::string(1000, 'y'));
  grid.setCell(2, 0, std::string(10, 'z'));
  EXPECT_EQ(grid.cell(2, 0), std::string(10, 'z'));
  grid.setCell(2, 0, std::string(70000, 'w'));
  EXPECT_EQ(grid.cell(2, 0).size(), 70000u);
  expectOthersKept(grid, 2, 0);
}

TEST(StringGridTest, ACellTakesAnotherCellsTextWhileTheBufferGrows) {
  StringGrid grid = numbered();
  grid.setCell(0, 0, std::string(5000, 'q'));
  for (int r = 0; r < 3; ++r)  // each longer than the cell's text: added at the end
    for (int c = 0; c < 3; ++c) grid.setCell(c, r, grid.cell(0, 0));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.cell(c, r), std::string(5000, 'q'));
  grid.setCell(0, 1, grid.cell(0, 0).substr(4990));  // shorter: written over the cell's own text
  EXPECT_EQ(grid.cell(0, 1), std::string(10, 'q'));
}

TEST(StringGridTest, SwappingRowsMovesTextsAndObjectsButNotHeights) {
  StringGrid grid = numbered();
  const auto picture = std::make_shared<const QImage>(1, 1, QImage::Format_RGB32);
  grid.setObject(2, 0, picture);
  grid.setRowHeight(0, 140);
  grid.swapRows(0, 2);
  EXPECT_EQ(grid.rowCells(0), (std::vector<std::string>{"0,2", "1,2", "2,2"}));
  EXPECT_EQ(grid.rowCells(2), (std::vector<std::string>{"0,0", "1,0", "2,0"}));
  EXPECT_EQ(grid.object(2, 2), picture);
  EXPECT_EQ(grid.object(2, 0), nullptr);
  EXPECT_EQ(grid.rowHeight(0), 140);
  EXPECT_EQ(grid.rowHeight(2), StringGrid::kDefaultRowHeight);
}

TEST(StringGridTest, ResizingKeepsTheCellsInsideAndEmptiesTheNewOnes) {
  StringGrid grid = numbered();
  grid.resize(2, 4);
  EXPECT_EQ(grid.rowCells(1), (std::vector<std::string>{"0,1", "1,1"}));
  EXPECT_EQ(grid.rowCells(3), (std::vector<std::string>{"", ""}));
  grid.resize(4, 2);
  EXPECT_EQ(grid.rowCells(0), (std::vector<std::string>{"0,0", "1,0", "", ""}));
  EXPECT_EQ(grid.textAt(0, 2), "");  // outside the grid
  EXPECT_EQ(grid.textAt(-1, 0), "");
  grid.clearCells();
  EXPECT_EQ(grid.rowCells(0), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(grid.colCount(), 4);
}

TEST(StringGridTest, RowsWaitingForTheirMeasureAreMeasuredOnceWhenAskedFor) {
  StringGrid grid = numbered();
  std::vector<int> measured;
  grid.measureRowsLater(1, 3, [&measured](const StringGrid& g, int row) {
    measured.push_back(row);
    return static_cast<int>(g.cell(0, row).size()) * 10 + row;
  });
  EXPECT_TRUE(measured.empty());
  EXPECT_EQ(grid.rowHeight(0), StringGrid::kDefaultRowHeight);
  EXPECT_EQ(grid.rowHeight(2), 32);
  EXPECT_EQ(grid.rowHeight(2), 32);
  EXPECT_EQ(measured, std::vector<int>{2});
  grid.setRowHeight(1, 50);  // a height given outright needs no measure
  EXPECT_EQ(grid.rowHeight(1), 50);
  EXPECT_EQ(measured, std::vector<int>{2});
}

// A loaded table whose lines are split when first read: "name\\firm\\notes"
// lines, the last field of row 1 longer than a length byte can hold.
StringGrid loaded(const std::string& longNotes) {
  StringGrid grid;
  grid.setLines(TableText::fromLines({"TDA8362\\Philips\\a", "KA2101\\Samsung\\" + longNotes, "", "LA7910\\Sanyo\\c\\extra"}), 3);
  return grid;
}

TEST(StringGridTest, LoadedLinesSplitWhenFirstReadAndEarlierTextsStayValid) {
  const std::string longNotes(300, 'n');
  const StringGrid grid = loaded(longNotes);
  const CellText first = grid.cell(0, 0);  // splits row 0 only
  const StringGrid copy = grid;              // rows 1-3 still waiting in both
  EXPECT_EQ(grid.rowCells(3), (std::vector<std::string>{"LA7910", "Sanyo", "c"}));
  EXPECT_EQ(grid.rowCells(1), (std::vector<std::string>{"KA2101", "Samsung", longNotes}));
  EXPECT_EQ(grid.rowCells(2), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(first, "TDA8362");  // still the text it was, after the other rows split
  EXPECT_EQ(copy.rowCells(1), grid.rowCells(1));
  EXPECT_EQ(copy.rowCells(0), grid.rowCells(0));
}

TEST(StringGridTest, EditsOfLoadedRowsBeforeTheyAreReadKeepTheirOtherCells) {
  const std::string longNotes(300, 'n');
  {
    StringGrid grid = loaded(longNotes);
    grid.setCell(1, 1, "Samsung Electronics");  // longer: added at the end
    grid.setCell(2, 3, "");
    EXPECT_EQ(grid.rowCells(1), (std::vector<std::string>{"KA2101", "Samsung Electronics", longNotes}));
    EXPECT_EQ(grid.rowCells(3), (std::vector<std::string>{"LA7910", "Sanyo", ""}));
    grid.setCell(2, 1, "short");  // a long text shortened in place
    EXPECT_EQ(grid.cell(2, 1), "short");
    grid.setCell(2, 1, longNotes + "more");
    EXPECT_EQ(grid.cell(2, 1), longNotes + "more");
  }
  {
    StringGrid grid = loaded(longNotes);
    grid.swapRows(0, 3);  // neither read yet
    EXPECT_EQ(grid.rowCells(0), (std::vector<std::string>{"LA7910", "Sanyo", "c"}));
    EXPECT_EQ(grid.rowCells(3), (std::vector<std::string>{"TDA8362", "Philips", "a"}));
  }
  {
    StringGrid grid = loaded(longNotes);
    grid.resize(2, 4);  // fewer columns: a waiting line fills only those left
    grid.resize(4, 5);  // and the new columns and row stay empty
    EXPECT_EQ(grid.rowCells(3), (std::vector<std::string>{"LA7910", "Sanyo", "", ""}));
    EXPECT_EQ(grid.rowCells(4), (std::vector<std::string>{"", "", "", ""}));
  }
}

TEST(StringGridTest, CellTextsJoinAndConvertAsTexts) {
  const StringGrid grid = numbered();
  const std::string name = "print" + grid.cell(1, 2) + ".txt";
  EXPECT_EQ(name, "print1,2.txt");
  const std::string kept = grid.cell(0, 0);
  EXPECT_EQ(kept, "0,0");
}

}  // namespace
}  // namespace chipdex
