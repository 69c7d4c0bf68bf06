// The search page of the element window TForm1: the name search over the whole
// catalogue with the chosen chip's analogues, sorting the table, and the way to
// the parametric selection.
#include "element/search_page.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/name_search.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "element/category_table.h"
#include "element/element_peers.h"
#include "element/element_state.h"
#include "element/element_window.h"
#include "layout/named_fonts.h"
#include "selection/selection_window.h"
#include "shell/data_module.h"
#include "shell/error_report.h"
#include "shell/grid_view.h"
#include "shell/push_buttons.h"
#include "shell/window_colours.h"
#include "shell/window_control.h"
#include "store/data_store.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace chipdex {

namespace {

// A list on the search page: names one to a row, only column 0 shows and can
// be chosen.
StringGridView* listView(QWidget* parent, StringGrid* grid, int width) {
  auto* view = new StringGridView(parent);
  view->setFont(SystemFont(17));
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view->setFixedWidth(width);
  // The chosen name is marked as the table marks its current cell.
  QPalette navy = view->palette();
  navy.setColor(QPalette::Highlight, kNavy);
  navy.setColor(QPalette::HighlightedText, Qt::white);
  view->setPalette(navy);
  view->setGrid(grid);
  view->setListStyle();
  return view;
}

bool firstColumnOnly(int col) { return col == 0; }

// Sets the text of a box without running its change handler.
void setBoxText(QLineEdit* box, const std::string& text) {
  const QSignalBlocker quiet(box);
  box->setText(fromCp1251(text));
}

}  // namespace

SearchPage::SearchPage(TForm1& window, DataStore& store, CatalogueData& catalogue, ElementState& state,
                       QWidget* parent)
    : QWidget(parent), window_(window), store_(store), catalogue_(catalogue), state_(state) {
  setFont(SystemFont(13));
  Label5 = new QLabel(QStringLiteral("Название микросхемы"), this);
  MaskEdit3 = new QLineEdit(this);
  StElem = listView(this, &catalogue_.StElem, 170);
  MaskEdit3->setFixedWidth(170);
  Label2 = new QLabel(QStringLiteral("Аналог"), this);
  stanalog = listView(this, &analogues_, 150);
  stanalog->setFixedHeight(170);
  SpeedButton2 = PlainButton(QStringLiteral("<<"), this);
  SpeedButton2->setFixedWidth(36);
  Button3 = PlainButton(QStringLiteral("П&одбор по параметрам"), this);
  Label1 = new QLabel(QStringLiteral("Сортировать таблицу по"), this);
  MaskEdit1 = new QLineEdit(this);
  Stsort = listView(this, &state_.Stsort, 190);
  MaskEdit1->setFixedWidth(190);
  Button4 = PlainButton(QStringLiteral("&Применить"), this);
  Button2 = PlainButton(QStringLiteral("&Где купить?"), this);

  auto* analogueRow = new QHBoxLayout;
  analogueRow->addWidget(SpeedButton2, 0, Qt::AlignTop);
  analogueRow->addWidget(stanalog, 0, Qt::AlignTop);
  auto* analogueColumn = new QVBoxLayout;
  analogueColumn->addLayout(analogueRow);
  analogueColumn->addStretch();

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setHorizontalSpacing(12);
  layout->addWidget(Label5, 0, 0);
  layout->addWidget(MaskEdit3, 1, 0);
  layout->addWidget(StElem, 2, 0, 2, 1);
  // "Аналог" stands on the line of "Название микросхемы", over the analogue list.
  auto* analogueHeading = new QHBoxLayout;
  analogueHeading->addSpacing(SpeedButton2->width() + analogueRow->spacing());
  analogueHeading->addWidget(Label2);
  layout->addLayout(analogueHeading, 0, 1);
  layout->addLayout(analogueColumn, 2, 1);
  layout->addWidget(Button3, 3, 1);
  layout->addWidget(Label1, 0, 3);
  layout->addWidget(MaskEdit1, 1, 3);
  layout->addWidget(Stsort, 2, 3);
  layout->addWidget(Button4, 3, 3);
  // "&Где купить?" below the element list.
  layout->addWidget(Button2, 4, 0);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(2, 1);

  connect(MaskEdit3, &QLineEdit::textEdited, this, [this] { Guarded([this] { MaskEdit3Change(); }); });
  connect(MaskEdit1, &QLineEdit::textChanged, this, [this] { Guarded([this] { MaskEdit1Change(); }); });
  StElem->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
    StElemDrawCell(painter, col, row, rect);
  };
  StElem->OnSelectCell = [this](int col, int row) { return StElemSelectCell(col, row); };
  StElem->OnClick = [this] { StElemClick(); };
  StElem->OnDblClick = [this] { StElemDblClick(); };
  stanalog->OnSelectCell = [this](int col, int row) { return stanalogSelectCell(col, row); };
  // A chip without analogues shows an empty list, no chosen empty row.
  stanalog->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
    if (analogues_.textAt(col, row).empty()) painter.fillRect(rect, stanalog->palette().color(QPalette::Base));
    else stanalog->DrawCellDefault(painter, col, row, rect);
  };
  Stsort->OnSelectCell = [this](int col, int row) { return StsortSelectCell(col, row); };
  Stsort->OnDblClick = [this] { StsortDblClick(); };
  Stsort->OnEnter = [this] { StsortEnter(); };
  OnClick(SpeedButton2, this, &SearchPage::SpeedButton2Click);
  OnClick(Button3, this, &SearchPage::Button3Click);
  OnClick(Button4, this, &SearchPage::Button4Click);
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { window_.Button2Click(); }); });
}

void SearchPage::Enter() {
  const StringGrid& list = catalogue_.StElem;
  StElem->gridChanged();
  StElem->setTopRow(list.row());
  showAnalogues();
  MaskEdit3->setFocus();
  MaskEdit3->selectAll();
}

void SearchPage::ShowNameInBox(const std::string& name) {
  setBoxText(MaskEdit3, name);
  if (catalogue_.TableLoaded) positionElementList(upperCase(name));
}

void SearchPage::positionElementList(const std::string& name) {
  FindByName(catalogue_.StElem, name);
  StElem->gridChanged();
  StElem->showCurrentCell();
}

QString SearchPage::listChipCaption() const {
  const StringGrid& list = catalogue_.StElem;
  const int row = list.row();
  return ChipCaption(catalogue_, list.textAt(0, row), toInteger(list.textAt(1, row)));
}

void SearchPage::showAnalogues() {
  const StringGrid& list = catalogue_.StElem;
  FindAnalogues(list, list.row(), catalogue_.Analogues, analogues_);
  analogues_.setRow(0);
  analogues_.setCol(0);
  analogues_.setTopRow(0);
  stanalog->gridChanged();
}

void SearchPage::ShowSortKeys(int keptRow) {
  const bool keysShown = sortKeysCategory_ == state_.LoadedCategory;
  sortKeysCategory_ = state_.LoadedCategory;
  if (keysShown && keptRow >= 0 && keptRow < state_.Stsort.rowCount()) {
    state_.Stsort.setRow(keptRow);
    Stsort->gridChanged();
    Stsort->showCurrentCell();
    return;
  }
  setBoxText(MaskEdit1, state_.SortKeyText);
  findSortKey();
}

void SearchPage::ShowChosenChipsSortKeys() {
  const StringGrid& list = catalogue_.StElem;
  const int category = toInteger(list.textAt(1, list.row()));
  if (category == sortKeysCategory_) return;
  BuildSortKeyList(CatalogueFilesOf(store_), catalogue_, category, state_.Stsort);
  sortKeysCategory_ = category;
  setBoxText(MaskEdit1, state_.SortKeyText);
  findSortKey();
}

void SearchPage::MaskEdit3Change() {
  // The text the box gets while the window is created finds nothing.
  if (!catalogue_.TableLoaded) return;
  positionElementList(upperCase(toCp1251(MaskEdit3->text())));
  // The chip the name leads to is chosen as a click on the list chooses it.
  StElemClick();
}

void SearchPage::StElemClick() {
  if (catalogue_.StElem.rowCount() == 0) return;
  showAnalogues();
  if (StElem->hasFocus()) {
    const StringGrid& list = catalogue_.StElem;
    setBoxText(MaskEdit3, list.textAt(0, list.row()));
  }
  window_.SetElemCaption();
  window_.MarkElementPending();
  ShowChosenChipsSortKeys();
}

void SearchPage::StElemDblClick() {
  const StringGrid& list = catalogue_.StElem;
  if (list.rowCount() == 0) return;
  setBoxText(MaskEdit3, list.textAt(0, list.row()));
  window_.setWindowTitle(listChipCaption());
  window_.MarkElementPending();
}

void SearchPage::StElemDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  const StringGrid& list = catalogue_.StElem;
  if (list.textAt(3, row).empty()) {
    StElem->DrawCellDefault(painter, col, row, rect);
    return;
  }
  // A chip whose suppliers are known stands out in the supplier-list font,
  // underlined: black, or button-face grey on the current cell.
  const bool current = col == list.col() && row == list.row();
  painter.fillRect(rect, StElem->palette().color(QPalette::Active, current ? QPalette::Highlight : QPalette::Base));
  painter.setFont(window_.peers_.dataModule.LBAnlgIsFont);
  painter.setPen(current ? ButtonFace() : QColor(Qt::black));
  DrawCellText(painter, rect, fromCp1251(list.textAt(col, row)), CellLines::Single);
}

bool SearchPage::StElemSelectCell(int col, int) { return firstColumnOnly(col); }

bool SearchPage::stanalogSelectCell(int col, int) { return firstColumnOnly(col); }

void SearchPage::SpeedButton2Click() {
  const std::string name = analogues_.textAt(0, analogues_.row());
  if (trimmed(name).empty()) return;
  // The analogue becomes the chosen chip; its group stays listed, so that the
  // other analogues can be taken in turn.
  setBoxText(MaskEdit3, name);
  positionElementList(upperCase(name));
  window_.SetElemCaption();
  ShowChosenChipsSortKeys();
}

void SearchPage::Button3Click() {
  window_.BringElementIntoTable();
  const StringGrid& list = catalogue_.StElem;
  window_.setWindowTitle(fromCp1251(list.textAt(0, list.row())));
  const std::optional<int> matchBoundary = window_.peers_.selection->Select(window_, state_.CurrentCategory);
  if (!matchBoundary) return;
  // The selection has reordered the table and chosen its current cell.
  state_.MatchBoundary = *matchBoundary;
  window_.ShowMatchCount();
  window_.ShowReorderedTable();
}

void SearchPage::findSortKey() {
  FindSortKey(state_.Stsort, toCp1251(MaskEdit1->text()));
  Stsort->gridChanged();
  Stsort->showCurrentCell();
}

void SearchPage::MaskEdit1Change() {
  findSortKey();
  if (catalogue_.TableLoaded && MaskEdit1->isVisible() && MaskEdit1->isEnabled()) MaskEdit1->setFocus();
}

void SearchPage::StsortDblClick() {
  const StringGrid& keys = state_.Stsort;
  MaskEdit1->setText(fromCp1251(keys.textAt(0, keys.row())));
  Stsort->setLeftCol(0);
}

void SearchPage::StsortEnter() { window_.BringElementIntoTable(); }

bool SearchPage::StsortSelectCell(int col, int) { return firstColumnOnly(col); }

void SearchPage::Button4Click() {
  const StringGrid& keys = state_.Stsort;
  const int column = toInteger(keys.textAt(1, keys.row()));
  // The list shows the chosen chip's keys: its table is the one sorted, and
  // no chip waits to be brought into it after the sort.
  window_.SyncPendingElement();
  if (column < 0 || column > state_.Stb.colCount() - 3) return;
  // The chip that was current stays current in its new place.
  const std::string chip = state_.Stb.textAt(0, state_.Stb.row());
  {
    const WaitCursor hourglass;
    SortTableByColumn(state_, column);
  }
  // The sort ends the selection's marks.
  window_.HideMatchCount();
  if (const int row = FindTableRow(state_.Stb, chip); row > 0) state_.Stb.setRow(row);
  window_.FitTableRowHeights();
  window_.ShowReorderedTable();
}

}  // namespace chipdex
