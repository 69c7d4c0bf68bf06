#pragma once
// Lookups over the element list and the sort key list: the incremental name
// search and the analogues of a chip.

#include "catalogue/string_grid.h"

#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// Makes the row whose column 0 best matches the name the grid's current row
// (and column 0 current): blanks are removed from the name; the sorted column 0
// is bisected case-insensitively in locale order; when no row equals the key,
// the first row of the final bisection window that begins with the longest
// possible beginning of the key (case-sensitive) is chosen, or the window's low
// row. An empty name only makes column 0 current. Returns the current row.
int FindByName(StringGrid& grid, std::string_view name);

// The analogues of the chip in row `row` of the element list: the lines of its
// group in the analogue list (column 2 is the group's first line; the group
// ends at a blank line or the end of the list), in file order, without the
// chip's own name. EConvertError "'%s' is not a valid integer value" for a
// group index that is not a decimal integer.
std::vector<std::string> FindAnalogues(const StringGrid& elements, int row,
                                       const std::vector<std::string>& analogueList);
// The same into column 0 of the target grid, one row per analogue and always at
// least one (empty) row. Returns the number of analogues.
int FindAnalogues(const StringGrid& elements, int row, const std::vector<std::string>& analogueList,
                  StringGrid& target);

}  // namespace chipdex
