/*
 * Loads one stock section into a grid; an index of 26 or more throws std::out_of_range from at()
 * before anything is read.
 */
#include "suppliers/distributor_sections.h"

#include "catalogue/table_loader.h"

#include <string>

namespace chipdex {

int LoadDistributorSection(const CatalogueFiles& files, std::size_t index, StringGrid& grid) {
  const DistributorSection& section = kDistributorSections.at(index);
  return LoadTable(files.container, files.path(std::string(section.file) + ".txt"), grid, section.columns);
}

}  // namespace chipdex
