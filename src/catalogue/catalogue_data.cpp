/*
 * Fills the program's catalogue data from container members: the start-up lists with their fixed
 * column counts, the heading table when reloaded, and category titles read back from that table.
 */
#include "catalogue/catalogue_data.h"

#include "catalogue/table_loader.h"

namespace chipdex {

namespace {

// Resolves the member name against the data directory before handing it to LoadTable.
void loadGrid(const CatalogueFiles& files, std::string_view name, StringGrid& grid, int columns) {
  LoadTable(files.container, files.path(name), grid, columns);
}

}  // namespace

void LoadCatalogueLists(const CatalogueFiles& files, CatalogueData& data) {
  data.Analogues = files.lines("analogi.txt");
  loadGrid(files, "dict.txt", data.St1, 2);
  loadGrid(files, "hint.txt", data.stHint, 3);
  // The index stores row numbers of the hint grid, so it is built only after that grid is loaded.
  data.HintIndex.Build(data.stHint);
  loadGrid(files, "element.txt", data.StElem, 6);
  loadGrid(files, "firma.txt", data.SGfirma, 9);
  data.TableLoaded = false;
}

void LoadHeadingTable(const CatalogueFiles& files, CatalogueData& data) {
  loadGrid(files, "tabhead.txt", data.headgrid, 6);
}

CellText CategoryTitle(const CatalogueData& data, int category) {
  return data.headgrid.textAt(3, category);
}

}  // namespace chipdex
