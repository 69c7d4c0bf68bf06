#pragma once
// The element window's search page: the name search over the whole catalogue
// with the chosen chip's analogues, sorting the table by a column, and the ways
// to the parametric selection and to the buy page.

#include "catalogue/string_grid.h"

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

namespace chipdex {

class StringGridView;
class DataStore;
class TForm1;
struct CatalogueData;
struct ElementState;

class SearchPage : public QWidget {
  Q_OBJECT
 public:
  // The page acts on the element window it is a page of.
  SearchPage(TForm1& window, DataStore& store, CatalogueData& catalogue, ElementState& state,
             QWidget* parent);

  // The page is entered: the element list at its chip, the analogues, the name box.
  void Enter();
  // The name box shows the chip's name, and the element list moves to it
  // (once a table has been loaded); the chip is not chosen by this.
  void ShowNameInBox(const std::string& name);
  // After a table load: the sort key list and its box ("Тип прибора"). When
  // the list already showed the keys of the category loaded (the chosen chip's,
  // see ShowChosenChipsSortKeys), it keeps keptRow, the key chosen in it
  // before the load, and the box its text.
  void ShowSortKeys(int keptRow = -1);
  // The sort key list follows the chip chosen in the element list: the keys of
  // its category, before the category's table is loaded.
  void ShowChosenChipsSortKeys();

  // The name box's text changed: the chip it leads to is chosen.
  void MaskEdit3Change();
  // Controls.
  QLabel* Label5;
  QLineEdit* MaskEdit3;
  StringGridView* StElem;
  QLabel* Label2;
  StringGridView* stanalog;
  QPushButton* SpeedButton2;
  QPushButton* Button3;
  QLabel* Label1;
  QLineEdit* MaskEdit1;
  StringGridView* Stsort;
  QPushButton* Button4;
  // "&Где купить?": the element window opens the buy page for the chosen chip.
  QPushButton* Button2;

 private:
  // Handlers.
  void StElemClick();
  void StElemDblClick();
  void StElemDrawCell(QPainter& painter, int col, int row, const QRect& rect);
  bool StElemSelectCell(int col, int row);
  bool stanalogSelectCell(int col, int row);
  void SpeedButton2Click();
  void Button3Click();
  void MaskEdit1Change();
  void StsortDblClick();
  void StsortEnter();
  bool StsortSelectCell(int col, int row);
  void Button4Click();

  void positionElementList(const std::string& name);
  // The analogues of the element list's current chip.
  void showAnalogues();
  // The sort key box's text looked up in the list.
  void findSortKey();
  // The element list's chip: its name, " -  " and its category title.
  QString listChipCaption() const;

  TForm1& window_;
  DataStore& store_;
  CatalogueData& catalogue_;
  ElementState& state_;
  // The analogue list: the names of the chosen chip's analogues in column 0.
  StringGrid analogues_{2, 1};
  // The category whose keys the sort key list shows, -1 before any.
  int sortKeysCategory_ = -1;
};

}  // namespace chipdex
