#pragma once
// Tables in a printout: a ruled grid of word-wrapped cells whose columns are
// fitted to the page width. The cell texts are not stored; a provider gives
// the text of a cell whenever it is needed, so a table can print data that
// lives elsewhere. A table is placed on one page whole, or not at all.

#include "print/page_model.h"

#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// The text (code page 1251, CR LF line breaks) of a cell, by 0-based column and row.
using CellTextProvider = std::function<std::string(int col, int row)>;

// The next word of a text from a position: delimiters (CR, LF, blank) are
// skipped; the word runs to the next delimiter, where the position stops.
// Empty at the end of the text.
std::string_view NextWord(std::string_view text, std::size_t& position);
// The greatest single-line width of a word of the text; 0 without words.
int WidestWord(const QPainter& canvas, std::string_view text);

// Measures a table on a canvas whose font is set and draws its texts and its
// grid lines. Columns and rows of the arrays are counted from 1.
class TPrintGridData {
 public:
  TPrintGridData(QPainter& canvas, CellTextProvider cellText, int rowCount, int colCount);

  // The widest word and the widest one-line text of each column.
  void GetMinStrsWidth();
  void GetMaxStrsWidth();
  // Fits the columns into the width: an even share each, a column whose widest
  // word is wider than its share pinned at that word, the others at their
  // widest text when narrower than the share. False when even the widest words
  // don't fit.
  bool CalcWidth(int available);
  // Row heights from the texts wrapped to the column widths.
  void CalcHeight();
  // The texts and the grid lines of rows first..last, the table's top-left
  // corner at the position.
  void PrintText(QPoint position, int first, int last);
  void PaintGrid(QPoint position, int first, int last);

  CellTextProvider CellText;
  QPainter* cv;  // the canvas measured or drawn on
  std::vector<int> ColWidths;
  std::vector<int> MinWidths;
  std::vector<int> MaxWidths;
  std::vector<int> RowHeights;
  const int RowCount;
  const int ColCount;
  // Both one dot, 1/96 inch, in device pixels: 1 on the page picture, 6 at
  // 600 dpi, so a table takes the same share of the page at every resolution.
  int CellInset = 1;
  int LineWidth = 1;
  int TotalWidth = 0;
  int TotalHeight = 0;

 private:
  // A column's or a row's share of the table beside its text: the insets
  // and the line before it.
  int frame() const { return 2 * CellInset + LineWidth; }
  std::string text(int col, int row) const { return CellText(col - 1, row - 1); }
};

// A table as a printable object: fitted to the page width less the side
// margins, never split, centred on the page.
class TPrLargeText : public TPrintObject {
 public:
  using TPrintObject::TPrintObject;
  bool RecalcSize(const PrintRect& area) override;
  void Draw(QPoint position) override;

  int RowCount = 0;
  int ColCount = 1;
  int SideMargin = 0;
  CellTextProvider CellText;
  int FontSize = 0;
  std::unique_ptr<TPrintGridData> pg;
};

}  // namespace chipdex
