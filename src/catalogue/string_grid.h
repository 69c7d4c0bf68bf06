#pragma once
// The table type of the whole system: cells of code page 1251 text addressed by
// (column, row), an object attachable to each cell (heading pictures), column
// widths and row heights in pixels, and a current cell and top row. Windows show
// a grid; the engine fills, searches and reorders it.
//
// The texts of all cells lie in one buffer, each followed by its length; a
// cell is the offset of that length, so an empty cell costs only its offset
// and a table of 100 000 rows is a few allocations, not one per cell. The
// offsets are kept column by column: a search down column 0 reads one compact
// array.
//
// A loaded table keeps the text it was read from as that buffer: each line
// stays whole until one of its cells is first read, and is then split in
// place, the length of each field written over the separator that ends it. A
// table opens in about the time it takes to read it, and rows nobody reads
// are never split.

#include "store/text_lines.h"

#include <QImage>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// Memory for text that is written before it is read: growing it doesn't
// first fill it with zeros.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

using TextBuffer = std::vector<char, UninitializedAllocator<char>>;

// A table text made ready for StringGrid::setLines: its bytes, read straight
// into the memory the grid goes on to keep, and where each line starts.
class TableText {
 public:
  // Memory for a text of `size` bytes and at most maxLines lines; the caller
  // writes the text there.
  char* allocate(std::size_t size, std::size_t maxLines);
  // Told that the first `bytesIn` bytes are written: finds the lines among
  // them while they are still in cache.
  void arrived(std::size_t bytesIn);
  // Once the whole text is written: finds the rest of its lines. False, and
  // no lines, when there are more than maxLines.
  bool findLines();
  // A text of the given lines, which hold no line ends or zero bytes.
  static TableText fromLines(const std::vector<std::string>& lines);

  std::size_t lineCount() const { return lineStarts_.size(); }
  // Line i, without its end.
  std::string_view line(std::size_t i) const;

 private:
  friend class StringGrid;
  // Notes a line's start; false when there are too many.
  bool addLine(std::string_view line);

  // A zero byte (offset 0: the empty text), the text (under 2 GB), and one
  // zero byte that ends its last line.
  TextBuffer bytes_;
  // The offset of each line in bytes_, 0 for an empty line.
  std::vector<std::uint32_t> lineStarts_;
  std::size_t maxLines_ = 0;
  std::optional<LineSplitter> lines_;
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
  // The grid becomes `columns` columns and a row for each line of the text,
  // every cell empty and without object but those the lines fill: the fields
  // of a line, separated by "\", fill its row from column 0, fields beyond the
  // last column are ignored. Column widths are kept, row heights reset.
  void setLines(TableText text, int columns);

  CellText cell(int col, int row) const {
    if (cells_[static_cast<std::size_t>(row)] & kWaitingLine) splitLine(row);
    return textOf(cells_[index(col, row)]);
  }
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
  // A text's length follows it in one byte; kLongText there means the length
  // is kept in longLengths_.
  static constexpr unsigned char kLongText = 0xFF;
  static constexpr int kUnmeasured = -1;
  // The column 0 cell of a row whose line waits to be split holds the line's
  // offset with this bit: the one place a search down column 0 reads anyway.
  static constexpr std::uint32_t kWaitingLine = 0x8000'0000u;

 public:
  // The most text a grid holds (its buffer never grows past it): an offset in
  // it never has kWaitingLine's bit.
  static constexpr std::size_t kMaxText = kWaitingLine;

 private:

  std::size_t index(int col, int row) const {
    return static_cast<std::size_t>(col) * static_cast<std::size_t>(rowCount_) + static_cast<std::size_t>(row);
  }
  CellText textOf(std::uint32_t end) const {
    std::size_t length = static_cast<unsigned char>(text_[end]);
    if (length == kLongText) length = longLengths_.at(end);
    return std::string_view(text_.data() + end - length, length);
  }
  // Records the length of the text that ends at `end`.
  void setLength(std::uint32_t end, std::size_t length) const;
  // Splits the waiting line of a row into its cells.
  void splitLine(int row) const;
  // Adds a text at the end of the buffer; returns the offset of its length.
  std::uint32_t append(std::string_view text) {
    if (text.size() < kLongText && text_.capacity() - text_.size() > text.size()) {
      const std::uint32_t end = pushText(text);
      text_.back() = static_cast<char>(text.size());
      return end;
    }
    return appendGrowing(text);
  }
  // Adds the text and a byte for its length at the end of the buffer, which
  // has room for them (so a text lying in the buffer stays where it is).
  std::uint32_t pushText(std::string_view text) {
    const std::size_t at = text_.size();
    text_.resize(at + text.size() + 1);
    std::memcpy(text_.data() + at, text.data(), text.size());
    return static_cast<std::uint32_t>(at + text.size());
  }
  // append() where the buffer must grow or the text is long.
  std::uint32_t appendGrowing(std::string_view text);
  // The buffer holding only the empty text at offset 0.
  void resetText();

  int colCount_ = 0;
  int rowCount_ = 0;
  // The cells, their lengths and the lines waiting to be split change when a
  // line is first read, which a const reader may do: they are mutable.
  mutable TextBuffer text_ = TextBuffer(1, '\0');  // offset 0: the empty text of every empty cell
  mutable std::vector<std::uint32_t> cells_;      // column by column
  mutable std::unordered_map<std::uint32_t, std::size_t> longLengths_;
  // How many columns a waiting line fills.
  int lineColumns_ = 0;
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
