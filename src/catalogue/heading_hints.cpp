/*
 * Builds a sorted key-to-row index over the hint grid and answers heading lookups by bisecting it.
 * Entries keep row numbers, so Build must run again whenever the hint grid is reloaded.
 */
#include "catalogue/heading_hints.h"

#include "core/text_encoding.h"

#include <algorithm>

namespace chipdex {

void HeadingHintIndex::Build(const StringGrid& hints) {
  entries_.clear();
  for (int r = 0; r < hints.rowCount(); ++r) {
    const CellText keys = hints.textAt(2, r);
    std::size_t pos = 0;
    while (pos < keys.size()) {
      // Keys are runs between blanks and commas: a column-2 text of "12, 14 15" gives three
      // entries for the same row.
      const std::size_t start = keys.find_first_not_of(" ,", pos);
      if (start == std::string_view::npos) break;
      std::size_t end = keys.find_first_of(" ,", start);
      if (end == std::string_view::npos) end = keys.size();
      entries_.push_back({std::string(keys.substr(start, end - start)), r});
      pos = end;
    }
  }
  // The sort uses the same compareText as the bisection in FindRow, so the two agree on order; the
  // sort is stable, so duplicate keys stay in row order.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return compareText(a.key, b.key) < 0; });
}

std::optional<int> HeadingHintIndex::FindRow(std::string_view heading) const {
  int lo = 0;
  int hi = static_cast<int>(entries_.size()) - 1;
  while (lo <= hi) {
    const int i = lo + (hi - lo) / 2;
    const int c = compareText(entries_[i].key, heading);
    if (c == 0) return entries_[i].row;
    // Bisection needs the sorted order from Build; an index that was never built has no entries
    // and finds nothing.
    if (c < 0) lo = i + 1;
    else hi = i - 1;
  }
  return std::nullopt;
}

std::optional<std::string> HeadingHint(const HeadingHintIndex& index, const StringGrid& hints,
                                       std::string_view heading) {
  const std::optional<int> row = index.FindRow(heading);
  if (!row) return std::nullopt;
  return hints.textAt(1, *row);
}

}  // namespace chipdex
