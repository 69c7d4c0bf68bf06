#pragma once
// Catalogue table texts into string grids: lines of fields separated by "\",
// no quoting. Each loader has a pure part over the lines or the text and the
// part that reads the member through the container, split into lines as
// LoadStrings splits it.

#include "catalogue/string_grid.h"
#include "store/container.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// A grid of more cells than this is refused with "Неверный формат файла": a
// hostile file can't make a loader allocate without bound.
inline constexpr long long kMaxTableCells = 8'000'000;

// One row per line, `columns` columns. A line with fewer fields gives empty
// cells, fields beyond the column count are ignored. Returns the line count.
int FillTable(const std::vector<std::string>& lines, StringGrid& grid, int columns);

// A self-sized table (price lists): as many columns as the first line holds
// "\" characters. EListError "List index out of bounds" when there are no lines;
// the grid then keeps its contents. Returns the line count.
int FillTableByFirstLine(const std::vector<std::string>& lines, StringGrid& grid);

// The same over a whole table text, split into lines as LoadStrings splits a
// member; its bytes go into the grid's text buffer without a copy per line.
int FillTableFromText(std::string_view text, StringGrid& grid, int columns);

// The same over a member of the container; fileName is the data directory and
// the file name. A missing member fails with the container's message and leaves
// the grid as it was.
int LoadTable(TCommonStream& container, const QString& fileName, StringGrid& grid, int columns);
int LoadTableByFirstLine(TCommonStream& container, const QString& fileName, StringGrid& grid);

}  // namespace chipdex
