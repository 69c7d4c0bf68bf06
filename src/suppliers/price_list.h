#pragma once
// A firm's price list: the price window's caption, the list loaded into a
// grid, its column widths, the line it opens at and its sections menu.

#include "catalogue/catalogue_files.h"
#include "catalogue/string_grid.h"

#include <string>
#include <vector>

namespace chipdex {

// The firm's name, and " (" + addition + ")" when its addition, blanks
// trimmed, isn't empty.
std::string PriceCaption(const StringGrid& firms, int firmRow);

// Loads the firm's price list into the grid: one row per line, as many columns
// as its first line has "\" separators, a shorter line's missing fields empty.
// A missing member fails with the container's message. Returns the line count.
int LoadPriceList(const CatalogueFiles& files, const StringGrid& firms, int firmRow, StringGrid& grid);

// The screen rule for a grid of `columns` columns: a single column is the
// screen width less 30 pixels; otherwise column 0 is half the screen less 30
// and every other column shares the other half, less 5 pixels each.
std::vector<int> DefaultColumnWidths(int columns, int screenWidth);

// Column widths from the lines of a widths file, each a width on a screen 480
// pixels high scaled to the screen height, clamped to 0 .. the screen width so
// that no file makes a column negative or wider than the screen. Columns the
// file has no line for keep the grid's default width; lines beyond the column
// count are ignored. A line that isn't an integer fails with EConvertError.
std::vector<int> WidthsFromFile(const std::vector<std::string>& lines, int columns, int screenWidth,
                                int screenHeight);

// The column widths of the firm's price list: from its widths file when it
// names one (read through the container), else the screen rule.
std::vector<int> PriceColumnWidths(const CatalogueFiles& files, const StringGrid& firms, int firmRow, int columns,
                                   int screenWidth, int screenHeight);

// The price list shows its first line as a fixed heading row: the firm says so
// and the list has a line below the heading.
bool PriceHasHeading(const StringGrid& firms, int firmRow, int rowCount);

// The row a price list line shows at: a line beyond the last row goes to the
// last row, one above the first row below the fixed rows goes to that row.
int PriceRow(int line, int rowCount, int fixedRows);

// One item of the sections menu: its caption and price list line; a group
// item holds its items and has no action of its own.
struct SectionItem {
  std::string caption;
  int line = 0;
  bool group = false;
  std::vector<SectionItem> items;
};

// The sections menu from the sections grid (caption, line). When the first
// caption isn't empty every row is an item. When it is empty the rows form
// groups: row 1 starts a group, the rows after it are its items until a row
// with an empty caption ends it, and the next row starts the next group (a row
// with an empty caption outside a group makes no item). A line that isn't an
// integer fails with EConvertError.
std::vector<SectionItem> BuildSectionMenu(const StringGrid& sections);

// Loads the firm's sections file into the grid with 2 columns and builds its
// menu; no menu (and the grid untouched) when the firm names no sections file.
std::vector<SectionItem> LoadPriceSections(const CatalogueFiles& files, const StringGrid& firms, int firmRow,
                                           StringGrid& sections);

}  // namespace chipdex
