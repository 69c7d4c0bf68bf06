#pragma once
// The list files a category's row of the heading table names.

#include "catalogue/catalogue_data.h"

#include <string>

namespace chipdex {

// The print list of a category: "print" + report number (column 2) + ".txt".
std::string PrintListName(const CatalogueData& data, int category);
// The label list of a category: "nrint" + report number + ".txt".
std::string LabelListName(const CatalogueData& data, int category);

}  // namespace chipdex
