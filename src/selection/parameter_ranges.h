#pragma once
// The parametric selection over a category table: the range table (one row per
// table column c; rows 3 to C-3 are the parameters; columns: 0 overall minimum,
// 1 lower bound, 2 upper bound, 3 overall maximum, all written by FormatBound),
// the group percentages, the slider arithmetic and the search that moves the
// matching chips to the top of the table.

#include "catalogue/string_grid.h"

#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

inline constexpr double kRangeEps = 0.00001;

// Group percentages of the selection window: below 5..50, above 5..200.
inline constexpr int kBelowMin = 5, kBelowMax = 50;
inline constexpr int kAboveMin = 5, kAboveMax = 200;
inline constexpr int kDefaultPercent = 5;

// Sets up the range table for a table: C-2 rows, 4 columns; every parameter's
// overall minimum and maximum over all chips (empty when no chip has a value),
// and its search range the full span. EConvertError for a value with two
// decimal marks.
void ComputeRanges(const StringGrid& table, StringGrid& ranges);

// The range row of a parameter: its index in the parameter list (compared
// case-insensitively, first match) + 3; 2 for a name that isn't listed.
int ParameterRow(const std::vector<std::string>& parameters, std::string_view name);

// The search range of the named parameter around the value of the table's
// current row: below/above percent of the value, clamped to the overall span,
// at least 1% of the span wide. A chip without a value gets the full span.
void ApplyGroupRange(const StringGrid& table, StringGrid& ranges,
                     const std::vector<std::string>& parameters, std::string_view name,
                     int belowPercent, int abovePercent);

// Presets every parameter of the list around the current row's values, as the
// selection window does on each activation. Names past the table's parameter
// columns (a print list longer than the table) have no range row and are left
// out here and in SearchTable.
void PresetRanges(const StringGrid& table, StringGrid& ranges,
                  const std::vector<std::string>& parameters, int belowPercent, int abovePercent);

// What the slider panel shows for a parameter.
struct SliderView {
  int lower = 0;          // sb3, percent of the span
  int upper = 100;        // sb4
  bool hasSpan = false;   // false: the span is empty; the labels stay as they were
  std::string lowerText;  // Label7: the lower bound text
  std::string upperText;  // Label6: the upper bound text
};

// ShowParameter: the slider positions of the named parameter's search range,
// rounded half away from zero. EListError "Scrollbar property out of range" when
// a position falls outside 0..100.
SliderView ShowParameter(const StringGrid& ranges, const std::vector<std::string>& parameters,
                         std::string_view name);

// ApplySliders: the named parameter's search range from the slider positions
// (percent of the span); returns the new lower and upper bound texts.
SliderView ApplySliders(StringGrid& ranges, const std::vector<std::string>& parameters,
                        std::string_view name, int lower, int upper);

// Moves the rows 1..count of the table whose value of column c overlaps the
// search range of range row c to the top, in their order. Returns the first row
// after them.
int FilterRows(StringGrid& table, const StringGrid& ranges, int column, int count);

// Every narrowing parameter filters the rows that passed the previous ones.
// Returns the match boundary: 1 + the number of matching chips, the table's row
// count when no parameter narrows.
int SelectRows(StringGrid& table, const StringGrid& ranges);

struct SearchResult {
  int matchBoundary;
  int focusColumn;  // the last participating parameter's column in the table, 3 when none
};

// "&Поиск": parameters not taking part get their full span back, then the
// selection runs. `taking` are the names of the participating parameters.
SearchResult SearchTable(StringGrid& table, StringGrid& ranges,
                         const std::vector<std::string>& parameters,
                         const std::vector<std::string>& taking);

}  // namespace chipdex
