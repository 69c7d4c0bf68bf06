#pragma once
// TFPrice: the price list window. A firm's price list as a grid, opened on the
// line of the chip, with the firm's sections menu, the pattern search and, for
// the distributor, the way into its catalogue.

#include "catalogue/string_grid.h"
#include "suppliers/maximized_form.h"

class QAction;
class QMenu;

namespace chipdex {

class DataStore;
class StringGridView;
class TFvordis;
struct CatalogueData;
struct SectionItem;

class TFPrice : public MaximizedForm {
  Q_OBJECT
 public:
  // The price lists are read from the store's catalogue with the firm list and
  // the price section index of `catalogue`; "Поиск" opens `search`, "Каталог"
  // the distributor's catalogue `vordis`.
  TFPrice(DataStore& store, CatalogueData& catalogue, FormTracker& forms, TFsearch& search,
          TFvordis& vordis);

  // The creation step: scaled to the screen.
  void FormCreate();
  // Loads the firm's price list and shows the window on the line: caption,
  // column widths, heading row, sections menu and "Каталог" for the firm.
  void ShowPriceList(int firmRow, int line);

  // A section item: its line becomes the top row and the current row.
  void N1Click(QAction& item);
  // "Выход".
  void N2Click();
  // "Поиск": the search window over the price list.
  void N3Click();
  // "Каталог": the distributor's catalogue.
  void N4Click();

  StringGridView* SG1;
  QMenu* N1;
  QAction* N3;
  QAction* N4;
  QAction* N2;

  // The price list shown.
  const StringGrid& Grid() const { return grid_; }

 Q_SIGNALS:
  // The window became active: the element window keeps its table at its next activation.
  void formActivated();

 protected:
  void FormActivate() override;

 private:
  void fillSections(int firmRow);
  void addSectionItems(QMenu& menu, const std::vector<SectionItem>& items);
  // Makes the row the top row and the current row, column 0 current.
  void goToRow(int row);

  DataStore& store_;
  CatalogueData& catalogue_;
  TFsearch& search_;
  TFvordis& vordis_;
  StringGrid grid_;
};

}  // namespace chipdex
