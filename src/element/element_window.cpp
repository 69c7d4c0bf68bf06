// TForm1: the element window (table, chip pages, page set); its search page is in search_page.cpp.
#include "element/element_window.h"

#include "app/about_window.h"
#include "app/program.h"
#include "catalogue/picture_names.h"
#include "core/error.h"
#include "core/text_encoding.h"
#include "dictionary/dictionary_window.h"
#include "element/category_table.h"
#include "functions/function_index.h"
#include "layout/named_fonts.h"
#include "layout/reduce_colors.h"
#include "layout/row_heights.h"
#include "print/print_window.h"
#include "shell/data_module.h"
#include "shell/enlarged_view.h"
#include "shell/error_report.h"
#include "shell/grid_view.h"
#include "shell/key_preview.h"
#include "shell/keyboard_rules.h"
#include "shell/menu_item.h"
#include "shell/picture_box.h"
#include "shell/window_colours.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "suppliers/distributor_window.h"
#include "suppliers/firm_video.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace chipdex {

namespace {

const QColor kAqua(0, 255, 255);

// The widest a heading hint and a notes hint over a chip's name grow.
constexpr int kHeadingHintWidth = 120;
constexpr int kNotesHintWidth = 200;

// The caption: the chip's name, " -  " and the category title.
const QString kCaptionSeparator = QStringLiteral(" -  ");

bool isPicturePage(ElementPage page) {
  return page == ElementPage::tnFunc || page == ElementPage::tnScheme || page == ElementPage::tnGabarits;
}

QWidget* page(QStackedWidget* notebook) {
  auto* widget = new QWidget;
  notebook->addWidget(widget);
  return widget;
}

PictureScrollBox* pictureBox(QWidget* page, const QCursor& cursor) {
  auto* box = new PictureScrollBox(page);
  box->setFrameShape(QFrame::NoFrame);
  box->image()->setCursor(cursor);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  return box;
}

// The frame of a table cell: black for the fixed cells, grey for the others; a
// right side only in the last visible column; a joined heading has no left
// divider in its top 10 pixels.
void DrawCellFrame(QPainter& painter, const QRect& rect, bool fixed, bool lastVisible, bool joined) {
  const int left = rect.left();
  const int top = rect.top();
  const int right = rect.left() + rect.width();
  const int bottom = rect.top() + rect.height();
  painter.setPen(QPen(fixed ? QColor(Qt::black) : ButtonFace(), 1));
  painter.drawLine(left + 1, top, right - 2, top);
  if (lastVisible) painter.drawLine(right - 1, top, right - 1, bottom - 2);
  painter.drawLine(right - 1, bottom - 1, left + 2, bottom - 1);
  if (joined) {
    painter.drawLine(left + 1, bottom - 1, left + 1, top + 10);
    painter.drawLine(left + 1, top + 10, right - 2, top + 10);
  } else {
    painter.drawLine(left + 1, bottom - 1, left + 1, top);
  }
}

// The tab strip notes while the keyboard or the wheel steps from tab to tab,
// as against a click that chooses a tab.
class TabStrip : public QTabBar {
 public:
  TabStrip(QWidget* parent, bool& stepping) : QTabBar(parent), stepping_(stepping) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QScopedValueRollback stepping(stepping_, true);
    QTabBar::keyPressEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    const QScopedValueRollback stepping(stepping_, true);
    QTabBar::wheelEvent(event);
  }

 private:
  bool& stepping_;
};

}  // namespace

TForm1::TForm1(Program& program) : QDialog(nullptr), program_(program) {
  UseMinimizableFrame(*this);
  setWindowModality(Qt::WindowModal);

  TCT = new TabStrip(this, tabStepping_);
  TCT->setFont(ArialFont(15));
  TCT->setExpanding(false);
  // Tab reaches the strip, the arrows then choose a page; Ctrl+Tab and
  // Ctrl+PgDn go to the next page from anywhere in the window, Ctrl+Shift+Tab
  // and Ctrl+PgUp to the previous one.
  TCT->setFocusPolicy(Qt::TabFocus);
  connect(TCT, &QTabBar::currentChanged, this, [this](int index) { Guarded([&] { TCTChange(index); }); });
  // A click on the catalogue's tab that the keyboard has marked opens it.
  connect(TCT, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index == TCT->currentIndex() && catalogueTabMarked()) Guarded([&] { TCTChange(index); });
  });
  const auto tabKeys = [this](QKeySequence::StandardKey standard, Qt::Key page, int step) {
    for (auto* keys : {new QShortcut(standard, this), new QShortcut(QKeySequence(Qt::CTRL | page), this)})
      connect(keys, &QShortcut::activated, this, [this, step] { stepTab(step); });
  };
  tabKeys(QKeySequence::NextChild, Qt::Key_PageDown, 1);
  tabKeys(QKeySequence::PreviousChild, Qt::Key_PageUp, -1);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
          [this] { Guarded([this] { FunctionSearch(); }); });

  TabbedNotebook1 = new QStackedWidget(this);
  TabbedNotebook1->setContextMenuPolicy(Qt::CustomContextMenu);
  buildPages();
  buildMenus();
  connect(TabbedNotebook1, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { PopupMenu1->exec(TabbedNotebook1->mapToGlobal(at)); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(TCT);
  layout->addWidget(TabbedNotebook1, 1);

  keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
  program_.forms.Watch(
      *this,
      [this] {
        FormActivate();
        if (std::optional<ChosenChip> chip = std::exchange(chipToShow_, std::nullopt)) ShowChip(*chip);
      },
      [this] { FormDeactivate(); });
}

TForm1::~TForm1() = default;

void TForm1::buildPages() {
  tnTable = page(TabbedNotebook1);
  tnFunc = page(TabbedNotebook1);
  tnScheme = page(TabbedNotebook1);
  tnGabarits = page(TabbedNotebook1);
  tnComment = page(TabbedNotebook1);
  tnFind = page(TabbedNotebook1);
  tnBuy = page(TabbedNotebook1);
  tnVordis = page(TabbedNotebook1);
  // F1 opens the help of the page shown.
  SetHelpTopic(*this, "table");
  SetHelpTopic(*tnTable, "table");
  for (QWidget* chipPage : {tnFunc, tnScheme, tnGabarits, tnComment}) SetHelpTopic(*chipPage, "pages");
  SetHelpTopic(*tnFind, "find");
  SetHelpTopic(*tnBuy, "buy");

  Stb = new StringGridView(tnTable);
  Stb->setFrameShape(QFrame::NoFrame);
  Stb->setGrid(&program_.element.Stb);
  Stb->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
    StbDrawCell(painter, col, row, rect);
  };
  Stb->OnSelectCell = [this](int col, int row) { return StbSelectCell(col, row); };
  Stb->OnClick = [this] { StbClick(); };
  Stb->OnMouseUp = [this](QMouseEvent& event, int col, int row) { StbMouseUp(event, col, row); };
  // The functions column sets the rows' heights: widening it refits them.
  Stb->setColumnsResizable(true);
  Stb->OnColumnResized = [this](int col) {
    if (col == 2) FitTableRowHeights();
  };
  LbMatchCount = new QLabel(tnTable);
  LbMatchCount->setFont(SystemFont(16));
  LbMatchCount->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LbMatchCount->setIndent(6);
  LbMatchCount->hide();
  auto* table = new QVBoxLayout(tnTable);
  table->setContentsMargins(0, 0, 0, 0);
  table->setSpacing(0);
  table->addWidget(Stb);
  table->addWidget(LbMatchCount);

  // A click on a picture enlarges it: the zoom-in cursor says so.
  const QCursor& zoomIn = program_.cursors.Plus;
  ScrollBox3 = pictureBox(tnFunc, zoomIn);
  ScrollBox1 = pictureBox(tnScheme, zoomIn);
  ScrollBox2 = pictureBox(tnGabarits, zoomIn);
  Image4 = ScrollBox3->image();
  Image3 = ScrollBox1->image();
  Image1 = ScrollBox2->image();
  for (PictureBox* image : {Image4, Image3, Image1}) {
    connect(image, &PictureBox::released, this,
            [this, image](QPoint at) { Guarded([&] { Image4MouseUp(*image, at); }); });
  }

  buildFindPage();
  buildBuyPage();

  mmComment = new QPlainTextEdit(tnComment);
  mmComment->setReadOnly(true);
  mmComment->setFrameShape(QFrame::NoFrame);
  mmComment->setFont(SystemFont(17));
  QPalette black = mmComment->palette();
  black.setColor(QPalette::Text, Qt::black);
  mmComment->setPalette(black);
  auto* notes = new QVBoxLayout(tnComment);
  notes->setContentsMargins(4, 4, 4, 4);
  notes->addWidget(mmComment);
}

void TForm1::buildMenus() {
  MainMenu1 = new QMenuBar(this);
  N1 = MenuCommand(this, "Тип элемента", [this] { N1Click(); });
  N5 = MenuCommand(this, "Печать", [this] { N5Click(); });
  N16 = MenuCommand(this, "Словарь", [this] { N16Click(); });
  N3 = MenuCommand(this, "О программе", [this] { N3Click(); });
  N2 = MenuCommand(this, "Помощь", [this] { N2Click(); });
  N4 = MenuCommand(this, "Выход", [this] { N1Click(); });
  for (QAction* item : {N1, N5, N16, N3, N2, N4}) MainMenu1->addAction(item);
  OpenableFromKeyboard(*MainMenu1);

  PopupMenu1 = new QMenu(this);
  N6 = MenuCommand(this, "Тип элемента", [this] { N1Click(); });
  N7 = MenuCommand(this, "Печать", [this] { N5Click(); });
  N17 = MenuCommand(this, "Словарь", [this] { N16Click(); });
  N8 = MenuCommand(this, "Помощь", [this] { N2Click(); });
  N9 = MenuCommand(this, "Выход", [this] { N1Click(); });
  for (QAction* item : {N6, N7, N17, N8, N9}) PopupMenu1->addAction(item);
}

// ------------------------------------------------------------ creation, showing

void TForm1::FormCreate() {
  Stb->OnHint = [this](int col, int row, QPoint at) { ShowTableHint(col, row, at); };
  // The tab strip keeps its design size; the lists of the search page keep
  // the size of the named fonts drawn over them.
  FitFormToScreen(*this, {TCT, StElem, stanalog, Stsort});
  program_.element.MatchBoundary = 1000;
  program_.element.ElementPending = false;
}

void TForm1::ShowModal(QWidget& owner) {
  setWindowState(windowState() | Qt::WindowMaximized);
  KeepAbove(*this, owner);
  exec();
}

void TForm1::ShowModalOnChip(QWidget& owner, const ChosenChip& chip) {
  SetElementPage(ElementPage::tnTable);
  chipToShow_ = chip;
  const auto forget = qScopeGuard([this] { chipToShow_.reset(); });
  ShowModal(owner);
}

void TForm1::ShowChip(const ChosenChip& chip) {
  StringGrid& list = program_.catalogue.StElem;
  const int row = FindElementRow(list, chip.name, chip.category);
  if (row < 0) throw Error(formatMessageCp1251("Микросхемы %s нет в списке элементов", chip.name));
  list.setRow(row);
  SetElemCaption();
  program_.element.ElementPending = true;
  SetElementPage(ElementPage::tnTable);
  TabbedNotebook1Click();
}

void TForm1::FunctionSearch() {
  if (const std::optional<ChosenChip> chip = program_.windows.Ffunction->Choose(*this)) ShowChip(*chip);
}

// ------------------------------------------------------------ page set

ElementPage TForm1::ActivePageIndex() const { return static_cast<ElementPage>(TabbedNotebook1->currentIndex()); }

void TForm1::SetElementPage(ElementPage page) {
  TabbedNotebook1->setCurrentIndex(page);
  selectTabOfPage(page);
}

void TForm1::selectTabOfPage(ElementPage page) {
  const QSignalBlocker quiet(TCT);
  for (int tab = 0; tab < TCT->count(); ++tab) {
    if (TCT->tabData(tab).toInt() == page) {
      TCT->setCurrentIndex(tab);
      return;
    }
  }
}

bool TForm1::catalogueTabMarked() const {
  const int tab = TCT->currentIndex();
  return tab >= 0 && TCT->tabData(tab).toInt() == ElementPage::tnVordis;
}

void TForm1::stepTab(int step) {
  const QScopedValueRollback stepping(tabStepping_, true);
  const int count = TCT->count();
  if (count > 1) TCT->setCurrentIndex((TCT->currentIndex() + step + count) % count);
}

void TForm1::BuildElementTabs(bool hasNotes, std::uint16_t markers) {
  const ElementTabs tabs = chipdex::BuildElementTabs(program_.element, hasNotes, markers, ActivePageIndex());
  const QSignalBlocker quiet(TCT);
  while (TCT->count() > 0) TCT->removeTab(0);
  int selected = -1;
  for (int i = 0; i < static_cast<int>(tabs.tabs.size()); ++i) {
    const ElementTab& tab = tabs.tabs[i];
    const int index = TCT->addTab(fromCp1251(tab.caption));
    TCT->setTabData(index, static_cast<int>(tab.page));
    if (i <= tabs.selected) selected = index;
  }
  if (selected >= 0) TCT->setCurrentIndex(selected);
}

void TForm1::ShowNotes(int row) {
  const std::string& notes = chipdex::ShowNotes(program_.element, row);
  mmComment->clear();
  mmComment->setPlainText(fromCp1251(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// ------------------------------------------------------------ activation

const QFont& TForm1::normalFont() const { return program_.windows.Form2->LBNormalFont; }
const QFont& TForm1::selectedFont() const { return program_.windows.Form2->LbSelectedFont; }

void TForm1::AdjustTableFont() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int pixelsPerInch = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
  QFont font = Stb->font();
  font.setPointSize(pixelsPerInch < 100 ? 10 : 8);
  Stb->setFont(font);
  program_.element.FontScale = pixelsPerInch <= 120 ? 100 : pixelsPerInch * 100 / 120;
}

void TForm1::FormActivate() {
  ElementState& state = program_.element;
  StringGrid& table = state.Stb;
  Stb->hide();
  const auto showTable = qScopeGuard([this] { Stb->show(); });
  if (Memo1Tag == 1) {
    // Back from the firm text over the whole screen: the table stays.
    Memo1Tag = 0;
    if (Lfirma->currentRow() < 0) FillFirms(true);
    SetElementPage(ActivePageIndex());
    return;
  }
  if (state.ReloadOnActivate) {
    // A firm list kept on the buy page is the list of the chip shown: that
    // chip stays current, so that the caption and the list agree.
    const bool keepChip = state.KeepFirmListOnce && ActivePageIndex() == ElementPage::tnBuy &&
                          table.row() >= 1 && table.row() < table.rowCount();
    const std::string keptChip = keepChip ? std::string(table.cell(0, table.row())) : std::string();
    const WaitCursor hourglass;
    const CatalogueFiles files = program_.Files();
    LoadHeadingTable(files, program_.catalogue);
    program_.printing.Labels.Clear();
    AdjustTableFont();
    {
      // A category that fails to load is not the window's category: the
      // caption and the next reload go on with the table still shown.
      const auto keepShownCategory = qScopeGuard([&state] {
        if (state.LoadedCategory >= 0) state.CurrentCategory = state.LoadedCategory;
      });
      state.TableRowCount = LoadCategoryTable(files, program_.catalogue, state, state.CurrentCategory);
    }
    showSortKeys();
    Stb->show();
    table.setTopRow(1);
    table.setCol(std::min(1, table.colCount() - 1));
    table.setRow(std::min(1, table.rowCount() - 1));
    for (int row = 1; keepChip && row < table.rowCount(); ++row) {
      if (std::string_view(table.cell(0, row)) != keptChip) continue;
      table.setRow(row);
      break;
    }
    Stb->setLeftCol(1);
    Stb->gridChanged();
    Stb->showCurrentCell();
    SetTableCaption();
    if (ActivePageIndex() == ElementPage::tnTable) {
      SyncTableToElement(state.ElementPending);
      Stb->setFocus();
    } else if (ActivePageIndex() == ElementPage::tnFind) {
      activateFindPage();
    } else if (ActivePageIndex() == ElementPage::tnBuy) {
      if (state.KeepFirmListOnce) state.KeepFirmListOnce = false;
      else FillFirms(true);
    }
    TabbedNotebook1Tag = ActivePageIndex();
  }
  FitTableRowHeights();
  state.ReloadOnActivate = true;
  SetElementPage(ActivePageIndex());
}

void TForm1::FitTableRowHeights() {
  // Measured in the current row's font, the larger one, so that no row is
  // clipped when it becomes current.
  FitRowHeights(program_.element.Stb, program_.element.TableRowCount, selectedFont());
  Stb->gridChanged();
}

void TForm1::SyncTableToElement(bool& flag) {
  if (!flag) return;
  const WaitCursor hourglass;
  bool loaded = false;
  const int sortKeyRow = program_.element.Stsort.row();
  try {
    loaded = chipdex::SyncTableToElement(program_.Files(), program_.catalogue, program_.element, flag);
  } catch (...) {
    // The chip's category failed to load and the table shown stays: the
    // caption, the name box, the element list and the sort keys go back to
    // its current chip.
    SetTableCaption();
    showChosenChipsSortKeys();
    throw;
  }
  if (loaded) {
    program_.printing.Labels.Clear();
    showSortKeys(sortKeyRow);
  }
  Stb->gridChanged();
  Stb->showCurrentCell();
  // The current table row has changed: the caption and pages follow it.
  SetTableCaption();
}

void TForm1::syncPendingElement() {
  const bool pending = program_.element.ElementPending;
  SyncTableToElement(program_.element.ElementPending);
  if (pending) FitTableRowHeights();
}

// ------------------------------------------------------------ caption

int TForm1::tableColumns() const { return program_.element.Stb.colCount(); }

std::string TForm1::chipCell(int row, int fromEnd) const {
  const StringGrid& table = program_.element.Stb;
  const int col = table.colCount() - fromEnd;
  if (col < 0 || row < 0 || row >= table.rowCount()) return {};
  return table.cell(col, row);
}

QString TForm1::ChipCaption(const std::string& name, int category) const {
  return fromCp1251(name) + kCaptionSeparator + fromCp1251(CategoryTitle(program_.catalogue, category));
}

void TForm1::SetTableCaption() {
  const ElementState& state = program_.element;
  const int row = state.Stb.row();
  const bool chip = row >= 1 && row < state.Stb.rowCount();
  setWindowTitle(chip ? ChipCaption(state.Stb.cell(0, row), state.CurrentCategory)
                      : fromCp1251(CategoryTitle(program_.catalogue, state.CurrentCategory)));
  if (chip) ShowNameInBox(state.Stb.cell(0, row));
  const std::uint16_t markers = ParsePictureNames(program_.element, chip ? chipCell(row, 2) : std::string());
  BuildElementTabs(chip && !chipCell(row, 1).empty(), markers);
}

// ------------------------------------------------------------ tab strip and pages

void TForm1::TCTChange(int index) {
  if (index < 0) return;
  const int page = TCT->tabData(index).toInt();
  if (page == ElementPage::tnVordis) {
    // Stepping through the tabs only marks the catalogue's tab: Enter or a
    // click opens the catalogue.
    if (tabStepping_) return;
    // The catalogue opens in its own window; this window stays on its page.
    ElementState& state = program_.element;
    state.NoQuestions = true;
    selectTabOfPage(ActivePageIndex());
    TabbedNotebook1Click();
    state.NoQuestions = false;
    state.ReloadOnActivate = false;
    program_.windows.Fvordis->ShowForm();
    return;
  }
  TabbedNotebook1->setCurrentIndex(page);
  TabbedNotebook1Click();
}

void TForm1::TabbedNotebook1Click() {
  const bool stayOnBuyPage = TabbedNotebook1Tag == ElementPage::tnBuy && ActivePageIndex() == ElementPage::tnBuy;
  if (VideoPlaying() && !stayOnBuyPage) MP1->Stop();
  ActivatePage();
}

void TForm1::ActivatePage() {
  const ElementPage page = ActivePageIndex();
  if (page == ElementPage::tnVordis) program_.windows.Fvordis->ShowForm();
  if (page == ElementPage::tnFind) activateFindPage();
  if (isPicturePage(page)) activatePicturePage(page);
  if (page == ElementPage::tnComment) activateNotesPage();
  if (page == ElementPage::tnTable) activateTablePage();
  if (page == ElementPage::tnBuy) activateBuyPage();
  TabbedNotebook1Tag = ActivePageIndex();
}

void TForm1::activatePicturePage(ElementPage page) {
  if (TabbedNotebook1Tag == ElementPage::tnFind || TabbedNotebook1Tag == ElementPage::tnBuy) {
    syncPendingElement();
    SetElementPage(page);
  }
  const ElementState& state = program_.element;
  PictureScrollBox* box = ScrollBox2;
  std::string member = PackageMember(state.PackageName);
  if (page == ElementPage::tnScheme) {
    box = ScrollBox1;
    member = DiagramMember(state.SchemeName);
  } else if (page == ElementPage::tnFunc) {
    box = ScrollBox3;
    member = DiagramMember(state.DiagramName);
  }
  CurrentPicture = program_.Files().picture(member);
  ReduceColors(CurrentPicture);
  // The box takes its size from the page before the picture is fitted.
  if (QLayout* layout = TabbedNotebook1->currentWidget()->layout()) layout->activate();
  box->Fit(FitMode::Shrink, CurrentPicture);
}

void TForm1::activateNotesPage() {
  syncPendingElement();
  ShowNotes(program_.element.Stb.row());
}

void TForm1::activateTablePage() {
  ElementState& state = program_.element;
  syncPendingElement();
  state.ElementPending = false;
  const int row = state.Stb.row();
  const int rows = state.Stb.rowCount();
  Stb->setTopRow(row > rows - 5 ? rows - 5 : row);
  Stb->updateCell(0, row);
  Stb->setFocus();
}

void TForm1::Image4MouseUp(PictureBox& image, QPoint position) {
  if (!image.rect().contains(position)) return;
  TfmPrw2& view = *program_.windows.fmPrw2;
  view.ShowPreview(image.picture(), position.x(), position.y(), image.width(), image.height(), *this);
}

// ------------------------------------------------------------ keyboard, menus

bool TForm1::FormKeyDown(QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if ((key.key() != Qt::Key_Escape && !enter) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
    return false;
  const ElementPage page = ActivePageIndex();
  if (catalogueTabMarked()) {
    // Enter opens the catalogue whose tab the keyboard marked; Esc marks the
    // page shown again.
    if (enter) TCTChange(TCT->currentIndex());
    else selectTabOfPage(page);
    return true;
  }
  if (enter) {
    if (!isPicturePage(page)) return false;
    // The keyboard's way to the enlarged view: from the middle of the picture.
    PictureBox& image = page == ElementPage::tnFunc ? *Image4 : page == ElementPage::tnScheme ? *Image3 : *Image1;
    Image4MouseUp(image, image.rect().center());
    return true;
  }
  if (isPicturePage(page) || page == ElementPage::tnComment) {
    TabbedNotebook1->setCurrentIndex(ElementPage::tnTable);
    const QSignalBlocker quiet(TCT);
    TCT->setCurrentIndex(0);
  } else if (page == ElementPage::tnTable) {
    reject();
  }
  return true;
}

void TForm1::N1Click() { reject(); }

void TForm1::N5Click() {
  ElementState& state = program_.element;
  const StringGrid& table = state.Stb;
  // The chip named in the caption is brought into the table first.
  const int row = table.row();
  const bool chip = row >= 1 && row < table.rowCount();
  state.ElementPending = !chip || !windowTitle().startsWith(fromCp1251(table.textAt(0, row)) + kCaptionSeparator);
  SyncTableToElement(state.ElementPending);
  program_.windows.Formc->ShowForTable(table, *this);
}

void TForm1::N16Click() { ShowModalOver(*program_.windows.Fdict, *this); }

void TForm1::N3Click() { ShowModalOver(*program_.windows.FAbout, *this); }

void TForm1::N2Click() { program_.ShowHelp(QLatin1String(kHelpStartTopic)); }

// ------------------------------------------------------------ the table

void TForm1::StbDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  const ElementState& state = program_.element;
  const StringGrid& table = state.Stb;
  const int visibleColumns = table.colCount() - 2;
  painter.fillRect(rect, Qt::white);
  if (const auto& heading = table.object(col, row); heading && col < visibleColumns) {
    const int left = rect.left() + (rect.width() - heading->width()) / 2;
    painter.drawImage(QPoint(left, rect.top()), *heading);
  }
  if (row == table.row() && col < visibleColumns) {
    painter.setFont(selectedFont());
    const bool current = col == table.col();
    painter.fillRect(rect, current ? kNavy : ButtonFace());
    painter.setPen(current ? QColor(Qt::white) : QColor(Qt::black));
    DrawCellText(painter, rect, fromCp1251(table.cell(col, row)), CellLines::Wrapped);
  } else if (row > 0) {
    painter.setFont(normalFont());
    painter.setPen(col > 0 && row >= state.MatchBoundary ? kAqua : QColor(Qt::black));
    DrawCellText(painter, rect, fromCp1251(table.cell(col, row)), CellLines::Wrapped);
  }
  DrawCellFrame(painter, rect, col == 0 || row == 0, col >= table.colCount() - 3,
                row == 0 && state.JoinedHeading(col));
}

bool TForm1::StbSelectCell(int col, int row) {
  // The heading row and the hidden pictures and notes columns can't be selected.
  return row > 0 && col <= tableColumns() - 3;
}

// SetTableCaption moves the element list to the chip too.
void TForm1::StbClick() { SetTableCaption(); }

void TForm1::StbMouseUp(QMouseEvent&, int col, int row) {
  if (col == 0 && row > 0) {
    Stb->FocusCell(1, row);
    Stb->viewport()->update();
  }
}

void TForm1::ShowTableHint(int col, int row, QPoint) {
  const StringGrid& table = program_.element.Stb;
  if (Stb->cellRect(col, row).isEmpty()) return;
  QString text;
  int width = 0;
  if (row == 0) {
    const auto hint = HeadingHint(program_.catalogue.HintIndex, program_.catalogue.stHint, table.cell(col, 0));
    if (!hint) return;
    text = fromCp1251(*hint);
    width = kHeadingHintWidth;
  } else if (col == 0) {
    ShowNotes(row);
    text = fromCp1251(program_.element.NotesText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    width = kNotesHintWidth;
  } else if (col <= tableColumns() - 3) {
    // A text that its cell cuts shows whole.
    Stb->showCutCellHint(col, row, row == table.row() ? selectedFont() : normalFont(), CellLines::Wrapped);
    return;
  }
  if (!text.isEmpty()) Stb->showHintBelowCell(text, width, col, row);
}

}  // namespace chipdex
