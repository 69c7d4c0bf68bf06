/*
 * Keeps a four-column range table beside a category table and uses it to narrow the table's chips.
 * ComputeRanges sizes it and fills each parameter's overall span; PresetRanges and ApplyGroupRange
 * set search bounds around the current row's value, and ShowParameter and ApplySliders convert
 * between bounds and slider positions 0..100. SearchTable restores full spans for parameters not
 * taking part, then SelectRows runs FilterRows per narrowing parameter, each pass seeing only the
 * rows earlier passes kept at the top. A parameter's range row is its list index plus 3 and is
 * also used as its table column.
 */
#include "selection/parameter_ranges.h"

#include "catalogue/grid_sort.h"
#include "catalogue/value_text.h"
#include "core/error.h"
#include "core/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chipdex {

namespace {

enum RangeColumn { kMinimum = 0, kLower = 1, kUpper = 2, kMaximum = 3 };

double bound(const StringGrid& ranges, int row, RangeColumn column) {
  return ParseNumber(ranges.textAt(column, row));
}

bool hasRow(const StringGrid& ranges, int row) { return row >= 0 && row < ranges.rowCount(); }

// Slider position of a bound within the span, rounded half away from zero.
int sliderPosition(double value, double min, double max) {
  // Example: value 2.5 in span 1..3 gives (1.5 * 100 / 2) = 75; callers must keep max different
  // from min.
  const long long position = std::llround((value - min) * 100 / (max - min));
  if (position < 0 || position > 100) throw EListError("Scrollbar property out of range");
  return static_cast<int>(position);
}

// How many parameters of the list have a range row. A print list may name
// more parameters than the table has columns; those have no row, can't narrow
// the search, and are left out of the operations over the whole list, so that
// a long list costs no more than the table's own parameters.
std::size_t rangedCount(const std::vector<std::string>& parameters, const StringGrid& ranges) {
  // Example: 8 range rows hold parameters at rows 3..7, so a list of 7 names has 5 ranged; fewer
  // than 3 rows gives 0.
  return std::min(parameters.size(), static_cast<std::size_t>(std::max(ranges.rowCount() - 3, 0)));
}

// ParameterRow over the first `count` parameters of the list.
int rowAmong(const std::vector<std::string>& parameters, std::size_t count, std::string_view name) {
  for (std::size_t k = 0; k < count; ++k)
    if (compareText(parameters[k], name) == 0) return static_cast<int>(k) + 3;
  // An unlisted name lands on row 2, just before the first parameter row.
  return 2;
}

void applyGroupRange(const StringGrid& table, StringGrid& ranges, int c, int belowPercent, int abovePercent) {
  if (!hasRow(ranges, c)) return;
  const ValueRange value = ParseRange(table.textAt(c, table.row()));
  const double min = bound(ranges, c, kMinimum);
  const double max = bound(ranges, c, kMaximum);

  // Example: value 10, 5% below and 5% above, span 0..1000: lower 9.5, upper 10.5; the step of 10
  // exceeds the width 1, so upper becomes 20.5.
  double lower = value.low - value.low * belowPercent * 0.01;
  if (min > lower) lower = min;
  double upper = value.high + value.high * abovePercent * 0.01;
  // An upper bound below zero falls back to the overall maximum.
  if (max < upper || upper < 0) upper = max;
  const double step = (max - min) * 0.01;
  if (step > upper - lower) upper += step;

  ranges.setCell(kLower, c, FormatBound(lower));
  ranges.setCell(kUpper, c, FormatBound(upper));
}

}  // namespace

void ComputeRanges(const StringGrid& table, StringGrid& ranges) {
  const int columns = table.colCount();
  ranges.resize(4, 0);
  // A table of C columns gets C-2 range rows; with C = 10 that is rows 0..7, parameters on rows
  // 3..7.
  ranges.resize(4, columns > 2 ? columns - 2 : 0);
  for (int c = 3; c <= columns - 3; ++c) {
    double min = std::numeric_limits<double>::infinity();
    // The maximum starts at 0, so the recorded maximum is never below 0.
    double max = 0;
    bool any = false;
    for (int r = 1; r < table.rowCount(); ++r) {
      const ValueRange value = ParseRange(table.textAt(c, r));
      if (!value.hasValue()) continue;
      any = true;
      if (value.low < min) min = value.low;
      if (value.high > max) max = value.high;
    }
    // A column with no parsed value gets empty texts in all four cells.
    const std::string lowest = any ? FormatBound(min) : std::string();
    const std::string highest = any ? FormatBound(max) : std::string();
    ranges.setCell(kMinimum, c, lowest);
    ranges.setCell(kLower, c, lowest);
    ranges.setCell(kUpper, c, highest);
    ranges.setCell(kMaximum, c, highest);
  }
}

int ParameterRow(const std::vector<std::string>& parameters, std::string_view name) {
  return rowAmong(parameters, parameters.size(), name);
}

void ApplyGroupRange(const StringGrid& table, StringGrid& ranges,
                     const std::vector<std::string>& parameters, std::string_view name,
                     int belowPercent, int abovePercent) {
  applyGroupRange(table, ranges, ParameterRow(parameters, name), belowPercent, abovePercent);
}

void PresetRanges(const StringGrid& table, StringGrid& ranges,
                  const std::vector<std::string>& parameters, int belowPercent, int abovePercent) {
  // A name past the ranged parameters has no row of its own (a repeated name
  // has the row of its first occurrence, which is preset already).
  const std::size_t count = rangedCount(parameters, ranges);
  for (std::size_t k = 0; k < count; ++k)
    applyGroupRange(table, ranges, rowAmong(parameters, count, parameters[k]), belowPercent, abovePercent);
}

SliderView ShowParameter(const StringGrid& ranges, const std::vector<std::string>& parameters,
                         std::string_view name) {
  SliderView view;
  const int c = ParameterRow(parameters, name);
  const double min = bound(ranges, c, kMinimum);
  const double max = bound(ranges, c, kMaximum);
  // Equal bounds return the default view (hasSpan false) before sliderPosition would divide by a
  // zero span.
  if (max == min) return view;
  view.hasSpan = true;
  view.lower = sliderPosition(bound(ranges, c, kLower), min, max);
  view.upper = sliderPosition(bound(ranges, c, kUpper), min, max);
  view.lowerText = ranges.textAt(kLower, c);
  view.upperText = ranges.textAt(kUpper, c);
  return view;
}

SliderView ApplySliders(StringGrid& ranges, const std::vector<std::string>& parameters,
                        std::string_view name, int lower, int upper) {
  SliderView view;
  view.lower = lower;
  view.upper = upper;
  const int c = ParameterRow(parameters, name);
  if (!hasRow(ranges, c)) return view;
  const double min = bound(ranges, c, kMinimum);
  const double max = bound(ranges, c, kMaximum);
  view.hasSpan = max != min;
  // Example: span 0..200 with the lower slider at 25 gives a lower bound of 50.
  view.lowerText = FormatBound(min + (max - min) * lower * 0.01);
  view.upperText = FormatBound(min + (max - min) * upper * 0.01);
  ranges.setCell(kLower, c, view.lowerText);
  ranges.setCell(kUpper, c, view.upperText);
  return view;
}

int FilterRows(StringGrid& table, const StringGrid& ranges, int column, int count) {
  const double lower = bound(ranges, column, kLower);
  const double upper = bound(ranges, column, kUpper);
  // Only data rows 1..rowCount-1 exist, so count is clamped to them.
  if (count > table.rowCount() - 1) count = table.rowCount() - 1;
  int dst = 1;
  for (int r = 1; r <= count; ++r) {
    const ValueRange value = ParseRange(table.textAt(column, r));
    // A chip passes when its own low..high interval overlaps the search range, widened by
    // kRangeEps on both sides.
    if (value.low < upper + kRangeEps && value.high > lower - kRangeEps) {
      // Each match is swapped up to the next free top row, so matches keep their relative order.
      if (r != dst) SwapRows(table, r, dst);
      ++dst;
    }
  }
  // One past the last match, so 1 when nothing matched.
  return dst;
}

int SelectRows(StringGrid& table, const StringGrid& ranges) {
  int n = table.rowCount();
  for (int c = 3; c <= table.colCount() - 3; ++c) {
    // Only a parameter whose bounds lie inside its span narrows; each pass filters just the n-1
    // rows that passed before. Example: 11 rows, first pass keeps 4, so n becomes 5 and the next
    // pass checks rows 1..4.
    if (bound(ranges, c, kLower) > bound(ranges, c, kMinimum) + kRangeEps ||
        bound(ranges, c, kMaximum) > bound(ranges, c, kUpper) + kRangeEps)
      n = FilterRows(table, ranges, c, n - 1);
  }
  return n;
}

SearchResult SearchTable(StringGrid& table, StringGrid& ranges,
                         const std::vector<std::string>& parameters,
                         const std::vector<std::string>& taking) {
  std::vector<std::string_view> takingSorted(taking.begin(), taking.end());
  // Sorted with the same lessText comparator that binary_search uses below.
  std::sort(takingSorted.begin(), takingSorted.end(), lessText);
  int focus = 3;
  const std::size_t count = rangedCount(parameters, ranges);
  for (std::size_t k = 0; k < count; ++k) {
    const int c = static_cast<int>(k) + 3;
    if (std::binary_search(takingSorted.begin(), takingSorted.end(), parameters[k], lessText)) {
      focus = c;
      continue;
    }
    // A parameter not taking part gets its full span, so SelectRows does not count it as
    // narrowing.
    ranges.setCell(kLower, c, ranges.textAt(kMinimum, c));
    ranges.setCell(kUpper, c, ranges.textAt(kMaximum, c));
  }
  return {SelectRows(table, ranges), focus};
}

}  // namespace chipdex
