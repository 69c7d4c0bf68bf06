#pragma once
// TFfunction: the search by function. The words typed find the chips of every
// category whose functions text has words beginning with them, best matches
// first; the chip chosen opens in the element window.

#include "functions/function_index.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace chipdex {

class DataStore;
class FormTracker;
class FunctionResults;

// A chip chosen in the window: its category and name (code page 1251).
struct ChosenChip {
  int category;
  std::string name;
};

class TFfunction : public QDialog {
  Q_OBJECT
 public:
  // The index is built from the store's catalogue; `forms` tells the window
  // when it becomes the active form.
  TFfunction(DataStore& store, FormTracker& forms);
  ~TFfunction() override;

  // The creation step.
  void FormCreate();
  // Shows the window modally over the owner, the index built first when the
  // catalogue hasn't been indexed yet or its containers have changed since.
  // Returns the chip chosen with Enter or a double click; none when the window
  // is left otherwise.
  std::optional<ChosenChip> Choose(QWidget& owner);

  QLabel* Label1;
  QLineEdit* edWords;
  QTreeView* lvChips;
  QLabel* lbText;
  QLabel* lbCount;
  QPushButton* btOpen;
  QPushButton* btClose;

 Q_SIGNALS:
  // The window became active: the element window keeps its table at its next activation.
  void formActivated();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  void edWordsChange();
  void lvChipsCurrentChange();
  void btOpenClick();
  const FunctionIndex& index();

  DataStore& store_;
  std::optional<FunctionIndex> index_;
  unsigned indexGeneration_ = 0;
  FunctionResults* results_;
  std::optional<ChosenChip> chosen_;
};

}  // namespace chipdex
