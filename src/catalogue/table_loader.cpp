#include "catalogue/table_loader.h"

#include "core/error.h"

#include <algorithm>

namespace chipdex {

namespace {

// The lines become the grid's rows; a table of too many cells is refused
// before the grid changes.
int fill(TableText text, StringGrid& grid, int columns) {
  const std::size_t rows = text.lineCount();
  if (static_cast<long long>(rows) * columns > kMaxTableCells) throw EInvalidFileFormat("Неверный формат файла");
  grid.setLines(std::move(text), columns);
  return static_cast<int>(rows);
}

// A table of more lines than a grid may have cells is refused once its lines are found.
void findLines(TableText& text) {
  if (!text.findLines()) throw EInvalidFileFormat("Неверный формат файла");
}

TableText textOf(std::string_view bytes) {
  TableText text;
  std::copy(bytes.begin(), bytes.end(), text.allocate(bytes.size(), kMaxTableCells));
  findLines(text);
  return text;
}

// The member read into the text, its lines found piece by piece as they come.
TableText memberText(TCommonStream& container, const QString& fileName) {
  TableText text;
  container.LoadBytes(
      fileName, [&text](qint64 size) { return text.allocate(static_cast<std::size_t>(size), kMaxTableCells); },
      [&text](qint64 bytesIn) { text.arrived(static_cast<std::size_t>(bytesIn)); });
  findLines(text);
  return text;
}

int separatorCount(std::string_view line) { return static_cast<int>(std::count(line.begin(), line.end(), '\\')); }

int columnsOfFirstLine(const TableText& text) {
  if (text.lineCount() == 0) throw EListError("List index out of bounds");
  return separatorCount(text.line(0));
}

}  // namespace

int FillTable(const std::vector<std::string>& lines, StringGrid& grid, int columns) {
  return fill(TableText::fromLines(lines), grid, std::max(columns, 0));
}

int FillTableByFirstLine(const std::vector<std::string>& lines, StringGrid& grid) {
  if (lines.empty()) throw EListError("List index out of bounds");
  return fill(TableText::fromLines(lines), grid, separatorCount(lines[0]));
}

int FillTableFromText(std::string_view text, StringGrid& grid, int columns) {
  return fill(textOf(text), grid, std::max(columns, 0));
}

int LoadTable(TCommonStream& container, const QString& fileName, StringGrid& grid, int columns) {
  return fill(memberText(container, fileName), grid, std::max(columns, 0));
}

int LoadTableByFirstLine(TCommonStream& container, const QString& fileName, StringGrid& grid) {
  TableText text = memberText(container, fileName);
  const int columns = columnsOfFirstLine(text);
  return fill(std::move(text), grid, columns);
}

}  // namespace chipdex
