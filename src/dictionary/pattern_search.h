#pragma once
// The pattern search over column 0 of a grid (price lists, distributor sections).

#include "catalogue/string_grid.h"

#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

struct PatternMatch {
  std::string name;  // upper-cased, up to the first "\"
  int row;
};

// MatchPattern: the rows of column 0 whose name holds the fragments of the
// pattern (split at "*", blanks removed, upper-cased) in order. An empty
// pattern, or one of stars only, matches every row.
std::vector<PatternMatch> MatchPattern(const StringGrid& grid, std::string_view pattern);

// The message when nothing matches.
const std::string& NoPatternMatchMessage();  // UTF-8

}  // namespace chipdex
