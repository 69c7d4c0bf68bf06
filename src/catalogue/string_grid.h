#pragma once
// The table type of the whole system: cells of code page 1251 text addressed by
// (column, row), an object attachable to each cell (heading pictures), column
// widths and row heights in pixels, and a current cell and top row. Windows show
// a grid; the engine fills, searches and reorders it.
//
// The texts of all cells lie back to back in one buffer, each after its length;
// a cell is the offset of its text in that buffer, so an empty cell costs only
// its offset and a table of 100 000 rows is two allocations, not one per cell.
// The offsets are kept column by column: a search down column 0 reads one
// compact array.

#include <QImage>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// The text of a cell: a view of the grid's buffer, valid until the grid next
// changes. Where code keeps a text beyond that, it converts to std::string.
class CellText : public std::string_view {
 public:
  constexpr CellText() = default;
  constexpr CellText(std::string_view text) : std::string_view(text) {}
  operator std::string() const { return std::string(data(), size()); }

  friend std::string operator+(CellText a, std::string_view b) { return join(a, b); }
  friend std::string operator+(std::string_view a, CellText b) { return join(a, b); }
  friend std::string operator+(CellText a, CellText b) { return join(a, b); }

 private:
  static std::string join(std::string_view a, std::string_view b) {
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a).append(b);
    return joined;
  }
};

class StringGrid {
 public:
  using Object = std::shared_ptr<const QImage>;
  // Measures the height of a row when it is first asked for (see measureRowsLater).
  using RowMeasure = std::function<int(const StringGrid& grid, int row)>;

  static constexpr int kDefaultColWidth = 64;
  static constexpr int kDefaultRowHeight = 24;

  StringGrid() = default;
  StringGrid(int colCount, int rowCount) { resize(colCount, rowCount); }

  int colCount() const { return colCount_; }
  int rowCount() const { return rowCount_; }
  // Resizing keeps the cells that stay inside the new size; new cells are empty.
  void resize(int colCount, int rowCount);
  void setColCount(int colCount) { resize(colCount, rowCount_); }
  void setRowCount(int rowCount) { resize(colCount_, rowCount); }
  // Every cell empty and without object; the size stays.
  void clearCells();
  // Room for this many more bytes of cell text, for a loader that knows it.
  void reserveText(std::size_t bytes);
  // A loader's fast setCell for an empty cell (as every cell is after a
  // resize to no rows and back): the text goes to the end of the buffer.
  void fillEmptyCell(int col, int row, std::string_view text) {
    if (!text.empty()) cells_[index(col, row)] = append(text);
  }

  CellText cell(int col, int row) const { return textOf(cells_[index(col, row)]); }
  // A text shorter than or as long as the cell's present one is written over
  // it; a longer one is added at the end of the buffer. The text may be
  // another cell's of the same grid.
  void setCell(int col, int row, std::string_view text);
  // The cell's text, or the empty text for a cell outside the grid.
  CellText textAt(int col, int row) const;
  std::vector<std::string> rowCells(int row) const;
  // Missing texts at the end leave their cells empty; extra ones are ignored.
  void setRowCells(int row, const std::vector<std::string>& cells);

  const Object& object(int col, int row) const;
  void setObject(int col, int row, Object object);

  // Exchanges two whole rows: texts and attached objects (not heights).
  void swapRows(int a, int b);

  int colWidth(int col) const { return colWidths_[col]; }
  void setColWidth(int col, int width) { colWidths_[col] = width; }
  // A row waiting for its measure is measured here, once.
  int rowHeight(int row) const;
  void setRowHeight(int row, int height) { heights_[row] = height; }
  // Rows first to last - 1 (within the grid) get their heights from `measure`
  // when each is first asked for: a view asks only for the rows it shows.
  void measureRowsLater(int first, int last, RowMeasure measure);

  // The current cell and the first row shown below the fixed rows.
  int col() const { return col_; }
  int row() const { return row_; }
  void setCol(int col) { col_ = col; }
  void setRow(int row) { row_ = row; }
  int topRow() const { return topRow_; }
  void setTopRow(int row) { topRow_ = row; }

 private:
  // A text's length goes before it in one byte, or as kLongText and four bytes.
  static constexpr unsigned char kLongText = 0xFF;
  static constexpr int kUnmeasured = -1;

  std::size_t index(int col, int row) const {
    return static_cast<std::size_t>(col) * static_cast<std::size_t>(rowCount_) + static_cast<std::size_t>(row);
  }
  CellText textOf(std::uint32_t offset) const {
    const char* at = text_.data() + offset;
    const auto length = static_cast<unsigned char>(*at);
    if (length != kLongText) return std::string_view(at + 1, length);
    std::uint32_t longLength = 0;
    std::memcpy(&longLength, at + 1, sizeof longLength);
    return std::string_view(at + 1 + sizeof longLength, longLength);
  }
  // Adds a text at the end of the buffer; returns its offset.
  std::uint32_t append(std::string_view text) {
    if (text.size() < kLongText && text_.capacity() - text_.size() > text.size()) {
      const auto offset = static_cast<std::uint32_t>(text_.size());
      text_.push_back(static_cast<char>(text.size()));
      text_.append(text);
      return offset;
    }
    return appendGrowing(text);
  }
  // append() where the buffer must grow or the text is long.
  std::uint32_t appendGrowing(std::string_view text);
  // The buffer holding only the empty text at offset 0.
  void resetText();

  int colCount_ = 0;
  int rowCount_ = 0;
  std::string text_ = std::string(1, '\0');  // offset 0: the empty text of every empty cell
  std::vector<std::uint32_t> cells_;        // column by column
  // Per row: 0, or 1 + the index in objectRows_ of the row's objects.
  std::vector<std::uint32_t> objectRow_;
  std::vector<std::vector<Object>> objectRows_;
  mutable std::vector<int> heights_;
  RowMeasure measure_;
  std::vector<int> colWidths_;
  int col_ = 0;
  int row_ = 0;
  int topRow_ = 0;
};

}  // namespace chipdex
