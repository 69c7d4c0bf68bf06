#include "catalogue/grid_sort.h"

#include "catalogue/value_text.h"
#include "core/number_text.h"
#include "core/text_encoding.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace chipdex {

namespace {

// Puts the rows first.. into the order `order` gives (order[i] = the offset of
// the row, counted from first, that goes to position i), at most one exchange
// per row.
void applyOrder(StringGrid& grid, int first, const std::vector<std::size_t>& order) {
  const int n = static_cast<int>(order.size());
  std::vector<int> at(n), where(n);  // at[p]: original row now at p; where[o]: position of original o
  std::iota(at.begin(), at.end(), 0);
  std::iota(where.begin(), where.end(), 0);
  for (int p = 0; p < n; ++p) {
    const int q = where[order[p]];
    if (q == p) continue;
    SwapRows(grid, first + p, first + q);
    std::swap(at[p], at[q]);
    where[at[p]] = p;
    where[at[q]] = q;
  }
}

// Rows first.. in ascending order of their keys, rows of equal keys in their present order.
void sortRows(StringGrid& grid, int first, const std::vector<double>& keys) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  applyOrder(grid, first, order);
}

// Clamps first..last to the rows of the grid; false when nothing is left to sort.
bool clampRows(const StringGrid& grid, int& first, int& last) {
  first = std::max(first, 0);
  last = std::min(last, grid.rowCount() - 1);
  return first < last;
}

}  // namespace

void SwapRows(StringGrid& grid, int a, int b) { grid.swapRows(a, b); }

void SortByValue(int first, int last, StringGrid& grid, int column) {
  if (column < 3) {
    SortByText(first, last, grid, column);
    return;
  }
  if (!clampRows(grid, first, last)) return;
  std::vector<double> keys;
  keys.reserve(static_cast<std::size_t>(last - first + 1));
  for (int r = first; r <= last; ++r) {
    const ValueRange range = ParseRange(grid.textAt(column, r));
    double middle = (range.low + range.high) * 0.5;
    if (middle < 0) middle = 0;
    // Values that agree to two decimals are equal, as their written keys were.
    keys.push_back(toFloat(formatFloat(middle, 2)));
  }
  sortRows(grid, first, keys);
}

void SortByText(int first, int last, StringGrid& grid, int column) {
  if (!clampRows(grid, first, last)) return;
  std::vector<std::string_view> texts;
  texts.reserve(static_cast<std::size_t>(last - first + 1));
  for (int r = first; r <= last; ++r) texts.push_back(grid.textAt(column, r));
  applyOrder(grid, first, collationOrder(texts));
}

}  // namespace chipdex
