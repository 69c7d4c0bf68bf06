#pragma once
// The table type of the whole system: cells of code page 1251 text addressed by
// (column, row), an object attachable to each cell (heading pictures), column
// widths and row heights in pixels, and a current cell and top row. Windows show
// a grid; the engine fills, searches and reorders it.

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace chipdex {

class StringGrid {
 public:
  using Object = std::shared_ptr<const QImage>;

  static constexpr int kDefaultColWidth = 64;
  static constexpr int kDefaultRowHeight = 24;

  StringGrid() = default;
  StringGrid(int colCount, int rowCount) { resize(colCount, rowCount); }

  int colCount() const { return colCount_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Resizing keeps the cells that stay inside the new size; new cells are empty.
  void resize(int colCount, int rowCount);
  void setColCount(int colCount) { resize(colCount, rowCount()); }
  void setRowCount(int rowCount) { resize(colCount_, rowCount); }
  // Every cell empty and without object; the size stays.
  void clearCells();

  const std::string& cell(int col, int row) const { return rows_[row].cells[col]; }
  std::string& cell(int col, int row) { return rows_[row].cells[col]; }
  void setCell(int col, int row, std::string text) { rows_[row].cells[col] = std::move(text); }
  // The cell's text, or the empty text for a cell outside the grid.
  const std::string& textAt(int col, int row) const;
  const std::vector<std::string>& rowCells(int row) const { return rows_[row].cells; }
  void setRowCells(int row, std::vector<std::string> cells);

  const Object& object(int col, int row) const;
  void setObject(int col, int row, Object object);

  // Exchanges two whole rows: texts and attached objects (not heights).
  void swapRows(int a, int b);

  int colWidth(int col) const { return colWidths_[col]; }
  void setColWidth(int col, int width) { colWidths_[col] = width; }
  int rowHeight(int row) const { return rows_[row].height; }
  void setRowHeight(int row, int height) { rows_[row].height = height; }

  // The current cell and the first row shown below the fixed rows.
  int col() const { return col_; }
  int row() const { return row_; }
  void setCol(int col) { col_ = col; }
  void setRow(int row) { row_ = row; }
  int topRow() const { return topRow_; }
  void setTopRow(int row) { topRow_ = row; }

 private:
  struct Row {
    std::vector<std::string> cells;
    std::vector<Object> objects;  // empty until an object is attached
    int height = kDefaultRowHeight;
  };

  int colCount_ = 0;
  std::vector<Row> rows_;
  std::vector<int> colWidths_;
  int col_ = 0;
  int row_ = 0;
  int topRow_ = 0;
};

}  // namespace chipdex
