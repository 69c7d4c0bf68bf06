#pragma once
// TForm2: the data module, a window that is never shown. Its creation loads
// the catalogue lists; it holds the named fonts the other windows draw with.

#include <QFont>
#include <QWidget>

namespace chipdex {

class DataStore;
struct CatalogueData;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  // Its lists are those of `catalogue`, loaded from the store's catalogue.
  TForm2(DataStore& store, CatalogueData& catalogue);

  // The creation step: the start-up loads of the catalogue lists.
  void FormCreate();
  // Loads the catalogue lists (dictionary, firms, elements, hints,
  // analogues), again after an update has changed the data.
  void LoadLists();

  // The named fonts keep their design size on every screen: they are drawn in
  // tables whose column widths are fixed in pixels.
  // The current table row's font.
  QFont LbSelectedFont;
  // The table's font.
  QFont LBNormalFont;
  // The element list's font for chips with known suppliers.
  QFont LBAnlgIsFont;

 private:
  DataStore& store_;
  CatalogueData& catalogue_;
};

}  // namespace chipdex
