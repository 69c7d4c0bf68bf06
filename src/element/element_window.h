#pragma once
// TForm1: the element window. The table of one category of chips, for the
// current chip its block diagram, connection diagram, package drawing and
// notes, the search page (search_page.h) and the buy page (buy_page.h), on
// pages chosen by the tab strip. The category window opens it through the
// OpenOn... operations; it asks the program to print and to show "О программе"
// by signals.

#include "element/element_peers.h"
#include "element/page_set.h"
#include "functions/function_window.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QCursor;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;

namespace chipdex {

class BuyPage;
class DataStore;
class FormTracker;
class HelpViewer;
class KeyPreview;
class PictureBox;
class PictureScrollBox;
class SearchPage;
class StringGridView;
struct CatalogueData;
struct ElementState;
struct ZoomCursors;

// A chip's caption: its name, " -  " and the title of its category.
QString ChipCaption(const CatalogueData& catalogue, const std::string& name, int category);

class TForm1 : public QDialog {
  Q_OBJECT
 public:
  // What TabbedNotebook1Tag holds besides the page that was active before the
  // current page change.
  enum TabbedNotebook1Marker : int {
    // Opened from "Где купить?" of the category window: the activation lists
    // all firms, no question asked.
    kOpenedOnBuyPage = 10,
    // A chip was chosen in the print window: the next page change acts as one
    // coming from no page.
    kChipFromPrintWindow = 1000,
  };

  // peers: the windows it opens, each but the data module made when first asked for.
  TForm1(DataStore& store, CatalogueData& catalogue, ElementState& state, FormTracker& forms, HelpViewer& help,
         const ZoomCursors& cursors, const ElementWindowPeers& peers);
  ~TForm1() override;

  // The creation step.
  void FormCreate();

  // Opening from the category window: shows the window modally and maximised
  // above the owner and returns when it is closed.
  // On the table of the category.
  void OpenOnTable(QWidget& owner, int category);
  // On the search page; forgetFirmText: the activation is not a return from
  // the firm text over the whole screen.
  void OpenOnFind(QWidget& owner, bool forgetFirmText);
  // On the buy page; allFirms: all firms are listed, no question asked.
  void OpenOnBuyPage(QWidget& owner, bool allFirms);
  // The distributor's catalogue is about to open in its own window: the
  // element window is set to its page, not shown.
  void OpenOnVordis();
  // On the table of the chip's category, the chip becoming current once the
  // window has been activated (ShowChip).
  void ShowModalOnChip(QWidget& owner, const ChosenChip& chip);
  // The print window was left with the chip of that name chosen (or none when
  // empty): the window shows it on the page it was on.
  void ShowChosenChip(const QString& name);
  // Whether the next activation reloads the table: a window opened over this
  // one and left keeps the table as it is.
  void ReloadOnNextActivation(bool reload) { reloadOnActivate_ = reload; }
  bool ReloadsOnNextActivation() const { return reloadOnActivate_; }
  // The element list's chip is not yet the table's current row.
  bool ElementPending() const { return elementPending_; }
  // The next reload keeps the firm list of the buy page.
  bool KeepsFirmListOnce() const { return keepFirmListOnce_; }

  // The page set.
  void SetElementPage(ElementPage page);
  ElementPage ActivePageIndex() const;
  // Row heights of the table from its functions texts.
  void FitTableRowHeights();

  // The activation: the table reloaded unless a window opened over this one
  // was left.
  void FormActivate();
  // The hint over a table cell: a heading's, a chip's notes, a cut text.
  void ShowTableHint(int col, int row, QPoint globalPos);

  // Controls.
  QMenuBar* MainMenu1;
  QTabBar* TCT;
  StringGridView* Stb;
  // Under the table after a parametric selection: how many chips match.
  QLabel* LbMatchCount;
  PictureBox* Image4;
  PictureBox* Image3;
  PictureBox* Image1;
  QPlainTextEdit* mmComment;
  SearchPage* tnFind;
  BuyPage* tnBuy;
  QAction* N1;
  QAction* N5;
  QAction* N16;
  QAction* N3;
  QAction* N2;
  QMenu* PopupMenu1;
  // The picture last loaded for a picture page.
  QImage CurrentPicture;

 Q_SIGNALS:
  // "Печать": the table of the window's chip is to be printed.
  void printRequested();
  // "О программе".
  void aboutRequested();
  // "Печать" of the buy page's firm text.
  void printTextRequested(const QString& text);
  // A category table has been loaded into the window.
  void tableLoaded();

 private:
  friend class SearchPage;

  // The chip becomes the window's chip and its table row current, as a chip
  // the name search finds does; the table page shows it.
  void ShowChip(const ChosenChip& chip);
  // Ctrl+F: the search by function; the chip chosen there is shown.
  void FunctionSearch();

  // Handlers.
  void FormDeactivate();
  bool FormKeyDown(QKeyEvent& key);
  void TCTChange(int index);
  void TabbedNotebook1Click();
  void ActivatePage();
  void StbDrawCell(QPainter& painter, int col, int row, const QRect& rect);
  bool StbSelectCell(int col, int row);
  void StbClick();
  void StbMouseUp(QMouseEvent& event, int col, int row);
  void Image4MouseUp(PictureBox& image, QPoint position);
  void N1Click();
  void N5Click();
  void N16Click();
  void N3Click();
  void N2Click();
  // "&Где купить?" of the search page: the buy page for the chosen chip.
  void Button2Click();

  void buildMenus();
  void buildPages();
  void buildPicturePages(const QCursor& zoomIn);
  void buildNotesPage();
  void ShowModal(QWidget& owner);

  // The tab strip for the current chip: the pages it has, with their captions.
  void BuildElementTabs(bool hasNotes, std::uint16_t markers);
  // The notes of a table row into the notes page.
  void ShowNotes(int row);
  // The current table row changed: caption, name and per-chip pages.
  void SetTableCaption();
  // The chip of the element list's current row becomes the window's chip:
  // caption and per-chip pages.
  void SetElemCaption();
  // The keyboard has stepped onto the catalogue's tab without opening it.
  bool catalogueTabMarked() const;
  void selectTabOfPage(ElementPage page);
  // Steps `step` tabs on, round the strip: the page of the tab is chosen, but
  // the catalogue's tab is only marked.
  void stepTab(int step);
  void activatePicturePage(ElementPage page);
  void activateNotesPage();
  void activateTablePage();
  void activateFindPage();
  void activateBuyPage();
  // A chip without firms: all firms, or back to the page it came from.
  void AskAllFirms();
  // The buy page lists the firms of the element list's chip, the flag set
  // first; a chip without firms asks instead.
  void showListChipFirms(bool& setWhenListed);
  // Reloads the table of CurrentCategory (the activation's reload).
  void reloadTable();

  // The element list's chip and the table.
  void MarkElementPending() { elementPending_ = true; }
  // Brings the element list's chip into the table when one is pending.
  void syncTableToElement();
  // The element list's chip into the table now.
  void BringElementIntoTable();
  // Brings a pending chip into the table, refitting the row heights when one was.
  void SyncPendingElement();
  // After a parametric selection: the number of matching chips under the table.
  void ShowMatchCount();
  void HideMatchCount();
  // The table page after the search page reordered the table.
  void ShowReorderedTable();

  void AdjustTableFont();
  const QFont& normalFont() const;
  const QFont& selectedFont() const;
  // The table's number of columns and the hidden pictures and notes cells of a row.
  int tableColumns() const;
  std::string chipCell(int row, int fromEnd) const;

  DataStore& store_;
  CatalogueData& catalogue_;
  ElementState& state_;
  HelpViewer& help_;
  const ElementWindowPeers peers_;

  QStackedWidget* TabbedNotebook1;
  QWidget* tnTable;
  QWidget* tnFunc;
  QWidget* tnScheme;
  QWidget* tnGabarits;
  QWidget* tnComment;
  QWidget* tnVordis;
  PictureScrollBox* ScrollBox3;
  PictureScrollBox* ScrollBox1;
  PictureScrollBox* ScrollBox2;
  QAction* N4;
  QAction* N6;
  QAction* N7;
  QAction* N17;
  QAction* N8;
  QAction* N9;

  // The page that was active before the current page change, or a marker.
  int TabbedNotebook1Tag = ElementPage::tnTable;
  bool reloadOnActivate_ = true;
  bool elementPending_ = false;
  bool keepFirmListOnce_ = false;
  // A chip without firms shows all firms without asking.
  bool noQuestions_ = false;
  // The chip ShowModalOnChip shows at the next activation.
  std::optional<ChosenChip> chipToShow_;
  std::unique_ptr<KeyPreview> keyPreview_;
  // True while the keyboard or the wheel steps through the tab strip.
  bool tabStepping_ = false;
};

}  // namespace chipdex
