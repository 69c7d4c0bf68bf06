/*
 * Searches the element list's sorted name column by bisection with a prefix fallback, and gathers
 * a chip's analogues from its group in the analogue list, as strings or into column 0 of a grid.
 */
#include "catalogue/name_search.h"

#include "core/number_text.h"
#include "core/text_encoding.h"

#include <algorithm>

namespace chipdex {

int FindByName(StringGrid& grid, std::string_view name) {
  grid.setCol(0);
  if (name.empty()) return grid.row();

  std::string key(name);
  key.erase(std::remove(key.begin(), key.end(), ' '), key.end());

  int lo = 0;
  int hi = grid.rowCount();
  int mid = 0;
  int compare = 1;
  // The window lo..hi narrows until it spans at most three rows or the key matches; hi starts at
  // rowCount, one past the last row.
  while (hi - lo > 2 && compare != 0) {
    mid = lo + (hi - lo) / 2;
    compare = compareText(key, grid.cell(0, mid));
    if (compare < 0) hi = mid;
    else lo = mid;
  }
  if (compare == 0) {
    grid.setRow(mid);
    return mid;
  }

  // The longest beginning of the key that a row of the window begins with.
  for (; !key.empty(); key.pop_back()) {
    // Each shorter beginning of the key is tried over the whole window: for "KT315" the tries are
    // "KT315", "KT31", "KT3" and so on; row hi may be rowCount, which textAt reads as empty.
    for (int r = lo; r <= hi; ++r) {
      if (grid.textAt(0, r).starts_with(key)) {
        grid.setRow(r);
        return r;
      }
    }
  }
  grid.setRow(lo);
  return lo;
}

std::vector<std::string> FindAnalogues(const StringGrid& elements, int row,
                                       const std::vector<std::string>& analogueList) {
  std::vector<std::string> analogues;
  const CellText group = elements.textAt(2, row);
  if (group.empty()) return analogues;
  const CellText own = elements.textAt(0, row);
  const int size = static_cast<int>(analogueList.size());
  // The group runs from the index in column 2 to the first blank line or the list's end; a
  // negative or too large index gives no analogues.
  for (int i = toInteger(group); i >= 0 && i < size && !trimmed(analogueList[i]).empty(); ++i)
    if (analogueList[i] != own) analogues.push_back(analogueList[i]);
  return analogues;
}

int FindAnalogues(const StringGrid& elements, int row, const std::vector<std::string>& analogueList,
                  StringGrid& target) {
  std::vector<std::string> analogues = FindAnalogues(elements, row, analogueList);
  const int count = static_cast<int>(analogues.size());
  target.resize(target.colCount() < 1 ? 1 : target.colCount(), 0);
  // Columns are kept but all old rows are dropped first, so no earlier analogue survives.
  target.resize(target.colCount(), std::max(count, 1));
  for (int i = 0; i < count; ++i) target.setCell(0, i, std::move(analogues[i]));
  return count;
}

}  // namespace chipdex
