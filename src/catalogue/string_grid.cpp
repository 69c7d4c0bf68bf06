/*
 * Implements the grid's single text buffer and its load path. TableText allocates a buffer framed
 * by zero bytes, records line starts while the bytes arrive, and is moved into the grid by
 * setLines, which marks each line as waiting in its column 0 cell. Reading any cell of a waiting
 * row splits it in place, writing each field's length over the separator after it. setCell reuses
 * a cell's bytes when the new text fits and appends otherwise; objects, heights and widths sit in
 * side arrays sized with the rows and columns.
 */
#include "catalogue/string_grid.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace chipdex {

namespace {

[[noreturn]] void throwTooMuchText() { throw std::length_error("StringGrid: too much text"); }

// A zero byte ends a field too, so the last line, bounded only by the buffer's closing zero, still
// stops.
bool endsField(char c) { return c == '\\' || c == '\r' || c == '\n' || c == '\0'; }

// The first byte at or after `at` that ends a field ("\", CR, LF or a zero
// byte). One must come before `readable`, up to which bytes may be read; most
// fields are passed with a comparison of 16 bytes, not a branch per byte.
const char* fieldEnd(const char* at, const char* readable) {
#ifdef __SSE2__
  const __m128i separator = _mm_set1_epi8('\\');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  // Whole 16-byte blocks are loaded only while they lie before `readable`; the rest is scanned
  // byte by byte, which stops at the buffer's closing zero.
  for (; readable - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, separator), _mm_cmpeq_epi8(bytes, cr)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, zero)));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends));
    // The lowest set mask bit is the first ending byte: a mask of 0b1000 means the fourth byte, at
    // + 3.
    if (found != 0) return at + __builtin_ctz(found);
  }
#endif
  while (!endsField(*at)) ++at;
  return at;
}

}  // namespace

// ------------------------------------------------------------------ table texts

char* TableText::allocate(std::size_t size, std::size_t maxLines) {
  // Two bytes are added for the framing zeros, so the buffer stays below kMaxText and no offset
  // carries the waiting-line bit.
  if (size >= StringGrid::kMaxText - 2) throwTooMuchText();
  bytes_.resize(size + 2);
  // Offset 0 is the empty text shared by every empty cell; the last zero ends a final line that
  // has no line end.
  bytes_.front() = '\0';
  bytes_.back() = '\0';
  lineStarts_.clear();
  maxLines_ = maxLines;
  lines_.emplace(std::string_view(bytes_.data() + 1, size));
  return bytes_.data() + 1;
}

bool TableText::addLine(std::string_view line) {
  if (lineStarts_.size() == maxLines_) return false;
  // Offsets count from the buffer's start, after the leading zero, so a non-empty line never gets
  // 0, which marks an empty line.
  lineStarts_.push_back(line.empty() ? 0 : static_cast<std::uint32_t>(line.data() - bytes_.data()));
  return true;
}

void TableText::arrived(std::size_t bytesIn) {
  lines_->feed(bytesIn, [this](std::string_view line) { return addLine(line); });
}

bool TableText::findLines() {
  if (!lines_) return true;  // no text
  const bool all = lines_->finish([this](std::string_view line) { return addLine(line); });
  // A text with too many lines keeps none, so setLines would give a grid of zero rows.
  if (!all) lineStarts_.clear();
  return all;
}

std::string_view TableText::line(std::size_t i) const {
  const std::uint32_t start = lineStarts_[i];
  if (start == 0) return {};
  const char* const at = bytes_.data() + start;
  const char* end = at;
  while (*end != '\r' && *end != '\n' && *end != '\0') ++end;
  return {at, static_cast<std::size_t>(end - at)};
}

TableText TableText::fromLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // Each line takes its bytes plus one for the '\n' written after it: lines "ab" and "" need 4
  // bytes.
  for (const std::string& line : lines) size += line.size() + 1;
  TableText text;
  char* at = text.allocate(size, lines.size());
  for (const std::string& line : lines) {
    text.lineStarts_.push_back(line.empty() ? 0 : static_cast<std::uint32_t>(at - text.bytes_.data()));
    at = std::copy(line.begin(), line.end(), at);
    *at++ = '\n';
  }
  return text;
}

// ------------------------------------------------------------------ the grid

void StringGrid::setLines(TableText text, int columns) {
  // A default TableText has no buffer; giving it the two zeros keeps offset 0 readable as the
  // empty text.
  if (text.bytes_.empty()) text.allocate(0, 0);
  colCount_ = std::max(columns, 0);
  rowCount_ = static_cast<int>(text.lineStarts_.size());
  text_ = std::move(text.bytes_);
  longLengths_.clear();
  lineColumns_ = colCount_;
  // Column 0 comes first: its cells are the waiting lines.
  cells_.assign(static_cast<std::size_t>(colCount_) * static_cast<std::size_t>(rowCount_), 0);
  // Only the first rowCount entries of cells_ (column 0) take the tagged line offsets; with no
  // columns there is nowhere to put them, so the rows stay empty.
  if (colCount_ > 0)
    std::transform(text.lineStarts_.begin(), text.lineStarts_.end(), cells_.begin(),
                   [](std::uint32_t start) { return start != 0 ? start | kWaitingLine : 0; });
  objectRow_.assign(static_cast<std::size_t>(rowCount_), 0);
  objectRows_.clear();
  heights_.assign(static_cast<std::size_t>(rowCount_), kDefaultRowHeight);
  colWidths_.resize(static_cast<std::size_t>(colCount_), kDefaultColWidth);
}

void StringGrid::splitLine(int row) const {
  char* const base = text_.data();
  const char* const readable = base + text_.size();
  // Clearing the mark first makes each row split only once; without its bit the value is the
  // line's offset.
  const char* at = base + (std::exchange(cells_[static_cast<std::size_t>(row)], 0) & ~kWaitingLine);
  for (int col = 0; col < lineColumns_; ++col) {
    const char* const end = fieldEnd(at, readable);
    const char ending = *end;
    // An empty field leaves its cell 0. For "AB\CD", the '\' becomes AB's length byte (2) and the
    // cell holds that byte's offset.
    if (end != at) {
      const auto offset = static_cast<std::uint32_t>(end - base);
      setLength(offset, static_cast<std::size_t>(end - at));
      cells_[index(col, row)] = offset;
    }
    // The ending byte was read before setLength overwrote it; CR, LF or a zero ends the line,
    // leaving later columns empty, and fields past lineColumns_ are dropped.
    if (ending != '\\') return;
    at = end + 1;
  }
}

void StringGrid::setLength(std::uint32_t end, std::size_t length) const {
  char& marker = text_[end];
  if (length < kLongText) {
    // A text that shrinks below 255 bytes drops its map entry, so longLengths_ holds only ends
    // whose byte is still 0xFF.
    if (static_cast<unsigned char>(marker) == kLongText) longLengths_.erase(end);
    marker = static_cast<char>(length);
  } else {
    marker = static_cast<char>(kLongText);
    longLengths_[end] = length;
  }
}

void StringGrid::resize(int colCount, int rowCount) {
  colCount = std::max(colCount, 0);
  rowCount = std::max(rowCount, 0);
  if (colCount == colCount_ && rowCount == rowCount_) return;
  // The row stride changes with rowCount, so each column's kept rows are copied to the start of
  // its new block.
  std::vector<std::uint32_t> cells(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount), 0);
  const int keptRows = std::min(rowCount, rowCount_);
  for (int c = 0; c < std::min(colCount, colCount_); ++c)
    std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(c, 0)), keptRows,
                cells.begin() + static_cast<std::ptrdiff_t>(c) * rowCount);
  cells_ = std::move(cells);
  colCount_ = colCount;
  rowCount_ = rowCount;
  // A waiting line fills no more than the columns left; new rows have none.
  lineColumns_ = std::min(lineColumns_, colCount);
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
  longLengths_.clear();
}

CellText StringGrid::textAt(int col, int row) const {
  if (row < 0 || row >= rowCount_ || col < 0 || col >= colCount_) return {};
  return cell(col, row);
}

std::uint32_t StringGrid::appendGrowing(std::string_view text) {
  const std::size_t needed = text.size() + 1;
  // The buffer as a whole must stay within kMaxText, or its offsets could carry the waiting-line
  // bit.
  if (text_.size() + needed > kMaxText) throwTooMuchText();
  // The text may lie in this buffer: keep its place across the buffer's growth.
  const bool inside = text.data() >= text_.data() && text.data() < text_.data() + text_.size();
  const std::size_t from = inside ? static_cast<std::size_t>(text.data() - text_.data()) : 0;
  if (text_.capacity() < text_.size() + needed)
    text_.reserve(std::min(std::max(text_.capacity() * 2, text_.size() + needed), kMaxText));
  if (inside) text = std::string_view(text_.data() + from, text.size());

  const std::uint32_t end = pushText(text);
  // The new byte is uninitialized; zeroing it keeps setLength from taking stray bytes for a
  // long-length marker.
  text_.back() = '\0';  // not yet a length
  setLength(end, text.size());
  return end;
}

void StringGrid::setCell(int col, int row, std::string_view text) {
  // Splitting first keeps the row's other fields, which a write into its column 0 cell would
  // otherwise lose.
  if (cells_[static_cast<std::size_t>(row)] & kWaitingLine) splitLine(row);
  std::uint32_t& end = cells_[index(col, row)];
  if (text.empty()) {
    end = 0;
    return;
  }
  const CellText present = textOf(end);
  // Writing "XY" into a cell holding "ABCD" puts XY in the two bytes before the length byte and
  // sets the length to 2; memmove copes with a source in the same buffer.
  if (end != 0 && text.size() <= present.size()) {
    // Written over the present text, ending where it ends.
    std::memmove(text_.data() + end - text.size(), text.data(), text.size());
    setLength(end, text.size());
    return;
  }
  // A longer text, or any text for an empty cell, goes to the end; the old bytes stay in the
  // buffer, no longer referenced by this cell.
  end = append(text);
}

std::vector<std::string> StringGrid::rowCells(int row) const {
  std::vector<std::string> cells;
  cells.reserve(static_cast<std::size_t>(colCount_));
  for (int c = 0; c < colCount_; ++c) cells.emplace_back(cell(c, row));
  return cells;
}

void StringGrid::setRowCells(int row, const std::vector<std::string>& cells) {
  // Columns beyond the given texts are set empty, clearing what they held.
  for (int c = 0; c < colCount_; ++c)
    setCell(c, row, c < static_cast<int>(cells.size()) ? std::string_view(cells[c]) : std::string_view());
}

void StringGrid::swapRows(int a, int b) {
  // Only offsets move, no text bytes; a waiting line travels with its column 0 offset and is split
  // at its new row.
  for (int c = 0; c < colCount_; ++c) std::swap(cells_[index(c, a)], cells_[index(c, b)]);
  std::swap(objectRow_[a], objectRow_[b]);
}

const StringGrid::Object& StringGrid::object(int col, int row) const {
  static const Object none;
  const std::uint32_t objects = objectRow_[row];
  // A row with no objects returns one shared empty object instead of allocating a row of them.
  return objects == 0 ? none : objectRows_[objects - 1][col];
}

void StringGrid::setObject(int col, int row, Object object) {
  std::uint32_t& objects = objectRow_[row];
  if (objects == 0) {
    // An empty object for a row without objects allocates nothing; a new object row gets one slot
    // per current column.
    if (!object) return;
    objectRows_.emplace_back(static_cast<std::size_t>(colCount_));
    objects = static_cast<std::uint32_t>(objectRows_.size());
  }
  objectRows_[objects - 1][col] = std::move(object);
}

int StringGrid::rowHeight(int row) const {
  int& height = heights_[row];
  // measure_ is called only for rows marked by measureRowsLater, and its result replaces the mark,
  // so each row is measured once.
  if (height == kUnmeasured) height = measure_(*this, row);
  return height;
}

void StringGrid::measureRowsLater(int first, int last, RowMeasure measure) {
  measure_ = std::move(measure);
  first = std::max(first, 0);
  // last is exclusive, so clamping it to rowCount covers rows up to the last one.
  last = std::min(last, rowCount_);
  for (int row = first; row < last; ++row) heights_[row] = kUnmeasured;
}

}  // namespace chipdex
