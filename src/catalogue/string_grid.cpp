#include "catalogue/string_grid.h"

namespace chipdex {

void StringGrid::resize(int colCount, int rowCount) {
  colCount_ = colCount < 0 ? 0 : colCount;
  rows_.resize(rowCount < 0 ? 0 : static_cast<std::size_t>(rowCount));
  for (Row& r : rows_) {
    r.cells.resize(colCount_);
    if (!r.objects.empty()) r.objects.resize(colCount_);
  }
  colWidths_.resize(colCount_, kDefaultColWidth);
}

void StringGrid::clearCells() {
  for (Row& r : rows_) {
    for (std::string& c : r.cells) c.clear();
    r.objects.clear();
  }
}

void StringGrid::setRowCells(int row, std::vector<std::string> cells) {
  cells.resize(colCount_);
  rows_[row].cells = std::move(cells);
}

const std::string& StringGrid::textAt(int col, int row) const {
  static const std::string empty;
  if (row < 0 || row >= rowCount() || col < 0 || col >= colCount_) return empty;
  return rows_[row].cells[col];
}

void StringGrid::swapRows(int a, int b) {
  std::swap(rows_[a].cells, rows_[b].cells);
  std::swap(rows_[a].objects, rows_[b].objects);
}

const StringGrid::Object& StringGrid::object(int col, int row) const {
  static const Object none;
  const Row& r = rows_[row];
  return r.objects.empty() ? none : r.objects[col];
}

void StringGrid::setObject(int col, int row, Object object) {
  Row& r = rows_[row];
  if (r.objects.empty()) {
    if (!object) return;
    r.objects.resize(colCount_);
  }
  r.objects[col] = std::move(object);
}

}  // namespace chipdex
