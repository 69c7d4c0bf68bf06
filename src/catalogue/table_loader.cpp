#include "catalogue/table_loader.h"

#include "core/error.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace chipdex {

namespace {

void checkSize(std::size_t rows, int columns) {
  if (static_cast<long long>(rows) * columns > kMaxTableCells)
    throw EInvalidFileFormat("Неверный формат файла");
}

// The first "\\" in [at, end), or end. Bytes up to `readable` may be read: a
// field is mostly found with one comparison of 16 bytes, without a branch per
// byte.
const char* fieldEnd(const char* at, const char* end, const char* readable) {
#ifdef __SSE2__
  const __m128i separator = _mm_set1_epi8('\\');
  while (at < end && readable - at >= 16) {
    auto found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), separator)));
    if (end - at < 16) found &= (1u << (end - at)) - 1;
    if (found != 0) return at + __builtin_ctz(found);
    at += 16;
  }
  if (at >= end) return end;
#endif
  while (at < end && *at != '\\') ++at;
  return at;
}

// Columns first to last - 1 of row `row` from the fields of a line split at
// "\\"; missing fields stay empty. Returns what follows the fields taken.
// Bytes up to `readable` (at or past the line's end) may be read.
std::string_view fillFields(StringGrid& grid, int row, std::string_view line, int first, int last,
                            const char* readable) {
  const char* at = line.data();
  const char* const end = at + line.size();
  for (int col = first; col < last && at < end; ++col) {
    const char* const next = fieldEnd(at, end, readable);
    grid.fillEmptyCell(col, row, std::string_view(at, static_cast<std::size_t>(next - at)));
    at = next < end ? next + 1 : end;
  }
  return {at, static_cast<std::size_t>(end - at)};
}

std::string_view fillFields(StringGrid& grid, int row, std::string_view line, int first, int last) {
  return fillFields(grid, row, line, first, last, line.data() + line.size());
}

// An empty grid of `rows` rows: no cell keeps a text or picture of the previous table.
void clearTo(StringGrid& grid, int columns, std::size_t rows) {
  checkSize(rows, columns);
  grid.resize(columns, 0);
  grid.resize(columns, static_cast<int>(rows));
}

int fillFromLines(const std::vector<std::string>& lines, StringGrid& grid, int columns) {
  clearTo(grid, columns, lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) fillFields(grid, static_cast<int>(i), lines[i], 0, columns);
  return static_cast<int>(lines.size());
}

// The text's lines into the grid, its bytes copied once into the grid's
// buffer: first the texts of column 0, so that a search down the column reads
// them close together, then the rest of each line.
int fillFromText(std::string_view text, StringGrid& grid, int columns) {
  std::vector<std::string_view> lines;
  TextLines split(text);
  for (std::string_view line; split.next(line);) lines.push_back(line);
  clearTo(grid, columns, lines.size());
  if (columns == 0) return static_cast<int>(lines.size());
  grid.reserveText(text.size() + lines.size());
  const char* const readable = text.data() + text.size();
  for (std::size_t row = 0; row < lines.size(); ++row)
    lines[row] = fillFields(grid, static_cast<int>(row), lines[row], 0, 1, readable);
  for (std::size_t row = 0; row < lines.size(); ++row)
    fillFields(grid, static_cast<int>(row), lines[row], 1, columns, readable);
  return static_cast<int>(lines.size());
}

int separatorCount(std::string_view line) { return static_cast<int>(std::count(line.begin(), line.end(), '\\')); }

std::string_view firstLine(std::string_view text) {
  std::string_view line;
  if (!TextLines(text).next(line)) throw EListError("List index out of bounds");
  return line;
}

std::string_view textOf(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

int FillTable(const std::vector<std::string>& lines, StringGrid& grid, int columns) {
  return fillFromLines(lines, grid, std::max(columns, 0));
}

int FillTableByFirstLine(const std::vector<std::string>& lines, StringGrid& grid) {
  if (lines.empty()) throw EListError("List index out of bounds");
  return fillFromLines(lines, grid, separatorCount(lines[0]));
}

int FillTableFromText(std::string_view text, StringGrid& grid, int columns) {
  return fillFromText(text, grid, std::max(columns, 0));
}

int FillTableByFirstLineFromText(std::string_view text, StringGrid& grid) {
  return fillFromText(text, grid, separatorCount(firstLine(text)));
}

int LoadTable(TCommonStream& container, const QString& fileName, StringGrid& grid, int columns) {
  return FillTableFromText(textOf(container.LoadBytes(fileName)), grid, columns);
}

int LoadTableByFirstLine(TCommonStream& container, const QString& fileName, StringGrid& grid) {
  return FillTableByFirstLineFromText(textOf(container.LoadBytes(fileName)), grid);
}

}  // namespace chipdex
