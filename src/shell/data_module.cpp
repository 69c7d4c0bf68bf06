// TForm2: the data module, a window that is never shown.
#include "shell/data_module.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "layout/named_fonts.h"

namespace chipdex {

TForm2::TForm2(DataStore& store, CatalogueData& catalogue)
    : QWidget(nullptr), LbSelectedFont(SystemFont(17)), LBNormalFont(SystemFont(16)), LBAnlgIsFont(SystemFont(17)),
      store_(store), catalogue_(catalogue) {
  LbSelectedFont.setBold(true);
  LBAnlgIsFont.setUnderline(true);
}

void TForm2::FormCreate() { LoadLists(); }

void TForm2::LoadLists() { LoadCatalogueLists(CatalogueFilesOf(store_), catalogue_); }

}  // namespace chipdex
