#include "catalogue/table_loader.h"

#include "core/error.h"

#include <algorithm>

namespace chipdex {

namespace {

void checkSize(std::size_t rows, int columns) {
  if (static_cast<long long>(rows) * columns > kMaxTableCells)
    throw EInvalidFileFormat("Неверный формат файла");
}

// Row `row` of the grid from the first `columns` fields of a line split at
// "\"; missing fields stay empty.
void fillRow(StringGrid& grid, int row, const std::string& line, int columns) {
  std::size_t pos = 0;
  for (int i = 0; i < columns && pos < line.size(); ++i) {
    std::size_t end = line.find('\\', pos);
    if (end == std::string::npos) end = line.size();
    grid.cell(i, row).assign(line, pos, end - pos);
    pos = end + 1;
  }
}

int fill(const std::vector<std::string>& lines, StringGrid& grid, int columns) {
  grid.resize(columns, 0);  // no cell keeps a text or picture of the previous table
  grid.resize(columns, static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) fillRow(grid, static_cast<int>(i), lines[i], columns);
  return static_cast<int>(lines.size());
}

}  // namespace

int FillTable(const std::vector<std::string>& lines, StringGrid& grid, int columns) {
  columns = std::max(columns, 0);
  checkSize(lines.size(), columns);
  return fill(lines, grid, columns);
}

int FillTableByFirstLine(const std::vector<std::string>& lines, StringGrid& grid) {
  if (lines.empty()) throw EListError("List index out of bounds");
  const int columns = static_cast<int>(std::count(lines[0].begin(), lines[0].end(), '\\'));
  checkSize(lines.size(), columns);
  return fill(lines, grid, columns);
}

int LoadTable(TCommonStream& container, const QString& fileName, StringGrid& grid, int columns) {
  std::vector<std::string> lines;
  container.LoadStrings(fileName, lines);
  return FillTable(lines, grid, columns);
}

int LoadTableByFirstLine(TCommonStream& container, const QString& fileName, StringGrid& grid) {
  std::vector<std::string> lines;
  container.LoadStrings(fileName, lines);
  return FillTableByFirstLine(lines, grid);
}

}  // namespace chipdex
