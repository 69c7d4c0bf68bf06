#include "catalogue/string_grid.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace chipdex {

void StringGrid::resize(int colCount, int rowCount) {
  colCount = std::max(colCount, 0);
  rowCount = std::max(rowCount, 0);
  if (colCount == colCount_ && rowCount == rowCount_) return;
  std::vector<std::uint32_t> cells(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount), 0);
  const int keptRows = std::min(rowCount, rowCount_);
  for (int c = 0; c < std::min(colCount, colCount_); ++c)
    std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(c, 0)), keptRows,
                cells.begin() + static_cast<std::ptrdiff_t>(c) * rowCount);
  cells_ = std::move(cells);
  colCount_ = colCount;
  rowCount_ = rowCount;
  if (cells_.empty()) resetText();  // no cell refers to a text any more
  objectRow_.resize(static_cast<std::size_t>(rowCount), 0);
  if (rowCount == 0) objectRows_.clear();
  for (std::vector<Object>& objects : objectRows_) objects.resize(static_cast<std::size_t>(colCount));
  heights_.resize(static_cast<std::size_t>(rowCount), kDefaultRowHeight);
  colWidths_.resize(static_cast<std::size_t>(colCount), kDefaultColWidth);
}

void StringGrid::clearCells() {
  std::fill(cells_.begin(), cells_.end(), 0);
  resetText();
  std::fill(objectRow_.begin(), objectRow_.end(), 0);
  objectRows_.clear();
}

void StringGrid::resetText() {
  text_.assign(1, '\0');
  text_.shrink_to_fit();
}

void StringGrid::reserveText(std::size_t bytes) { text_.reserve(text_.size() + bytes); }

CellText StringGrid::textAt(int col, int row) const {
  if (row < 0 || row >= rowCount_ || col < 0 || col >= colCount_) return {};
  return cell(col, row);
}

std::uint32_t StringGrid::appendGrowing(std::string_view text) {
  const bool isLong = text.size() >= kLongText;
  const std::size_t needed = 1 + (isLong ? sizeof(std::uint32_t) : 0) + text.size();
  if (text.size() > std::numeric_limits<std::uint32_t>::max() ||
      text_.size() + needed > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("StringGrid: too much text");
  // The text may lie in this buffer: keep its place across the buffer's growth.
  const bool inside = text.data() >= text_.data() && text.data() < text_.data() + text_.size();
  const std::size_t from = inside ? static_cast<std::size_t>(text.data() - text_.data()) : 0;
  if (text_.capacity() < text_.size() + needed) text_.reserve(std::max(text_.capacity() * 2, text_.size() + needed));
  if (inside) text = std::string_view(text_.data() + from, text.size());

  const auto offset = static_cast<std::uint32_t>(text_.size());
  if (isLong) {
    const auto length = static_cast<std::uint32_t>(text.size());
    char bytes[1 + sizeof length];
    bytes[0] = static_cast<char>(kLongText);
    std::memcpy(bytes + 1, &length, sizeof length);
    text_.append(bytes, sizeof bytes);
  } else {
    text_.push_back(static_cast<char>(text.size()));
  }
  text_.append(text.data(), text.size());
  return offset;
}

void StringGrid::setCell(int col, int row, std::string_view text) {
  std::uint32_t& offset = cells_[index(col, row)];
  if (text.empty()) {
    offset = 0;
    return;
  }
  const CellText present = textOf(offset);
  if (offset != 0 && text.size() <= present.size()) {
    // Written over the present text, its length in the same form as before.
    char* at = text_.data() + offset;
    char* body = const_cast<char*>(present.data());
    std::memmove(body, text.data(), text.size());
    if (static_cast<unsigned char>(*at) == kLongText) {
      const auto length = static_cast<std::uint32_t>(text.size());
      std::memcpy(at + 1, &length, sizeof length);
    } else {
      *at = static_cast<char>(text.size());
    }
    return;
  }
  offset = append(text);
}

std::vector<std::string> StringGrid::rowCells(int row) const {
  std::vector<std::string> cells;
  cells.reserve(static_cast<std::size_t>(colCount_));
  for (int c = 0; c < colCount_; ++c) cells.emplace_back(cell(c, row));
  return cells;
}

void StringGrid::setRowCells(int row, const std::vector<std::string>& cells) {
  for (int c = 0; c < colCount_; ++c)
    setCell(c, row, c < static_cast<int>(cells.size()) ? std::string_view(cells[c]) : std::string_view());
}

void StringGrid::swapRows(int a, int b) {
  for (int c = 0; c < colCount_; ++c) std::swap(cells_[index(c, a)], cells_[index(c, b)]);
  std::swap(objectRow_[a], objectRow_[b]);
}

const StringGrid::Object& StringGrid::object(int col, int row) const {
  static const Object none;
  const std::uint32_t objects = objectRow_[row];
  return objects == 0 ? none : objectRows_[objects - 1][col];
}

void StringGrid::setObject(int col, int row, Object object) {
  std::uint32_t& objects = objectRow_[row];
  if (objects == 0) {
    if (!object) return;
    objectRows_.emplace_back(static_cast<std::size_t>(colCount_));
    objects = static_cast<std::uint32_t>(objectRows_.size());
  }
  objectRows_[objects - 1][col] = std::move(object);
}

int StringGrid::rowHeight(int row) const {
  int& height = heights_[row];
  if (height == kUnmeasured) height = measure_(*this, row);
  return height;
}

void StringGrid::measureRowsLater(int first, int last, RowMeasure measure) {
  measure_ = std::move(measure);
  first = std::max(first, 0);
  last = std::min(last, rowCount_);
  for (int row = first; row < last; ++row) heights_[row] = kUnmeasured;
}

}  // namespace chipdex
