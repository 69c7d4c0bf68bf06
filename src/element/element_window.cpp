// TForm1: the element window's construction, its opening and its menus; the
// page set is in element_pages.cpp, the table in element_table.cpp.
#include "element/element_window.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/name_search.h"
#include "core/error.h"
#include "core/text_encoding.h"
#include "dictionary/dictionary_window.h"
#include "element/buy_page.h"
#include "element/element_peers.h"
#include "element/element_state.h"
#include "element/search_page.h"
#include "layout/named_fonts.h"
#include "shell/enlarged_view.h"
#include "shell/error_report.h"
#include "shell/form_tracker.h"
#include "shell/grid_view.h"
#include "shell/help_viewer.h"
#include "shell/key_preview.h"
#include "shell/keyboard_rules.h"
#include "shell/menu_item.h"
#include "shell/picture_box.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "shell/zoom_cursors.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

namespace chipdex {

namespace {

// The caption: the chip's name, " -  " and the category title.
const QString kCaptionSeparator = QStringLiteral(" -  ");

// Makes an empty page and appends it to the notebook, so a page's index is the order of the calls;
// buildPages relies on that order to match the ElementPage values.
QWidget* page(QStackedWidget* notebook) {
  auto* widget = new QWidget;
  notebook->addWidget(widget);
  return widget;
}

// Fills the page with a frameless scroll box that has no margins, and gives its image the cursor.
PictureScrollBox* pictureBox(QWidget* page, const QCursor& cursor) {
  auto* box = new PictureScrollBox(page);
  box->setFrameShape(QFrame::NoFrame);
  box->image()->setCursor(cursor);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  return box;
}

// The tab strip notes while the keyboard or the wheel steps from tab to tab,
// as against a click that chooses a tab.
class TabStrip : public QTabBar {
 public:
  // The flag belongs to the window (tabStepping_), so the window must outlive the strip.
  TabStrip(QWidget* parent, bool& stepping) : QTabBar(parent), stepping_(stepping) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The flag is true only while the base handler runs and is then restored. A currentChanged
    // signal the key causes therefore sees it set, and one from a click does not.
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

// Both parts come in code page 1251; the name is joined to the category title, giving "name -
// title".
QString ChipCaption(const CatalogueData& catalogue, const std::string& name, int category) {
  return fromCp1251(name) + kCaptionSeparator + fromCp1251(CategoryTitle(catalogue, category));
}

TForm1::TForm1(DataStore& store, CatalogueData& catalogue, ElementState& state, FormTracker& forms,
               HelpViewer& help, const ZoomCursors& cursors, const ElementWindowPeers& peers)
    : QDialog(nullptr), store_(store), catalogue_(catalogue), state_(state), help_(help), peers_(peers) {
  // The dialog has no parent: ShowModal keeps it above its owner instead.
  UseMinimizableFrame(*this);
  setWindowModality(Qt::WindowModal);

  // Created before the pages so the shortcuts and layout below can refer to it.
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
  // Each direction gets two shortcuts, the platform's standard key and Ctrl with PgDn or PgUp.
  // Both call stepTab with +1 or -1, and the dialog owns them.
  const auto tabKeys = [this](QKeySequence::StandardKey standard, Qt::Key page, int step) {
    for (auto* keys : {new QShortcut(standard, this), new QShortcut(QKeySequence(Qt::CTRL | page), this)})
      connect(keys, &QShortcut::activated, this, [this, step] { stepTab(step); });
  };
  tabKeys(QKeySequence::NextChild, Qt::Key_PageDown, 1);
  tabKeys(QKeySequence::PreviousChild, Qt::Key_PageUp, -1);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
          [this] { Guarded([this] { FunctionSearch(); }); });

  // Pages are added in ElementPage order, so an ElementPage value can be used directly as the
  // notebook's index.
  TabbedNotebook1 = new QStackedWidget(this);
  TabbedNotebook1->setContextMenuPolicy(Qt::CustomContextMenu);
  buildPages();
  buildPicturePages(cursors.Plus);
  buildNotesPage();
  // The menus are built before the layout below needs MainMenu1; the right-click handler opens
  // PopupMenu1 at the click's screen position.
  buildMenus();
  connect(TabbedNotebook1, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { PopupMenu1->exec(TabbedNotebook1->mapToGlobal(at)); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(TCT);
  // Stretch 1 gives the notebook all the height the menu bar and the strip leave.
  layout->addWidget(TabbedNotebook1, 1);

  // FormKeyDown returns true for a key it handled and false to pass the key on.
  keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
  forms.Watch(
      *this,
      [this] {
        FormActivate();
        // FormActivate runs first, so any reload happens before the queued chip's row is made
        // current. std::exchange empties chipToShow_, so the chip is shown at one activation only.
        if (std::optional<ChosenChip> chip = std::exchange(chipToShow_, std::nullopt)) ShowChip(*chip);
      },
      [this] { FormDeactivate(); });
}

TForm1::~TForm1() = default;

void TForm1::buildPages() {
  // This order is tnTable, tnFunc, tnScheme, tnGabarits, tnComment, tnFind, tnBuy, tnVordis, the
  // enum's order. Inserting a page elsewhere would shift every index after it.
  tnTable = page(TabbedNotebook1);
  tnFunc = page(TabbedNotebook1);
  tnScheme = page(TabbedNotebook1);
  tnGabarits = page(TabbedNotebook1);
  tnComment = page(TabbedNotebook1);
  // Both pages are created without a parent; addWidget reparents them to the notebook.
  tnFind = new SearchPage(*this, store_, catalogue_, state_, nullptr);
  TabbedNotebook1->addWidget(tnFind);
  tnBuy = new BuyPage(store_, catalogue_, peers_, nullptr);
  TabbedNotebook1->addWidget(tnBuy);
  tnVordis = page(TabbedNotebook1);
  connect(tnBuy, &BuyPage::firmListKept, this, [this] { keepFirmListOnce_ = true; });
  connect(tnBuy, &BuyPage::printTextRequested, this, &TForm1::printTextRequested);
  // F1 opens the help of the page shown.
  SetHelpTopic(*this, "table");
  SetHelpTopic(*tnTable, "table");
  for (QWidget* chipPage : {tnFunc, tnScheme, tnGabarits, tnComment}) SetHelpTopic(*chipPage, "pages");
  SetHelpTopic(*tnFind, "find");
  SetHelpTopic(*tnBuy, "buy");

  Stb = new StringGridView(tnTable);
  Stb->setFrameShape(QFrame::NoFrame);
  Stb->setGrid(&state_.Stb);
  Stb->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
    StbDrawCell(painter, col, row, rect);
  };
  Stb->OnSelectCell = [this](int col, int row) { return StbSelectCell(col, row); };
  Stb->OnClick = [this] { StbClick(); };
  Stb->OnMouseUp = [this](QMouseEvent& event, int col, int row) { StbMouseUp(event, col, row); };
  // The functions column sets the rows' heights: widening it refits them.
  Stb->setColumnsResizable(true);
  Stb->OnColumnResized = [this](int col) {
    // Only column 2 triggers the refit; other columns do not change the heights.
    if (col == 2) FitTableRowHeights();
  };
  LbMatchCount = new QLabel(tnTable);
  LbMatchCount->setFont(SystemFont(16));
  LbMatchCount->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LbMatchCount->setIndent(6);
  // Stays hidden until a parametric selection shows the count.
  LbMatchCount->hide();
  auto* table = new QVBoxLayout(tnTable);
  table->setContentsMargins(0, 0, 0, 0);
  table->setSpacing(0);
  table->addWidget(Stb);
  table->addWidget(LbMatchCount);
}

void TForm1::buildPicturePages(const QCursor& zoomIn) {
  // A click on a picture enlarges it: the zoom-in cursor says so.
  ScrollBox3 = pictureBox(tnFunc, zoomIn);
  ScrollBox1 = pictureBox(tnScheme, zoomIn);
  ScrollBox2 = pictureBox(tnGabarits, zoomIn);
  Image4 = ScrollBox3->image();
  Image3 = ScrollBox1->image();
  Image1 = ScrollBox2->image();
  for (PictureBox* image : {Image4, Image3, Image1}) {
    // Each image passes itself, so one handler serves all three pictures.
    connect(image, &PictureBox::released, this,
            [this, image](QPoint at) { Guarded([&] { Image4MouseUp(*image, at); }); });
  }
}

void TForm1::buildNotesPage() {
  mmComment = new QPlainTextEdit(tnComment);
  mmComment->setReadOnly(true);
  mmComment->setFrameShape(QFrame::NoFrame);
  mmComment->setFont(SystemFont(17));
  // The text is set to black explicitly, so the read-only notes keep an ordinary text colour.
  QPalette black = mmComment->palette();
  black.setColor(QPalette::Text, Qt::black);
  mmComment->setPalette(black);
  auto* notes = new QVBoxLayout(tnComment);
  notes->setContentsMargins(4, 4, 4, 4);
  notes->addWidget(mmComment);
}

void TForm1::buildMenus() {
  MainMenu1 = new QMenuBar(this);
  // The main menu has six items and the popup five, without "О программе". "Выход" calls N1Click
  // in both, so it closes the window just as "Тип элемента" does.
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

// ------------------------------------------------------------ creation, opening

void TForm1::FormCreate() {
  // This needs tnFind, so FormCreate must run after the constructor.
  Stb->OnHint = [this](int col, int row, QPoint at) { ShowTableHint(col, row, at); };
  // The tab strip keeps its design size; the lists of the search page keep
  // the size of the named fonts drawn over them.
  FitFormToScreen(*this, {TCT, tnFind->StElem, tnFind->stanalog, tnFind->Stsort});
  state_.MatchBoundary = 1000;
}

void TForm1::ShowModal(QWidget& owner) {
  // exec blocks until the window closes, after being maximised and kept above the owner.
  setWindowState(windowState() | Qt::WindowMaximized);
  KeepAbove(*this, owner);
  exec();
}

void TForm1::OpenOnTable(QWidget& owner, int category) {
  // The category is set before the window is shown, so the activation's reload loads this
  // category.
  state_.CurrentCategory = category;
  elementPending_ = false;
  SetElementPage(ElementPage::tnTable);
  ShowModal(owner);
}

void TForm1::OpenOnFind(QWidget& owner, bool forgetFirmText) {
  // Setting Memo1Tag to 0 makes the buy page treat the coming activation as no return from the
  // full-screen firm text.
  if (forgetFirmText) tnBuy->Memo1Tag = 0;
  SetElementPage(ElementPage::tnFind);
  ShowModal(owner);
}

void TForm1::OpenOnBuyPage(QWidget& owner, bool allFirms) {
  // The marker (10) replaces the remembered previous page, so the activation lists all firms
  // without asking. keepFirmListOnce_ is cleared so the firm list is rebuilt.
  if (allFirms) TabbedNotebook1Tag = kOpenedOnBuyPage;
  keepFirmListOnce_ = false;
  SetElementPage(ElementPage::tnBuy);
  ShowModal(owner);
}

void TForm1::OpenOnVordis() {
  // The window is switched to the Vordis page but not shown.
  tnBuy->Memo1Tag = 0;
  SetElementPage(ElementPage::tnVordis);
}

void TForm1::ShowModalOnChip(QWidget& owner, const ChosenChip& chip) {
  // The chip's category opens as the table of a category opens, then the
  // chip becomes current.
  chipToShow_ = chip;
  // The guard clears the chip once OpenOnTable returns, after the dialog has closed. A chip the
  // activation never took therefore cannot appear at a later opening.
  const auto forget = qScopeGuard([this] { chipToShow_.reset(); });
  // The reload is forced, so the chip's category table is loaded even after a window opened over
  // this one was left.
  reloadOnActivate_ = true;
  OpenOnTable(owner, chip.category);
}

void TForm1::ShowChip(const ChosenChip& chip) {
  StringGrid& list = catalogue_.StElem;
  const int row = FindElementRow(list, chip.name, chip.category);
  // FindElementRow gives a negative row when the name is not in that category; the chip is then
  // reported by an Error and nothing changes.
  if (row < 0) throw Error(formatMessageCp1251("Микросхемы %s нет в списке элементов", chip.name));
  list.setRow(row);
  SetElemCaption();
  // The table row follows the element list later: marking it pending lets the table page bring the
  // chip in.
  elementPending_ = true;
  SetElementPage(ElementPage::tnTable);
  TabbedNotebook1Click();
}

void TForm1::ShowChosenChip(const QString& name) {
  // This step runs even when no name was chosen.
  if (ActivePageIndex() == ElementPage::tnFind && tnBuy->NoFirmChosen()) tnBuy->FillFirms(true);
  if (name.isEmpty()) return;
  tnFind->MaskEdit3->setText(name);
  // The name goes into the search field and the field's change handler runs, as if the name had
  // been typed.
  tnFind->MaskEdit3Change();
  BringElementIntoTable();
  FitTableRowHeights();
  // Marker 1000 makes the next page change act as one coming from no page.
  TabbedNotebook1Tag = kChipFromPrintWindow;
  // On the buy page, a chip without firms then lists all firms without a question.
  if (ActivePageIndex() == ElementPage::tnBuy) noQuestions_ = true;
  TCTChange(TCT->currentIndex());
}

void TForm1::FunctionSearch() {
  // Choose gives no chip when the search is left without a choice, and then nothing is shown.
  if (const std::optional<ChosenChip> chip = peers_.functionSearch->Choose(*this)) ShowChip(*chip);
}

// ------------------------------------------------------------ keyboard, menus

bool TForm1::FormKeyDown(QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Only Esc and Enter/Return are handled. The keypad modifier is ignored so the keypad's Enter
  // counts; any other modifier passes the key on.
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
    // On the other pages Enter returns false and reaches the focused control.
    if (!IsPicturePage(page)) return false;
    // The keyboard's way to the enlarged view: from the middle of the picture.
    PictureBox& image = page == ElementPage::tnFunc ? *Image4 : page == ElementPage::tnScheme ? *Image3 : *Image1;
    // The centre is always inside the image, so Image4MouseUp's bounds check passes.
    Image4MouseUp(image, image.rect().center());
    return true;
  }
  if (IsPicturePage(page) || page == ElementPage::tnComment) {
    // The notebook and the strip are switched separately, with the strip's signals blocked so
    // TCTChange does not run. Tab 0 is the table, which BuildElementTabs always lists first.
    TabbedNotebook1->setCurrentIndex(ElementPage::tnTable);
    const QSignalBlocker quiet(TCT);
    TCT->setCurrentIndex(0);
  } else if (page == ElementPage::tnTable) {
    // Esc on the search, buy or Vordis page is taken without any action.
    reject();
  }
  return true;
}

void TForm1::Image4MouseUp(PictureBox& image, QPoint position) {
  // A release outside the image, after dragging off it, opens nothing.
  if (!image.rect().contains(position)) return;
  peers_.enlargedView->ShowPreview(image.picture(), position.x(), position.y(), image.width(), image.height(),
                                   *this);
}

void TForm1::N1Click() { reject(); }

void TForm1::N5Click() {
  const StringGrid& table = state_.Stb;
  // The chip named in the caption is brought into the table first.
  const int row = table.row();
  // Row 0 is the heading, so only rows 1 to rowCount()-1 are chips.
  const bool chip = row >= 1 && row < table.rowCount();
  // The chip is pending unless the caption starts with that row's name and the separator. For
  // example, the title "A -  B" with row 3 holding "A" leaves it not pending.
  elementPending_ = !chip || !windowTitle().startsWith(fromCp1251(table.textAt(0, row)) + kCaptionSeparator);
  // The table row is synced before the signal, so the printer sees the caption's chip.
  syncTableToElement();
  Q_EMIT printRequested();
}

void TForm1::N16Click() { ShowModalOver(*peers_.dictionary, *this); }

void TForm1::N3Click() { Q_EMIT aboutRequested(); }

void TForm1::N2Click() { help_.ShowTopic(QLatin1String(kHelpStartTopic)); }

}  // namespace chipdex
