#pragma once
// Derives the element index "element.txt" from the other catalogue texts:
// every chip of every category table, its analogue group, its firm references
// (from the price lists of the firm table), pictures and notes, sorted by name
// in the order the name search assumes.

#include "demo/catalogue_texts.h"

#include <string>
#include <vector>

namespace chipdex::demo {

// One chip row of a category table.
struct ChipRow {
  std::string name;
  int category = 0;  // the category number: its line of tabhead.txt
  std::string pictures;
  std::string notes;
  QString source;
  int line = 0;  // 1-based line in the source
};

// The chips of every category of tabhead.txt, in table order. Every line of
// tabhead.txt is a category: the category window numbers its 17 categories
// 0 to 16, the lines of tabhead.txt.
std::vector<ChipRow> readCategoryChips(const CatalogueTexts& texts);

struct ElementIndex {
  std::vector<std::string> lines;  // the lines of element.txt
  int chips = 0;
  int chipsWithAnalogues = 0;
  int chipsWithFirms = 0;
  int firmReferenceCount = 0;
};

// Chip names must be unique across the categories (also ignoring letter case,
// since the name search ignores it).
ElementIndex deriveElementIndex(const CatalogueTexts& texts);

}  // namespace chipdex::demo
