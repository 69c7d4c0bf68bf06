// The search page of the element window TForm1: the name search over the whole
// catalogue with the chosen chip's analogues, sorting the table, and the way to
// the parametric selection.
#include "element/element_window.h"

#include "app/program.h"
#include "catalogue/name_search.h"
#include "catalogue/picture_names.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "element/category_table.h"
#include "layout/named_fonts.h"
#include "layout/row_heights.h"
#include "selection/selection_window.h"
#include "shell/data_module.h"
#include "shell/error_report.h"
#include "shell/grid_view.h"
#include "shell/window_colours.h"
#include "shell/window_control.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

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

QPushButton* pageButton(const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setAutoDefault(false);
  return button;
}

// Sets the text of a box without running its change handler.
void setBoxText(QLineEdit* box, const std::string& text) {
  const QSignalBlocker quiet(box);
  box->setText(fromCp1251(text));
}

}  // namespace

void TForm1::buildFindPage() {
  tnFind->setFont(SystemFont(13));
  Label5 = new QLabel(QStringLiteral("Название микросхемы"), tnFind);
  MaskEdit3 = new QLineEdit(tnFind);
  StElem = listView(tnFind, &program_.catalogue.StElem, 170);
  MaskEdit3->setFixedWidth(170);
  Label2 = new QLabel(QStringLiteral("Аналог"), tnFind);
  stanalog = listView(tnFind, &analogues_, 150);
  stanalog->setFixedHeight(170);
  SpeedButton2 = pageButton("<<", tnFind);
  SpeedButton2->setFixedWidth(36);
  Button3 = pageButton("П&одбор по параметрам", tnFind);
  Label1 = new QLabel(QStringLiteral("Сортировать таблицу по"), tnFind);
  MaskEdit1 = new QLineEdit(tnFind);
  Stsort = listView(tnFind, &program_.element.Stsort, 190);
  MaskEdit1->setFixedWidth(190);
  Button4 = pageButton("&Применить", tnFind);

  auto* analogueRow = new QHBoxLayout;
  analogueRow->addWidget(SpeedButton2, 0, Qt::AlignTop);
  analogueRow->addWidget(stanalog, 0, Qt::AlignTop);
  auto* analogueColumn = new QVBoxLayout;
  analogueColumn->addLayout(analogueRow);
  analogueColumn->addStretch();

  auto* layout = new QGridLayout(tnFind);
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
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { Guarded([this] { SpeedButton2Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { Guarded([this] { Button4Click(); }); });
}

void TForm1::activateFindPage() {
  const StringGrid& list = program_.catalogue.StElem;
  StElem->gridChanged();
  StElem->setTopRow(list.row());
  showAnalogues();
  MaskEdit3->setFocus();
  MaskEdit3->selectAll();
  program_.element.ElementPending = true;
}

void TForm1::ShowNameInBox(const std::string& name) {
  setBoxText(MaskEdit3, name);
  if (program_.catalogue.TableLoaded) positionElementList(upperCase(name));
}

void TForm1::positionElementList(const std::string& name) {
  FindByName(program_.catalogue.StElem, name);
  StElem->gridChanged();
  StElem->showCurrentCell();
}

QString TForm1::listChipCaption() const {
  const StringGrid& list = program_.catalogue.StElem;
  const int row = list.row();
  return ChipCaption(list.textAt(0, row), toInteger(list.textAt(1, row)));
}

void TForm1::SetElemCaption() {
  const StringGrid& list = program_.catalogue.StElem;
  if (list.rowCount() == 0) return;
  const int row = list.row();
  setWindowTitle(listChipCaption());
  const std::uint16_t markers = ParsePictureNames(program_.element, list.textAt(4, row));
  BuildElementTabs(!list.textAt(5, row).empty(), markers);
}

void TForm1::showAnalogues() {
  const StringGrid& list = program_.catalogue.StElem;
  FindAnalogues(list, list.row(), program_.catalogue.Analogues, analogues_);
  analogues_.setRow(0);
  analogues_.setCol(0);
  analogues_.setTopRow(0);
  stanalog->gridChanged();
}

void TForm1::showSortKeys(int keptRow) {
  ElementState& state = program_.element;
  // A new table has no selection's marks.
  LbMatchCount->hide();
  const bool keysShown = sortKeysCategory_ == state.LoadedCategory;
  sortKeysCategory_ = state.LoadedCategory;
  if (keysShown && keptRow >= 0 && keptRow < state.Stsort.rowCount()) {
    state.Stsort.setRow(keptRow);
    Stsort->gridChanged();
    Stsort->showCurrentCell();
    return;
  }
  setBoxText(MaskEdit1, state.SortKeyText);
  findSortKey();
}

void TForm1::showChosenChipsSortKeys() {
  const StringGrid& list = program_.catalogue.StElem;
  const int category = toInteger(list.textAt(1, list.row()));
  if (category == sortKeysCategory_) return;
  BuildSortKeyList(program_.Files(), program_.catalogue, category, program_.element.Stsort);
  sortKeysCategory_ = category;
  setBoxText(MaskEdit1, program_.element.SortKeyText);
  findSortKey();
}

void TForm1::MaskEdit3Change() {
  // The text the box gets while the window is created finds nothing.
  if (!program_.catalogue.TableLoaded) return;
  positionElementList(upperCase(toCp1251(MaskEdit3->text())));
  // The chip the name leads to is chosen as a click on the list chooses it.
  StElemClick();
}

void TForm1::StElemClick() {
  if (program_.catalogue.StElem.rowCount() == 0) return;
  showAnalogues();
  if (StElem->hasFocus()) {
    const StringGrid& list = program_.catalogue.StElem;
    setBoxText(MaskEdit3, list.textAt(0, list.row()));
  }
  SetElemCaption();
  program_.element.ElementPending = true;
  showChosenChipsSortKeys();
}

void TForm1::StElemDblClick() {
  const StringGrid& list = program_.catalogue.StElem;
  if (list.rowCount() == 0) return;
  setBoxText(MaskEdit3, list.textAt(0, list.row()));
  setWindowTitle(listChipCaption());
  program_.element.ElementPending = true;
}

void TForm1::StElemDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  const StringGrid& list = program_.catalogue.StElem;
  if (list.textAt(3, row).empty()) {
    StElem->DrawCellDefault(painter, col, row, rect);
    return;
  }
  // A chip whose suppliers are known stands out in the supplier-list font,
  // underlined: black, or button-face grey on the current cell.
  const bool current = col == list.col() && row == list.row();
  painter.fillRect(rect, StElem->palette().color(QPalette::Active, current ? QPalette::Highlight : QPalette::Base));
  painter.setFont(program_.windows.Form2->LBAnlgIsFont);
  painter.setPen(current ? ButtonFace() : QColor(Qt::black));
  DrawCellText(painter, rect, fromCp1251(list.textAt(col, row)), CellLines::Single);
}

bool TForm1::StElemSelectCell(int col, int) { return firstColumnOnly(col); }

bool TForm1::stanalogSelectCell(int col, int) { return firstColumnOnly(col); }

void TForm1::SpeedButton2Click() {
  const std::string name = analogues_.textAt(0, analogues_.row());
  if (trimmed(name).empty()) return;
  // The analogue becomes the chosen chip; its group stays listed, so that the
  // other analogues can be taken in turn.
  setBoxText(MaskEdit3, name);
  positionElementList(upperCase(name));
  SetElemCaption();
  showChosenChipsSortKeys();
}

void TForm1::Button3Click() {
  ElementState& state = program_.element;
  state.ElementPending = true;
  SyncTableToElement(state.ElementPending);
  const StringGrid& list = program_.catalogue.StElem;
  setWindowTitle(fromCp1251(list.textAt(0, list.row())));
  const std::optional<int> matchBoundary = program_.windows.Fanalog->Select(*this, state.CurrentCategory);
  if (!matchBoundary) return;
  // The selection has reordered the table and chosen its current cell.
  state.MatchBoundary = *matchBoundary;
  ShowMatchCount();
  SetElementPage(ElementPage::tnTable);
  ActivatePage();
  SetTableCaption();
}

void TForm1::ShowMatchCount() {
  const ElementState& state = program_.element;
  const int chips = std::max(0, state.Stb.rowCount() - 1);
  const int matching = std::clamp(state.MatchBoundary - 1, 0, chips);
  LbMatchCount->setText(QStringLiteral("Подходящих микросхем: %1 из %2").arg(matching).arg(chips));
  LbMatchCount->show();
}

void TForm1::findSortKey() {
  FindSortKey(program_.element.Stsort, toCp1251(MaskEdit1->text()));
  Stsort->gridChanged();
  Stsort->showCurrentCell();
}

void TForm1::MaskEdit1Change() {
  findSortKey();
  if (program_.catalogue.TableLoaded && MaskEdit1->isVisible() && MaskEdit1->isEnabled()) MaskEdit1->setFocus();
}

void TForm1::StsortDblClick() {
  const StringGrid& keys = program_.element.Stsort;
  MaskEdit1->setText(fromCp1251(keys.textAt(0, keys.row())));
  Stsort->setLeftCol(0);
}

void TForm1::StsortEnter() {
  program_.element.ElementPending = true;
  SyncTableToElement(program_.element.ElementPending);
}

bool TForm1::StsortSelectCell(int col, int) { return firstColumnOnly(col); }

void TForm1::Button4Click() {
  ElementState& state = program_.element;
  const StringGrid& keys = state.Stsort;
  const int column = toInteger(keys.textAt(1, keys.row()));
  // The list shows the chosen chip's keys: its table is the one sorted.
  syncPendingElement();
  if (column < 0 || column > tableColumns() - 3) return;
  // The chip that was current stays current in its new place.
  const std::string chip = state.Stb.textAt(0, state.Stb.row());
  {
    const WaitCursor hourglass;
    SortTableByColumn(state, column);
  }
  // The sort ends the selection's marks.
  LbMatchCount->hide();
  if (const int row = FindTableRow(state.Stb, chip); row > 0) state.Stb.setRow(row);
  FitTableRowHeights();
  SetElementPage(ElementPage::tnTable);
  ActivatePage();
  SetTableCaption();
}

}  // namespace chipdex
