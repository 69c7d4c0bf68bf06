#pragma once
// TFvordis: the distributor's catalogue. Its stock list in 26 sections, one
// shown at a time as a grid chosen from the menu and searchable; a picture
// until a section is chosen.

#include "catalogue/string_grid.h"
#include "suppliers/distributor_sections.h"
#include "suppliers/maximized_form.h"

#include <array>

class QAction;
class QLabel;
class QMenu;

namespace chipdex {

class DataStore;
class PictureBox;
class StringGridView;

class TFvordis : public MaximizedForm {
  Q_OBJECT
 public:
  // The sections are read from the store's catalogue; "Поиск" opens `search`.
  // Shown with ShowForm, not modally; it prepares its contents when it
  // becomes active.
  TFvordis(DataStore& store, FormTracker& forms, TFsearch& search);

  // Switches from the picture to the grid.
  void ShowVordis();
  // Column widths by the screen rule; row 1, column 0 current and at the top.
  void GridLines();
  // Shows section k (1 to 26, menu order), chosen by the menu item.
  void LoadSection(int k, QAction& item);
  // "Поиск": the search window over the section shown.
  void N29Click();
  // "Выход".
  void N28Click();

  QLabel* Panel1;
  StringGridView* SGvordis;
  PictureBox* Image1;
  QMenu* N1;
  QMenu* N2;
  // The section items in menu order: N3 to N18 (domestic), N19 to N22,
  // Kingbright1, TREC1, N23 to N26 (imported).
  std::array<QAction*, kDistributorSections.size()> Sections{};
  QAction* N29;
  QAction* N28;

  const StringGrid& Grid() const { return grid_; }

 protected:
  void FormActivate() override;
  void FormDeactivate() override;

 private:
  DataStore& store_;
  TFsearch& search_;
  StringGrid grid_;
};

}  // namespace chipdex
