#pragma once
// The consistency check of a whole catalogue for the people who edit it: every
// member a file names exists, the element list agrees with the category tables,
// the element list and the dictionary are in the order their lookups assume,
// analogue groups and firm references point inside their files.

#include "catalogue/catalogue_files.h"

#include <string>
#include <vector>

namespace chipdex {

// One line per problem (UTF-8): "file:row: message" or "file: message"; rows
// are counted from 0, as the catalogue counts them.
std::vector<std::string> CheckCatalogue(const CatalogueFiles& files);

}  // namespace chipdex
