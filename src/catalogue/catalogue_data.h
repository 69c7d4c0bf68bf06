#pragma once
// The catalogue lists of the data module: the shared grids, the analogue list,
// the heading-hint index, the element list and the dictionary, loaded once at
// start-up. A plain object the program owns; no windows.

#include "catalogue/catalogue_files.h"
#include "catalogue/heading_hints.h"
#include "catalogue/string_grid.h"

#include <string>
#include <vector>

namespace chipdex {

struct CatalogueData {
  StringGrid headgrid;  // "tabhead.txt", 6 columns; reloaded by the element window
  StringGrid SGfirma;   // "firma.txt", 9 columns
  StringGrid stHint;    // "hint.txt", 3 columns
  StringGrid indpr;     // price sections of the price list shown, 2 columns
  std::vector<std::string> Analogues;  // "analogi.txt", plain lines
  HeadingHintIndex HintIndex;          // built from stHint
  StringGrid StElem;    // "element.txt", 6 columns: the element list
  StringGrid St1;       // "dict.txt", 2 columns: the dictionary
  bool TableLoaded = false;  // a category table has been loaded since start-up
};

// The start-up loads, in this order: the analogue list, the dictionary, the
// hints and their index, the element list, the firm table; then the
// table-loaded flag is cleared. The first failure ends the loads with the
// container's message; what was loaded before it stays.
void LoadCatalogueLists(const CatalogueFiles& files, CatalogueData& data);

// Loads "tabhead.txt" into the heading grid (the element window's reload).
void LoadHeadingTable(const CatalogueFiles& files, CatalogueData& data);

// Column 3 of the heading table at the category: its title ("" past the end).
CellText CategoryTitle(const CatalogueData& data, int category);

}  // namespace chipdex
