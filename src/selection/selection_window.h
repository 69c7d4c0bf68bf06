#pragma once
// TFanalog: the parametric selection window. The user chooses the parameters
// that take part in the search and their ranges; "&Поиск" moves the chips of
// the category table whose values lie in every range to the top, and Select
// gives back where they end.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace chipdex {

class DataStore;
class FormTracker;
class StringGrid;
struct CatalogueData;

class TFanalog : public QDialog {
  Q_OBJECT
 public:
  // Works on the category table `table` and its range table `ranges`; reads
  // the parameter lists from the store's catalogue, named in `catalogue`'s
  // heading table. Fits itself to the screen.
  TFanalog(DataStore& store, const CatalogueData& catalogue, StringGrid& table, StringGrid& ranges,
           FormTracker& forms);

  // The creation step, run once the catalogue data is open: the firm line list.
  void FormCreate();

  // Shows the window modally over `owner` on the parameters of the category
  // (a row of the heading table) whose table it works on, none taking part
  // yet. When "&Поиск" has reordered the table: the first row that does not
  // match; none when the window was left otherwise.
  std::optional<int> Select(QWidget& owner, int category);

  // Handlers.
  void FormActivate();
  void FormDeactivate();
  bool FormKeyDown(QKeyEvent& key);
  void IncludeBtnClick();
  void IncAllBtnClick();
  void ExcludeBtnClick();
  void ExcAllBtnClick();
  void OutfindClick();
  void Button1Click();
  // "&Поиск": the table reordered, the match boundary and the table's current
  // cell (row 1, the last participating parameter's column) set; the window
  // closes with the result Accepted.
  void Button2Click();
  void Button3Click();
  void Sb1Change();
  void SB2Change();
  void sb3Change();
  void sb4Change();

  // Every line of "firma.txt".
  std::vector<std::string> FirmLines;

  QLabel* LabelOut;  // "Не участвуют в поиске"
  QListWidget* infind;
  QLabel* LabelIn;  // "Участвуют в поиске"
  QListWidget* Outfind;
  QPushButton* IncludeBtn;
  QPushButton* IncAllBtn;
  QPushButton* ExcludeBtn;
  QPushButton* ExAllBtn;
  QGroupBox* GroupBox1;
  QScrollBar* Sb1;
  QLabel* Label3;
  QScrollBar* SB2;
  QLabel* Label2;
  QPushButton* Button1;
  QLabel* Label5;
  QScrollBar* sb4;
  QLabel* Label6;
  QScrollBar* sb3;
  QLabel* Label7;
  QPushButton* Button2;
  QPushButton* Button3;

 Q_SIGNALS:
  // The window became active: the element window keeps its table at its next activation.
  void formActivated();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  // The controls, laid out and connected to the handlers (selection_controls.cpp).
  void buildControls();
  // The list operations.
  void MoveSelected(QListWidget& source, QListWidget& destination);
  void MoveAll(QListWidget& source, QListWidget& destination);
  void SetButtons();
  int GetFirstSelection(const QListWidget& list) const;
  void SetItem(QListWidget& list, int index);

  // The search range of item i of Outfind around the current chip's value,
  // with the group percentages.
  void ApplyGroupRange(int i);
  // The slider panel for item i of Outfind, which becomes the list's current
  // item: the sliders then act on the parameter the panel names.
  void ShowParameter(int i);
  // The sliders and bound labels for a parameter.
  void showSliders(const std::string& name);
  void setSlidersQuietly(int lower, int upper);
  // The current item's range from the slider positions.
  void ApplySliders();
  void clearParameterLabels();
  std::string itemName(int i) const;

  DataStore& store_;
  const CatalogueData& catalogue_;
  StringGrid& table_;
  StringGrid& ranges_;
  // The category whose parameters the window shows, and where the matching
  // chips end after "&Поиск".
  int category_ = 0;
  int matchBoundary_ = 0;
  // The category's parameters: line k names table column k + 3.
  std::vector<std::string> parameters_;
  // Slider changes reach the range table only while this is set.
  bool slidersLive_ = false;
};

}  // namespace chipdex
