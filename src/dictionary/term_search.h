#pragma once
// The dictionary's term search.

#include "catalogue/string_grid.h"

#include <string>
#include <string_view>

namespace chipdex {

// FindTerm: the row of column 0 of the dictionary grid for a typed text,
// comparing lower-cased code-page bytes: the first term that begins with the
// whole text; else, among the terms sharing the longest matching beginning,
// the first whose next character is the nearest at or after the typed one;
// else that longest match, or the last row when nothing matches at all.
int FindTerm(const StringGrid& terms, std::string_view text);

}  // namespace chipdex
