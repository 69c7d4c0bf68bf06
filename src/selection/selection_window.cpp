// TFanalog: the parametric selection window.
#include "selection/selection_window.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/category_lists.h"
#include "core/text_encoding.h"
#include "layout/named_fonts.h"
#include "selection/parameter_ranges.h"
#include "shell/error_report.h"
#include "shell/form_tracker.h"
#include "shell/key_preview.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "store/data_store.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace chipdex {

namespace {

// FormActivate appends the current chip's name, from column 0 of the table's current row, to this
// caption.
const QString kCaptionStart = QStringLiteral("Подбор аналога для элемента  ");

// A bound as the catalogue writes numbers: with a decimal comma.
QString shownBound(const std::string& bound) { return fromCp1251(bound).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

// The store, catalogue and both tables are kept as references, so they must outlive the window;
// the controls are built before FitFormToScreen so the fit sees the laid-out size.
TFanalog::TFanalog(DataStore& store, const CatalogueData& catalogue, StringGrid& table, StringGrid& ranges,
                   FormTracker& forms)
    : QDialog(nullptr), store_(store), catalogue_(catalogue), table_(table), ranges_(ranges) {
  setWindowTitle(QStringLiteral("Подбор по параметрам"));
  UseMinimizableFrame(*this, Qt::Dialog);
  setFont(SystemFont(13));
  buildControls();
  FitFormToScreen(*this);
  new KeyPreview(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
  forms.Watch(*this, [this] { FormActivate(); });
}

// Reads every line of firma.txt into FirmLines.
void TFanalog::FormCreate() { FirmLines = CatalogueFilesOf(store_).lines("firma.txt"); }

// The lists are emptied before showing, and FormActivate refills them. Only Button2Click accepts,
// so Esc, Button3 or any other close gives nullopt.
std::optional<int> TFanalog::Select(QWidget& owner, int category) {
  category_ = category;
  infind->clear();
  Outfind->clear();
  if (ShowModalOver(*this, owner) != QDialog::Accepted) return std::nullopt;
  return matchBoundary_;
}

// ------------------------------------------------------------ activation

void TFanalog::FormActivate() {
  // Coming back to the element window keeps the table as the selection left it.
  Q_EMIT formActivated();
  setWindowTitle(kCaptionStart + fromCp1251(table_.textAt(0, table_.row())));
  // Read again on every activation, since category_ may differ between calls to Select.
  parameters_ = CatalogueFilesOf(store_).lines(PrintListName(catalogue_, category_));

  // Every parameter's range is preset around the current chip with the
  // current percentages; the window starts with no parameter taking part.
  const QSignalBlocker quietIn(infind);
  // Blocking keeps the clearing and refilling from firing currentRowChanged, and so OutfindClick,
  // on a half-built list.
  const QSignalBlocker quietOut(Outfind);
  infind->clear();
  Outfind->clear();
  for (const std::string& name : parameters_) infind->addItem(fromCp1251(name));
  // Each parameter's range is preset with the current Sb1 and SB2 percentages.
  PresetRanges(table_, ranges_, parameters_, Sb1->value(), SB2->value());
  if (!parameters_.empty()) showSliders(parameters_.back());
  clearParameterLabels();
  // Focuses infind and selects its first row; SetButtons then enables only the include buttons,
  // since Outfind is empty.
  SetItem(*infind, 0);
}

void TFanalog::FormDeactivate() { parameters_.clear(); }

void TFanalog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Only hides made by the program, such as accept or reject, drop the parameters; a hide from the
  // window system, such as minimising, keeps them.
  if (!event->spontaneous()) FormDeactivate();
}

bool TFanalog::FormKeyDown(QKeyEvent& key) {
  // Only a plain Esc is taken; Esc with a modifier, like every other key, is passed on.
  if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return false;
  Button3Click();
  return true;
}

// ------------------------------------------------------------ list operations

void TFanalog::MoveSelected(QListWidget& source, QListWidget& destination) {
  // From the last item to the first: several selected items arrive in reverse order.
  const QSignalBlocker quietSource(&source);
  // Taking items changes the lists' current rows, so both are blocked so that OutfindClick does
  // not run mid-move. The loop runs backward because takeItem shifts every later index down, and
  // going backward leaves the unvisited indices valid.
  const QSignalBlocker quietDestination(&destination);
  for (int i = source.count() - 1; i >= 0; --i) {
    if (!source.item(i)->isSelected()) continue;
    destination.addItem(source.takeItem(i));
  }
}

// Always taking item 0 keeps the source's order in the destination.
void TFanalog::MoveAll(QListWidget& source, QListWidget& destination) {
  const QSignalBlocker quietSource(&source);
  const QSignalBlocker quietDestination(&destination);
  while (source.count() > 0) destination.addItem(source.takeItem(0));
}

// Each pair of buttons is enabled only while its source list has items.
void TFanalog::SetButtons() {
  IncludeBtn->setEnabled(infind->count() > 0);
  IncAllBtn->setEnabled(infind->count() > 0);
  ExcludeBtn->setEnabled(Outfind->count() > 0);
  ExAllBtn->setEnabled(Outfind->count() > 0);
}

// Returns -1 when nothing is selected, and SetItem then clamps that to row 0.
int TFanalog::GetFirstSelection(const QListWidget& list) const {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) return i;
  return -1;
}

void TFanalog::SetItem(QListWidget& list, int index) {
  list.setFocus();
  if (list.count() > 0) {
    const QSignalBlocker quiet(&list);
    // The clamp keeps the old position in range: with 5 items, moving the last two leaves 3, so a
    // first selection of 3 becomes row 2. Select adds to the existing selection instead of
    // replacing it.
    list.setCurrentRow(std::clamp(index, 0, list.count() - 1), QItemSelectionModel::Select);
  }
  SetButtons();
}

// Converted back to CP1251 to match the names in parameters_; an index without an item, such as a
// current row of -1, gives an empty name.
std::string TFanalog::itemName(int i) const {
  const QListWidgetItem* item = Outfind->item(i);
  return item ? toCp1251(item->text()) : std::string();
}

// ------------------------------------------------------------ ranges

void TFanalog::ApplyGroupRange(int i) {
  chipdex::ApplyGroupRange(table_, ranges_, parameters_, itemName(i), Sb1->value(), SB2->value());
}

// A missing item, as for row -1, leaves the panel unchanged. NoUpdate makes the item current
// without touching the selection, and the blocker stops currentRowChanged from calling back into
// OutfindClick.
void TFanalog::ShowParameter(int i) {
  QListWidgetItem* item = Outfind->item(i);
  if (!item) return;
  {
    const QSignalBlocker quiet(Outfind);
    Outfind->setCurrentItem(item, QItemSelectionModel::NoUpdate);
  }
  Label5->setText(item->text());
  showSliders(itemName(i));
}

// A parameter without a span puts the sliders at 0 and 100, leaving the labels and slidersLive_ as
// they were.
void TFanalog::showSliders(const std::string& name) {
  const SliderView view = chipdex::ShowParameter(ranges_, parameters_, name);
  if (!view.hasSpan) {
    setSlidersQuietly(0, 100);
    return;
  }
  setSlidersQuietly(view.lower, view.upper);
  Label7->setText(shownBound(view.lowerText));
  Label6->setText(shownBound(view.upperText));
  slidersLive_ = true;
}

// Clearing slidersLive_ makes sb3Change and sb4Change return at once, so a move from 0–20 to 50–80
// passes through 50–20 without pushing the other slider or writing the range table.
void TFanalog::setSlidersQuietly(int lower, int upper) {
  const bool live = slidersLive_;
  slidersLive_ = false;
  sb3->setValue(lower);
  sb4->setValue(upper);
  slidersLive_ = live;
}

// Acts on Outfind's current row, which ShowParameter set when the panel last changed.
void TFanalog::ApplySliders() {
  const SliderView view =
      chipdex::ApplySliders(ranges_, parameters_, itemName(Outfind->currentRow()), sb3->value(), sb4->value());
  Label7->setText(shownBound(view.lowerText));
  Label6->setText(shownBound(view.upperText));
}

void TFanalog::clearParameterLabels() {
  Label5->clear();
  Label6->clear();
  Label7->clear();
}

// ------------------------------------------------------------ events

void TFanalog::IncludeBtnClick() {
  // n is Outfind's size before the move, so the arrivals occupy n to last. For example, with 2
  // items and 3 moved, n is 2, last is 4, rows 2 to 4 get group ranges and the panel shows row 4;
  // when nothing was selected last is n−1, so neither step runs.
  const int n = Outfind->count();
  const int first = GetFirstSelection(*infind);
  MoveSelected(*infind, *Outfind);
  SetItem(*infind, first);
  const int last = Outfind->count() - 1;
  if (last >= 1) Outfind->item(last - 1)->setSelected(false);
  if (last >= 0) Outfind->item(last)->setSelected(true);
  for (int i = n; i <= last; ++i) ApplyGroupRange(i);
  if (last >= n) ShowParameter(last);
}

void TFanalog::IncAllBtnClick() {
  const int n = Outfind->count();
  MoveAll(*infind, *Outfind);
  SetItem(*infind, 0);
  const int last = Outfind->count() - 1;
  for (int i = n; i <= last; ++i) ApplyGroupRange(i);
  if (last >= n) ShowParameter(last);
}

// SetItem updates the buttons first, so ExcludeBtn being enabled tells whether Outfind still has
// items to show.
void TFanalog::ExcludeBtnClick() {
  const int first = GetFirstSelection(*Outfind);
  MoveSelected(*Outfind, *infind);
  SetItem(*Outfind, first);
  if (infind->count() > 0) infind->item(infind->count() - 1)->setSelected(true);
  // The panel follows the parameter the sliders now act on.
  if (ExcludeBtn->isEnabled()) ShowParameter(Outfind->currentRow());
  else clearParameterLabels();
}

void TFanalog::ExcAllBtnClick() {
  MoveAll(*Outfind, *infind);
  SetItem(*Outfind, 0);
  // After the move Outfind is empty and ExcludeBtn disabled, so the panel labels are cleared.
  if (infind->count() > 0) infind->item(0)->setSelected(true);
  if (!ExcludeBtn->isEnabled()) clearParameterLabels();
}

void TFanalog::OutfindClick() { ShowParameter(Outfind->currentRow()); }

// Applies the group percentages to each selected participating parameter; the panel ends on the
// last of them.
void TFanalog::Button1Click() {
  for (int i = 0; i < Outfind->count(); ++i) {
    if (!Outfind->item(i)->isSelected()) continue;
    ApplyGroupRange(i);
    ShowParameter(i);
  }
}

void TFanalog::Button2Click() {
  std::vector<std::string> taking;
  // Every item of Outfind takes part, selected or not.
  for (int i = 0; i < Outfind->count(); ++i) taking.push_back(itemName(i));
  const SearchResult result = SearchTable(table_, ranges_, parameters_, taking);
  matchBoundary_ = result.matchBoundary;
  if (table_.rowCount() > 1) table_.setRow(1);
  // A table without parameter columns keeps its current column visible.
  table_.setCol(std::max(1, std::min(result.focusColumn, table_.colCount() - 3)));
  accept();
}

// Rejecting makes Select return nullopt.
void TFanalog::Button3Click() { reject(); }

// A value of 20 reads "-20%".
void TFanalog::Sb1Change() { Label3->setText(QStringLiteral("-%1%").arg(Sb1->value())); }

void TFanalog::SB2Change() { Label2->setText(QStringLiteral("+%1%").arg(SB2->value())); }

void TFanalog::sb3Change() {
  // Ignored while the sliders are set quietly or while no parameter takes part. Pushing sb4 up,
  // for instance from 50 to 60 when sb3 reaches 60, fires sb4Change, which applies once before
  // this call applies again.
  if (!slidersLive_ || Outfind->count() == 0) return;
  if (sb4->value() < sb3->value()) sb4->setValue(sb3->value());
  ApplySliders();
}

void TFanalog::sb4Change() {
  if (!slidersLive_ || Outfind->count() == 0) return;
  // This keeps the minimum no higher than the maximum by pulling sb3 down, the mirror of
  // sb3Change.
  if (sb4->value() < sb3->value()) sb3->setValue(sb4->value());
  ApplySliders();
}

}  // namespace chipdex
