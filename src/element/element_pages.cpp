// TForm1's page set: the tab strip, the activation's reload, the pages entered,
// the element list's chip brought into the table, and the way to the buy page.
#include "element/element_window.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/name_search.h"
#include "catalogue/picture_names.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "element/buy_page.h"
#include "element/category_table.h"
#include "element/element_peers.h"
#include "element/element_state.h"
#include "element/search_page.h"
#include "layout/reduce_colors.h"
#include "shell/grid_view.h"
#include "shell/picture_box.h"
#include "shell/window_control.h"
#include "store/data_store.h"
#include "suppliers/distributor_window.h"
#include "suppliers/question_window.h"

#include <QLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

namespace chipdex {

// ------------------------------------------------------------ page set

ElementPage TForm1::ActivePageIndex() const { return static_cast<ElementPage>(TabbedNotebook1->currentIndex()); }

// The page changes even when no tab for it exists in the strip; the strip's mark then stays where
// it was.
void TForm1::SetElementPage(ElementPage page) {
  TabbedNotebook1->setCurrentIndex(page);
  selectTabOfPage(page);
}

void TForm1::selectTabOfPage(ElementPage page) {
  // With signals blocked, TCTChange doesn't run and open the page a second time.
  const QSignalBlocker quiet(TCT);
  for (int tab = 0; tab < TCT->count(); ++tab) {
    if (TCT->tabData(tab).toInt() == page) {
      TCT->setCurrentIndex(tab);
      return;
    }
  }
}

// True when tab stepping has stopped on the catalogue's tab without opening it.
bool TForm1::catalogueTabMarked() const {
  const int tab = TCT->currentIndex();
  return tab >= 0 && TCT->tabData(tab).toInt() == ElementPage::tnVordis;
}

void TForm1::stepTab(int step) {
  // The flag is true only while the index changes and is restored afterwards, so TCTChange can
  // tell stepping from a click. The index wraps around: with 5 tabs, stepping -1 from tab 0 gives
  // (0-1+5)%5=4.
  const QScopedValueRollback stepping(tabStepping_, true);
  const int count = TCT->count();
  if (count > 1) TCT->setCurrentIndex((TCT->currentIndex() + step + count) % count);
}

void TForm1::BuildElementTabs(bool hasNotes, std::uint16_t markers) {
  const ElementTabs tabs = chipdex::BuildElementTabs(state_, hasNotes, markers, ActivePageIndex());
  // The strip is rebuilt with signals blocked, so removing and adding tabs activates no page.
  const QSignalBlocker quiet(TCT);
  while (TCT->count() > 0) TCT->removeTab(0);
  int selected = -1;
  for (int i = 0; i < static_cast<int>(tabs.tabs.size()); ++i) {
    const ElementTab& tab = tabs.tabs[i];
    const int index = TCT->addTab(fromCp1251(tab.caption));
    TCT->setTabData(index, static_cast<int>(tab.page));
    // Ends on the tab at position tabs.selected, or on the last tab when that position lies past
    // the end.
    if (i <= tabs.selected) selected = index;
  }
  if (selected >= 0) TCT->setCurrentIndex(selected);
}

void TForm1::ShowNotes(int row) {
  const std::string& notes = chipdex::ShowNotes(state_, row);
  mmComment->clear();
  // The CRLF line breaks of the catalogue text become plain newlines for the notes box.
  mmComment->setPlainText(fromCp1251(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// ------------------------------------------------------------ activation

void TForm1::FormActivate() {
  // The guard shows the table again on every way out, early return and exception included.
  Stb->hide();
  const auto showTable = qScopeGuard([this] { Stb->show(); });
  // Memo1Tag of 1 means the window is coming back from the firm text shown over the whole screen.
  if (tnBuy->Memo1Tag == 1) {
    // Back from the firm text over the whole screen: the table stays.
    tnBuy->Memo1Tag = 0;
    if (tnBuy->NoFirmChosen()) tnBuy->FillFirms(true);
    SetElementPage(ActivePageIndex());
    return;
  }
  // The catalogue clears this flag as it opens, so the return from it skips one reload.
  if (reloadOnActivate_) reloadTable();
  FitTableRowHeights();
  reloadOnActivate_ = true;
  SetElementPage(ActivePageIndex());
}

void TForm1::reloadTable() {
  StringGrid& table = state_.Stb;
  // A firm list kept on the buy page is the list of the chip shown: that
  // chip stays current, so that the caption and the list agree.
  const bool keepChip = keepFirmListOnce_ && ActivePageIndex() == ElementPage::tnBuy && table.row() >= 1 &&
                        table.row() < table.rowCount();
  // The name is copied now because the load below replaces the table.
  const std::string keptChip = keepChip ? std::string(table.cell(0, table.row())) : std::string();
  const WaitCursor hourglass;
  const CatalogueFiles files = CatalogueFilesOf(store_);
  // LoadCategoryTable reads the heading table, so it is reloaded first.
  LoadHeadingTable(files, catalogue_);
  Q_EMIT tableLoaded();
  AdjustTableFont();
  {
    // A category that fails to load is not the window's category: the
    // caption and the next reload go on with the table still shown.
    const auto keepShownCategory = qScopeGuard([this] {
      // Runs whether or not the load threw. After a failed load it puts CurrentCategory back to
      // the table still shown; before any load has succeeded, CurrentCategory stays as it is.
      if (state_.LoadedCategory >= 0) state_.CurrentCategory = state_.LoadedCategory;
    });
    state_.TableRowCount = LoadCategoryTable(files, catalogue_, state_, state_.CurrentCategory);
  }
  // A new table has no selection's marks.
  HideMatchCount();
  tnFind->ShowSortKeys();
  Stb->show();
  table.setTopRow(1);
  // The min keeps the cursor inside small grids: a table with only its heading row gets row 0.
  table.setCol(std::min(1, table.colCount() - 1));
  table.setRow(std::min(1, table.rowCount() - 1));
  // Searches from row 1 for the kept chip; when the chip is missing, row 1 stays current.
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
    syncTableToElement();
    Stb->setFocus();
  } else if (ActivePageIndex() == ElementPage::tnFind) {
    activateFindPage();
  } else if (ActivePageIndex() == ElementPage::tnBuy) {
    // The kept list is honoured once, then cleared.
    if (keepFirmListOnce_) keepFirmListOnce_ = false;
    else tnBuy->FillFirms(true);
  }
  TabbedNotebook1Tag = ActivePageIndex();
}

void TForm1::FormDeactivate() { tnBuy->StopVideo(); }

// ------------------------------------------------------------ the element list's chip

void TForm1::syncTableToElement() {
  if (!elementPending_) return;
  const WaitCursor hourglass;
  bool loaded = false;
  const int sortKeyRow = state_.Stsort.row();
  try {
    // Saved before the call, since a load rebuilds Stsort and its current row.
    loaded = chipdex::SyncTableToElement(CatalogueFilesOf(store_), catalogue_, state_, elementPending_);
  } catch (...) {
    // The chip's category failed to load and the table shown stays: the
    // caption, the name box, the element list and the sort keys go back to
    // its current chip.
    SetTableCaption();
    tnFind->ShowChosenChipsSortKeys();
    throw;
  }
  if (loaded) {
    Q_EMIT tableLoaded();
    HideMatchCount();
    tnFind->ShowSortKeys(sortKeyRow);
  }
  Stb->gridChanged();
  Stb->showCurrentCell();
  // The current table row has changed: the caption and pages follow it.
  SetTableCaption();
}

void TForm1::BringElementIntoTable() {
  elementPending_ = true;
  syncTableToElement();
}

void TForm1::SyncPendingElement() {
  const bool pending = elementPending_;
  syncTableToElement();
  // Row heights are fitted only when a chip was actually pending.
  if (pending) FitTableRowHeights();
}

// ------------------------------------------------------------ caption

void TForm1::SetTableCaption() {
  const int row = state_.Stb.row();
  // Row 0 is the heading row, so the caption falls back to the category title.
  const bool chip = row >= 1 && row < state_.Stb.rowCount();
  setWindowTitle(chip ? ChipCaption(catalogue_, state_.Stb.cell(0, row), state_.CurrentCategory)
                      : fromCp1251(CategoryTitle(catalogue_, state_.CurrentCategory)));
  if (chip) tnFind->ShowNameInBox(state_.Stb.cell(0, row));
  const std::uint16_t markers = ParsePictureNames(state_, chip ? chipCell(row, 2) : std::string());
  // Columns counted from the end: the second-to-last holds the picture names, the last holds the
  // notes, and non-empty notes add the notes tab.
  BuildElementTabs(chip && !chipCell(row, 1).empty(), markers);
}

void TForm1::SetElemCaption() {
  const StringGrid& list = catalogue_.StElem;
  // An empty element list leaves the caption and tabs as they are.
  if (list.rowCount() == 0) return;
  const int row = list.row();
  // Element list columns: 0 is the name, 1 the category, 4 the picture names and 5 the notes.
  setWindowTitle(ChipCaption(catalogue_, list.textAt(0, row), toInteger(list.textAt(1, row))));
  const std::uint16_t markers = ParsePictureNames(state_, list.textAt(4, row));
  BuildElementTabs(!list.textAt(5, row).empty(), markers);
}

// ------------------------------------------------------------ tab strip and pages

void TForm1::TCTChange(int index) {
  // -1 comes when the strip has been emptied.
  if (index < 0) return;
  const int page = TCT->tabData(index).toInt();
  if (page == ElementPage::tnVordis) {
    // Stepping through the tabs only marks the catalogue's tab: Enter or a
    // click opens the catalogue.
    if (tabStepping_) return;
    // The catalogue opens in its own window; this window stays on its page.
    noQuestions_ = true;
    // Puts the mark back on the tab of the page actually shown.
    selectTabOfPage(ActivePageIndex());
    TabbedNotebook1Click();
    noQuestions_ = false;
    // The return from the catalogue then skips one reload.
    reloadOnActivate_ = false;
    peers_.distributorCatalogue->ShowForm();
    return;
  }
  TabbedNotebook1->setCurrentIndex(page);
  TabbedNotebook1Click();
}

void TForm1::TabbedNotebook1Click() {
  // The video goes on only while the buy page stays the page shown.
  const bool stayOnBuyPage = TabbedNotebook1Tag == ElementPage::tnBuy && ActivePageIndex() == ElementPage::tnBuy;
  if (tnBuy->VideoPlaying() && !stayOnBuyPage) tnBuy->StopVideo();
  ActivatePage();
}

void TForm1::ActivatePage() {
  const ElementPage page = ActivePageIndex();
  if (page == ElementPage::tnVordis) peers_.distributorCatalogue->ShowForm();
  if (page == ElementPage::tnFind) activateFindPage();
  if (IsPicturePage(page)) activatePicturePage(page);
  if (page == ElementPage::tnComment) activateNotesPage();
  if (page == ElementPage::tnTable) activateTablePage();
  if (page == ElementPage::tnBuy) activateBuyPage();
  // Recorded after the handlers, which compare it as the page left.
  TabbedNotebook1Tag = ActivePageIndex();
}

void TForm1::activateFindPage() {
  tnFind->Enter();
  // Leaving the search page marks the element list's chip to be brought into the table by the next
  // page.
  elementPending_ = true;
}

void TForm1::activatePicturePage(ElementPage page) {
  // Coming from the search or buy page, the chip is synced first. That rebuilds the tabs, so the
  // page's tab is marked again afterwards.
  if (TabbedNotebook1Tag == ElementPage::tnFind || TabbedNotebook1Tag == ElementPage::tnBuy) {
    SyncPendingElement();
    SetElementPage(page);
  }
  // The package picture is the default; the scheme and function pages take their own box and
  // diagram.
  PictureScrollBox* box = ScrollBox2;
  std::string member = PackageMember(state_.PackageName);
  if (page == ElementPage::tnScheme) {
    box = ScrollBox1;
    member = DiagramMember(state_.SchemeName);
  } else if (page == ElementPage::tnFunc) {
    box = ScrollBox3;
    member = DiagramMember(state_.DiagramName);
  }
  CurrentPicture = CatalogueFilesOf(store_).picture(member);
  ReduceColors(CurrentPicture);
  // The box takes its size from the page before the picture is fitted.
  if (QLayout* layout = TabbedNotebook1->currentWidget()->layout()) layout->activate();
  box->Fit(FitMode::Shrink, CurrentPicture);
}

void TForm1::activateNotesPage() {
  SyncPendingElement();
  ShowNotes(state_.Stb.row());
}

void TForm1::activateTablePage() {
  SyncPendingElement();
  elementPending_ = false;
  const int row = state_.Stb.row();
  const int rows = state_.Stb.rowCount();
  // Keeps up to five rows in view: with 100 rows, row 98 gives top row 95, while row 10 stays at
  // the top.
  Stb->setTopRow(row > rows - 5 ? rows - 5 : row);
  Stb->updateCell(0, row);
  Stb->setFocus();
}

void TForm1::ShowReorderedTable() {
  SetElementPage(ElementPage::tnTable);
  ActivatePage();
  SetTableCaption();
}

// ------------------------------------------------------------ the buy page

void TForm1::activateBuyPage() {
  BringElementIntoTable();
  // Staying on the buy page, or opening the window on it, keeps the firm list shown.
  if (TabbedNotebook1Tag == ElementPage::tnBuy || TabbedNotebook1Tag == kOpenedOnBuyPage) return;
  // Moves the element list to the chip named in the window title.
  FindByName(catalogue_.StElem, toCp1251(windowTitle()));
  // A listed firm set sets elementPending_, so the next page brings this chip into the table.
  showListChipFirms(elementPending_);
}

// Sets keepFirmListOnce_, so the next reload keeps this firm list.
void TForm1::Button2Click() { showListChipFirms(keepFirmListOnce_); }

void TForm1::showListChipFirms(bool& setWhenListed) {
  const StringGrid& list = catalogue_.StElem;
  const std::string references = list.textAt(3, list.row());
  // A chip with no references (element list column 3) offers all firms instead.
  if (references.empty()) {
    AskAllFirms();
    return;
  }
  setWhenListed = true;
  SetElementPage(ElementPage::tnBuy);
  // A trailing comma closes the last reference, for example "A,B" becomes "A,B,".
  tnBuy->FillFirms(false, references + ",");
}

void TForm1::AskAllFirms() {
  // Returns the notebook to the page last activated when the question is declined; an out-of-range
  // tag does nothing.
  const auto goBack = [this] {
    if (TabbedNotebook1Tag >= 0 && TabbedNotebook1Tag < kElementPageCount)
      TabbedNotebook1->setCurrentIndex(TabbedNotebook1Tag);
  };
  const bool allFirms = noQuestions_ || peers_.allFirmsQuestion->Ask(*this, goBack);
  if (allFirms) {
    SetElementPage(ElementPage::tnBuy);
    tnBuy->FillFirms(true);
    TabbedNotebook1Tag = ElementPage::tnBuy;
    noQuestions_ = false;
    return;
  }
  // Declined: the mark goes back to the tab of the page shown. If that page has no tab, it is
  // recorded as the page last activated.
  const ElementPage shown = ActivePageIndex();
  selectTabOfPage(shown);
  bool tabShown = false;
  for (int tab = 0; tab < TCT->count(); ++tab) tabShown = tabShown || TCT->tabData(tab).toInt() == shown;
  if (!tabShown) {
    TabbedNotebook1Tag = shown;
    noQuestions_ = false;
  }
}

}  // namespace chipdex
