#pragma once
// TForm1: the element window. The table of one category of chips, for the
// current chip its block diagram, connection diagram, package drawing and
// notes, the search page (name search over the whole catalogue, analogues,
// sorting the table, the parametric selection) and the buy page (the firms that
// sell the chip), on pages chosen by the tab strip.

#include "catalogue/string_grid.h"
#include "element/page_set.h"
#include "functions/function_window.h"
#include "suppliers/firm_list.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace chipdex {

class FirmVideo;
class KeyPreview;
class PictureBox;
class PictureScrollBox;
class StringGridView;
struct Program;

class TForm1 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm1(Program& program);
  ~TForm1() override;

  // The creation step.
  void FormCreate();
  // Shows the window modally and maximised above the owner (the category
  // window); returns when it is closed.
  void ShowModal(QWidget& owner);
  // The same, the chip becoming current once the window has been activated
  // (ShowChip).
  void ShowModalOnChip(QWidget& owner, const ChosenChip& chip);
  // The chip becomes the window's chip and its table row current, as a chip
  // the name search finds does; the table page shows it.
  void ShowChip(const ChosenChip& chip);
  // Ctrl+F: the search by function; the chip chosen there is shown.
  void FunctionSearch();

  // The page set.
  void SetElementPage(ElementPage page);
  ElementPage ActivePageIndex() const;
  // The tab strip for the current chip: the pages it has, with their captions.
  void BuildElementTabs(bool hasNotes, std::uint16_t markers);
  // The notes of a table row into the notes page.
  void ShowNotes(int row);

  // The current table row changed: caption, name and per-chip pages.
  void SetTableCaption();
  // The chip of the element list's current row becomes the window's chip:
  // caption and per-chip pages.
  void SetElemCaption();
  // Brings the element list's chip into the table when the flag is set.
  void SyncTableToElement(bool& flag);
  // Row heights of the table from its functions texts.
  void FitTableRowHeights();

  // Handlers.
  void FormActivate();
  bool FormKeyDown(QKeyEvent& key);
  void TCTChange(int index);
  void TabbedNotebook1Click();
  void ActivatePage();
  void StbDrawCell(QPainter& painter, int col, int row, const QRect& rect);
  bool StbSelectCell(int col, int row);
  void StbClick();
  void StbMouseUp(QMouseEvent& event, int col, int row);
  void ShowTableHint(int col, int row, QPoint globalPos);
  void Image4MouseUp(PictureBox& image, QPoint position);
  void N1Click();
  void N5Click();
  void N16Click();
  void N3Click();
  void N2Click();
  // After a parametric selection: the number of matching chips under the table.
  void ShowMatchCount();
  // The search page.
  void MaskEdit3Change();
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
  // The buy page.
  void FillFirms(bool allFirms, const std::string& references = {});
  void ShowFirm(int firmRow);
  void ShowFirmPicture(const std::string& name);
  void AskAllFirms();
  void Button2Click();
  void LfirmaClick();
  void btPriceClick();
  void btCartClick();
  void btAllFirmsClick();
  void btSiveraClick();
  void Memo1DblClick();
  // "Печать" of the firm text: the text printed as one document.
  void N10Click();
  void FormDeactivate();
  bool VideoPlaying() const;

  // Controls.
  QMenuBar* MainMenu1;
  QTabBar* TCT;
  QStackedWidget* TabbedNotebook1;
  QWidget* tnTable;
  QWidget* tnFunc;
  QWidget* tnScheme;
  QWidget* tnGabarits;
  QWidget* tnComment;
  QWidget* tnFind;
  QWidget* tnBuy;
  QWidget* tnVordis;
  StringGridView* Stb;
  // Under the table after a parametric selection: how many chips match.
  QLabel* LbMatchCount;
  PictureScrollBox* ScrollBox3;
  PictureBox* Image4;
  PictureScrollBox* ScrollBox1;
  PictureBox* Image3;
  PictureScrollBox* ScrollBox2;
  PictureBox* Image1;
  QPlainTextEdit* mmComment;
  // The search page.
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
  QPushButton* Button2;
  // The buy page.
  QWidget* Panel5;
  PictureBox* Image2;
  QWidget* Panel8;
  FirmVideo* MP1;
  QPlainTextEdit* Memo1;
  QMenu* pmPrint;
  QAction* N10;
  QListWidget* Lfirma;
  QPushButton* btPrice;
  QPushButton* btCart;
  QPushButton* btAllFirms;
  QPushButton* btSivera;
  // Main menu and the page set's pop-up menu.
  QAction* N1;
  QAction* N5;
  QAction* N16;
  QAction* N3;
  QAction* N2;
  QAction* N4;
  QMenu* PopupMenu1;
  QAction* N6;
  QAction* N7;
  QAction* N17;
  QAction* N8;
  QAction* N9;

  // The page that was active before the current page change.
  int TabbedNotebook1Tag = ElementPage::tnTable;
  // The picture last loaded for a picture page.
  QImage CurrentPicture;
  // 1 while the short information window shows the firm text.
  int Memo1Tag = 0;
  // The buy page's state: the chip's firm references, whether all firms are
  // listed, the firm shown and the price list line to open for it.
  std::vector<FirmRef> FirmRefs;
  bool AllFirmsMode = false;
  int FirmRow = 0;
  int PriceLine = 1;

 private:
  // The keyboard has stepped onto the catalogue's tab without opening it.
  bool catalogueTabMarked() const;
  void buildMenus();
  void buildPages();
  void buildFindPage();
  void activateFindPage();
  void activatePicturePage(ElementPage page);
  void activateNotesPage();
  void activateTablePage();
  void buildBuyPage();
  void activateBuyPage();
  void showFirmButtons();
  // The firm list as wide as the longest firm name, within a third of the screen.
  void fitFirmListWidth();
  // No firm shown: no text, no picture, no button enabled.
  void showNoFirm();
  // The picture area shows the named picture (the placeholder when it can't
  // be loaded).
  void showFirmImage(const std::string& name);
  // The video can't be played: the placeholder picture and the message.
  void firmVideoFailed(const QString& message);
  // Centres the video panel at the video's own size in the picture area and
  // shows it.
  void placeFirmVideo(QSize videoSize);
  // Brings a pending chip into the table, refitting the row heights when one was.
  void syncPendingElement();
  void AdjustTableFont();
  const QFont& normalFont() const;
  const QFont& selectedFont() const;
  // The table's number of columns and the hidden pictures and notes cells of a row.
  int tableColumns() const;
  std::string chipCell(int row, int fromEnd) const;
  void selectTabOfPage(ElementPage page);
  // Steps `step` tabs on, round the strip: the page of the tab is chosen, but
  // the catalogue's tab is only marked.
  void stepTab(int step);
  // The name box shows the chip's name, and the element list moves to it
  // (once a table has been loaded); the chip is not chosen by this.
  void ShowNameInBox(const std::string& name);
  void positionElementList(const std::string& name);
  // The analogues of the element list's current chip.
  void showAnalogues();
  // A chip's caption: its name, " -  " and the title of its category.
  QString ChipCaption(const std::string& name, int category) const;
  // The element list's chip: its name, " -  " and its category title.
  QString listChipCaption() const;
  // After a table load: the sort key list and its box ("Тип прибора"). When
  // the list already showed the keys of the category loaded (the chosen chip's,
  // see showChosenChipsSortKeys), it keeps keptRow, the key chosen in it
  // before the load, and the box its text.
  void showSortKeys(int keptRow = -1);
  // The sort key list follows the chip chosen in the element list: the keys of
  // its category, before the category's table is loaded.
  void showChosenChipsSortKeys();
  // The sort key box's text looked up in the list.
  void findSortKey();

  Program& program_;
  // The chip ShowModalOnChip shows at the next activation.
  std::optional<ChosenChip> chipToShow_;
  std::unique_ptr<KeyPreview> keyPreview_;
  // The analogue list: the names of the chosen chip's analogues in column 0.
  StringGrid analogues_{2, 1};
  // The entries of the firm list, in its order.
  std::vector<FirmEntry> firmEntries_;
  bool siveraShown_ = false;
  // The category whose keys the sort key list shows, -1 before any.
  int sortKeysCategory_ = -1;
  // The firm video last played.
  std::string firmVideo_;
  // True while the keyboard or the wheel steps through the tab strip.
  bool tabStepping_ = false;
};

}  // namespace chipdex
