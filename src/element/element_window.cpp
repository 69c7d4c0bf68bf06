// TForm1: the element window (table, chip pages, search page, page set).
#include "element/element_window.h"

#include "catalogue/data_module.h"
#include "catalogue/name_search.h"
#include "catalogue/picture_names.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "dictionary/dictionary_window.h"
#include "element/category_table.h"
#include "print/enlarged_view.h"
#include "selection/selection_window.h"
#include "shell/about_window.h"
#include "shell/error_report.h"
#include "shell/grid_view.h"
#include "shell/hint_window.h"
#include "shell/key_preview.h"
#include "shell/menu_item.h"
#include "shell/named_fonts.h"
#include "shell/picture_box.h"
#include "shell/program.h"
#include "shell/reduce_colors.h"
#include "shell/row_heights.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "suppliers/distributor_window.h"
#include "suppliers/firm_video.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace chipdex {

namespace {

const QColor kButtonFace(212, 208, 200);
const QColor kNavy(0, 0, 128);
const QColor kAqua(0, 255, 255);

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

// Cell text: inside the cell less 2 pixels, from the top left, wrapped at blanks.
void drawCellText(QPainter& painter, const QRect& rect, const std::string& text) {
  painter.drawText(rect.adjusted(kCellTextInset, kCellTextInset, -kCellTextInset, -kCellTextInset),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, fromCp1251(text));
}

// The frame of a table cell: black for the fixed cells, grey for the others; a
// right side only in the last visible column; a joined heading has no left
// divider in its top 10 pixels.
void DrawCellFrame(QPainter& painter, const QRect& rect, bool fixed, bool lastVisible, bool joined) {
  const int left = rect.left();
  const int top = rect.top();
  const int right = rect.left() + rect.width();
  const int bottom = rect.top() + rect.height();
  painter.setPen(QPen(fixed ? QColor(Qt::black) : kButtonFace, 1));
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

}  // namespace

TForm1::TForm1(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowModality(Qt::WindowModal);

  TCT = new QTabBar(this);
  TCT->setFont(ArialFont(15));
  TCT->setExpanding(false);
  TCT->setFocusPolicy(Qt::NoFocus);
  connect(TCT, &QTabBar::currentChanged, this, [this](int index) { Guarded([&] { TCTChange(index); }); });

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
  program_.forms.Watch(*this, [this] { FormActivate(); }, [this] { FormDeactivate(); });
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

  Stb = new StringGridView(tnTable);
  Stb->setFrameShape(QFrame::NoFrame);
  Stb->setGrid(&program_.element.Stb);
  Stb->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
    StbDrawCell(painter, col, row, rect);
  };
  Stb->OnSelectCell = [this](int col, int row) { return StbSelectCell(col, row); };
  Stb->OnClick = [this] { StbClick(); };
  Stb->OnMouseUp = [this](QMouseEvent& event, int col, int row) { StbMouseUp(event, col, row); };
  auto* table = new QVBoxLayout(tnTable);
  table->setContentsMargins(0, 0, 0, 0);
  table->addWidget(Stb);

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
  auto* analogueHeading = new QHBoxLayout;
  analogueHeading->addSpacing(SpeedButton2->width() + analogueRow->spacing());
  analogueHeading->addWidget(Label2, 0, Qt::AlignBottom);
  layout->addLayout(analogueHeading, 1, 1);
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
  Stsort->OnSelectCell = [this](int col, int row) { return StsortSelectCell(col, row); };
  Stsort->OnDblClick = [this] { StsortDblClick(); };
  Stsort->OnEnter = [this] { StsortEnter(); };
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { Guarded([this] { SpeedButton2Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { Guarded([this] { Button4Click(); }); });
}

void TForm1::buildMenus() {
  MainMenu1 = new QMenuBar(this);
  N1 = MenuCommand(this, "Тип элемента", [this] { N1Click(); });
  N16 = MenuCommand(this, "Словарь", [this] { N16Click(); });
  N3 = MenuCommand(this, "О программе", [this] { N3Click(); });
  N2 = MenuCommand(this, "Помощь", [this] { N2Click(); });
  N4 = MenuCommand(this, "Выход", [this] { N1Click(); });
  for (QAction* item : {N1, N16, N3, N2, N4}) MainMenu1->addAction(item);

  PopupMenu1 = new QMenu(this);
  N6 = MenuCommand(this, "Тип элемента", [this] { N1Click(); });
  N17 = MenuCommand(this, "Словарь", [this] { N16Click(); });
  N8 = MenuCommand(this, "Помощь", [this] { N2Click(); });
  N9 = MenuCommand(this, "Выход", [this] { N1Click(); });
  for (QAction* item : {N6, N17, N8, N9}) PopupMenu1->addAction(item);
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

void TForm1::ShowModal() {
  setWindowState(windowState() | Qt::WindowMaximized);
  exec();
}

void TForm1::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) MinimizeApplication();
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

const QFont& TForm1::normalFont() const { return program_.windows.Form2->LBNormalFont->font(); }
const QFont& TForm1::selectedFont() const { return program_.windows.Form2->LbSelectedFont->font(); }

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
    const WaitCursor hourglass;
    const CatalogueFiles files = program_.Files();
    LoadHeadingTable(files, program_.catalogue);
    AdjustTableFont();
    state.TableRowCount = LoadCategoryTable(files, program_.catalogue, state, state.CurrentCategory);
    showSortKeys();
    Stb->show();
    table.setTopRow(1);
    table.setCol(std::min(1, table.colCount() - 1));
    table.setRow(std::min(1, table.rowCount() - 1));
    Stb->setLeftCol(1);
    Stb->gridChanged();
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
  if (chipdex::SyncTableToElement(program_.Files(), program_.catalogue, program_.element, flag)) showSortKeys();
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

void TForm1::SetTableCaption() {
  const ElementState& state = program_.element;
  const int row = state.Stb.row();
  const bool chip = row >= 1 && row < state.Stb.rowCount();
  const QString title = fromCp1251(CategoryTitle(program_.catalogue, state.CurrentCategory));
  setWindowTitle(chip ? fromCp1251(state.Stb.cell(0, row)) + kCaptionSeparator + title : title);
  if (chip) ShowNameInBox(state.Stb.cell(0, row));
  const std::uint16_t markers = ParsePictureNames(program_.element, chip ? chipCell(row, 2) : std::string());
  BuildElementTabs(chip && !chipCell(row, 1).empty(), markers);
}

// ------------------------------------------------------------ tab strip and pages

void TForm1::TCTChange(int index) {
  if (index < 0) return;
  const int page = TCT->tabData(index).toInt();
  if (page == ElementPage::tnVordis) {
    // The catalogue opens in its own window; this window stays on its page.
    ElementState& state = program_.element;
    state.NoQuestions = true;
    selectTabOfPage(ActivePageIndex());
    TabbedNotebook1Click();
    state.NoQuestions = false;
    state.ReloadOnActivate = false;
    ShowVordisCatalogue(program_);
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
  if (page == ElementPage::tnVordis) ShowVordisCatalogue(program_);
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
  if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return false;
  const ElementPage page = ActivePageIndex();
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
    painter.fillRect(rect, current ? kNavy : kButtonFace);
    painter.setPen(current ? QColor(Qt::white) : QColor(Qt::black));
    drawCellText(painter, rect, table.cell(col, row));
  } else if (row > 0) {
    painter.setFont(normalFont());
    painter.setPen(col > 0 && row >= state.MatchBoundary ? kAqua : QColor(Qt::black));
    drawCellText(painter, rect, table.cell(col, row));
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
  const QRect cell = Stb->cellRect(col, row);
  if (cell.isEmpty()) return;
  const QPoint topLeft = Stb->viewport()->mapToGlobal(cell.topLeft());
  const QPoint below(topLeft.x(), topLeft.y() + cell.height() + 5);
  if (row == 0) {
    const auto hint = HeadingHint(program_.catalogue.HintIndex, program_.catalogue.stHint, table.cell(col, 0));
    if (hint) Stb->showHint(fromCp1251(*hint), below, 120, col, row);
    return;
  }
  if (col != 0) return;
  ShowNotes(row);
  const QString notes = fromCp1251(program_.element.NotesText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (notes.isEmpty()) return;
  constexpr int kNotesHintWidth = 200;
  const QSize size = Stb->hintWindow().hintSize(notes, kNotesHintWidth);
  const QScreen* screen = Stb->screen();
  const bool fitsBelow = !screen || below.y() + size.height() <= screen->geometry().bottom();
  const QPoint at = fitsBelow ? below : QPoint(topLeft.x(), topLeft.y() - 5 - size.height());
  Stb->showHint(notes, at, kNotesHintWidth, col, row);
}

// ------------------------------------------------------------ the search page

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
  const int category = toInteger(list.textAt(1, row));
  return fromCp1251(list.textAt(0, row)) + kCaptionSeparator +
         fromCp1251(CategoryTitle(program_.catalogue, category));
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

void TForm1::showSortKeys() {
  setBoxText(MaskEdit1, program_.element.SortKeyText);
  MaskEdit1Change();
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
  painter.setFont(program_.windows.Form2->LBAnlgIsFont->font());
  painter.setPen(current ? kButtonFace : QColor(Qt::black));
  painter.drawText(rect.adjusted(kCellTextInset, kCellTextInset, -kCellTextInset, -kCellTextInset),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fromCp1251(list.textAt(col, row)));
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
}

void TForm1::Button3Click() {
  ElementState& state = program_.element;
  state.ElementPending = true;
  SyncTableToElement(state.ElementPending);
  const StringGrid& list = program_.catalogue.StElem;
  setWindowTitle(fromCp1251(list.textAt(0, list.row())));
  TFanalog& selection = *program_.windows.Fanalog;
  selection.infind->clear();
  selection.Outfind->clear();
  if (ShowModalOver(selection, *this) != QDialog::Accepted) return;
  // The selection has reordered the table and chosen its current cell.
  SetElementPage(ElementPage::tnTable);
  ActivatePage();
  SetTableCaption();
}

void TForm1::MaskEdit1Change() {
  FindByName(program_.element.Stsort, toCp1251(MaskEdit1->text()));
  Stsort->gridChanged();
  Stsort->showCurrentCell();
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
  if (column < 0 || column > tableColumns() - 3) return;
  // The chip that was current stays current in its new place.
  const std::string chip = state.Stb.textAt(0, state.Stb.row());
  {
    const WaitCursor hourglass;
    SortTableByColumn(state, column);
  }
  if (const int row = FindTableRow(state.Stb, chip); row > 0) state.Stb.setRow(row);
  FitTableRowHeights();
  SetElementPage(ElementPage::tnTable);
  ActivatePage();
  SetTableCaption();
}

}  // namespace chipdex
