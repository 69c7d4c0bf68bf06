#pragma once
// The element window's state: the category table and its lists, the values the
// element window's table, pages and search share, and the per-chip state of the
// current chip. A plain object the program owns and passes to the windows.

#include "catalogue/string_grid.h"

#include <string>
#include <vector>

namespace chipdex {

struct ElementState {
  int CurrentCategory = 1;        // row of the heading table chosen; after a load, the one Stb holds
  int LoadedCategory = -1;        // row of the heading table whose table Stb holds, -1 before any load
  int MatchBoundary = 1000;       // first row drawn as not matching
  int TableRowCount = 0;          // line count of the last table load
  int FontScale = 100;            // percent by which column widths are scaled

  StringGrid Stb;     // the category table
  StringGrid Stsort;  // sort key list: caption, table column number ("003")
  StringGrid SGsort;  // range table of the parametric selection
  // Per column: the heading continues the group heading of the column to its
  // left. Set while the headings are built; cleared only by being set again.
  std::vector<bool> JoinedHeadings;
  std::string SortKeyText;  // the sort key box: "Тип прибора" after every load

  // The current chip's pictures and notes.
  std::string PackageName;
  std::string DiagramName;
  std::string SchemeName;
  char DiagramMarker = 0;
  char SchemeMarker = 0;
  std::string NotesText;

  bool JoinedHeading(int column) const {
    return column >= 0 && column < static_cast<int>(JoinedHeadings.size()) && JoinedHeadings[column];
  }
};

}  // namespace chipdex
