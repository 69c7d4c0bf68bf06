#pragma once
// The heading-hint index: every key (heading picture number) of the hint grid
// leads to its row, whose column 1 is the hint text shown over that heading.

#include "catalogue/string_grid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

class HeadingHintIndex {
 public:
  struct Entry {
    std::string key;
    int row;
  };

  // One entry per key of column 2 of every hint row (keys separated by blanks
  // or commas), sorted case-insensitively in locale order; duplicates kept.
  void Build(const StringGrid& hints);
  void Clear() { entries_.clear(); }

  // The hint row of a heading text, by bisection; for a key listed on several
  // rows, the row of the first equal entry the bisection meets.
  std::optional<int> FindRow(std::string_view heading) const;

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// The hint text (column 1 of the hint grid) of a heading text, if any.
std::optional<std::string> HeadingHint(const HeadingHintIndex& index, const StringGrid& hints,
                                       std::string_view heading);

}  // namespace chipdex
