#pragma once
// Reordering the rows of a grid: by the value of a parameter column and by the
// text of a column. Both sorts are stable: rows with equal keys keep their
// previous order, for any number of rows.

#include "catalogue/string_grid.h"

namespace chipdex {

// Exchanges rows a and b in every column: texts and attached objects.
void SwapRows(StringGrid& grid, int a, int b);

// Rows first..last in ascending order of the middle of their value range
// (ParseRange) rounded to two decimals; chips without a value count as 0 and so
// come first. Columns 0 to 2 (name, firm, functions) are sorted as text instead.
// EConvertError for a value with two decimal marks; the rows then keep their order.
void SortByValue(int first, int last, StringGrid& grid, int column);

// Rows first..last in the case-insensitive locale order of the column's text.
void SortByText(int first, int last, StringGrid& grid, int column);

}  // namespace chipdex
