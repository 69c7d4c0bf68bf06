// TFvordis: the distributor's catalogue window.
#include "suppliers/distributor_window.h"

#include "catalogue/catalogue_files.h"
#include "core/text_encoding.h"
#include "layout/named_fonts.h"
#include "shell/grid_view.h"
#include "shell/menu_item.h"
#include "shell/picture_box.h"
#include "shell/window_control.h"
#include "suppliers/price_list.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace chipdex {

namespace {

// The captions of the sections, in menu order; the first 16 are domestic.
constexpr std::array<const char*, kDistributorSections.size()> kSectionCaptions = {
    "Микросхемы",
    "Транзисторы, транзисторные сборки",
    "Диоды, стабилитроны, диодные сборки",
    "Варикапы",
    "Светодиоды, светодиодные матрицы",
    "Тиристоры, симисторы",
    "Оптроны, фотодиоды, оптоэлектронные реле",
    "Конденсаторы",
    "Разъёмы, кнопки, тумблеры, штеккеры и пр.",
    "Реле",
    "Кварцевые резонаторы",
    "Лампы, элементы индикации",
    "Предохранители, двигатели, динамики, трансформаторы, ферриты.",
    "Постоянные резисторы",
    "Переменные резисторы",
    "Литература, инструмент, аккумуляторы, батарейки",
    "Микросхемы промышленного назначения",
    "Микросхемы для аудио-видео техники",
    "Транзисторы",
    "Диоды, стабилитроны, ограничители",
    "Светодиоды фирмы Kingbright",
    "Электролитич. конденсаторы фирмы TREC",
    "Разъёмы, кнопки, тумблеры, штеккеры и пр.",
    "Строчные трансформаторы",
    "Видеоголовки",
    "Механические узлы, тюнеры, приёмники ИК, фильтры",
};
// Items 0 to 15 of kSectionCaptions go under N1, the rest under N2.
constexpr std::size_t kDomesticSections = 16;

constexpr char kShopPicture[] = "shop.bmp";

}  // namespace

TFvordis::TFvordis(DataStore& store, FormTracker& forms, TFsearch& search)
    : MaximizedForm(forms), store_(store), search_(search) {
  setWindowTitle(QStringLiteral("Каталог фирмы ВОРДИС"));
  auto* client = new QWidget(this);
  Panel1 = new QLabel(client);
  Panel1->setFont(SystemFont(15));
  Panel1->setFixedHeight(30);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAlignment(Qt::AlignCenter);
  SGvordis = new StringGridView(client);
  SGvordis->setFont(SystemFont(15));
  SGvordis->setGrid(&grid_);
  SGvordis->setFixed(0, 1);
  SGvordis->setGridLineWidth(1);
  SGvordis->setColumnsResizable(true);
  Image1 = new PictureBox(client);
  Image1->setStretch(true);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(SGvordis, 1);
  layout->addWidget(Image1, 1);
  setCentralWidget(client);

  N1 = menuBar()->addMenu(QStringLiteral("Элементы отечественного производства"));
  N2 = menuBar()->addMenu(QStringLiteral("Элементы импортного производства"));
  // Sections and kSectionCaptions share the order of kDistributorSections; item i passes k = i +
  // 1, so the first item loads index 0, "MICR".
  for (std::size_t i = 0; i < Sections.size(); ++i) {
    QMenu& group = i < kDomesticSections ? *N1 : *N2;
    QAction* item = group.addAction(QString::fromUtf8(kSectionCaptions[i]));
    const int k = static_cast<int>(i) + 1;
    // k and item are copied into each connection, so every menu item keeps its own section number
    // after the loop ends.
    connect(item, &QAction::triggered, this, [this, k, item] { Guarded([&] { LoadSection(k, *item); }); });
    Sections[i] = item;
  }
  N29 = MenuCommand(this, "Поиск", [this] { N29Click(); });
  N28 = MenuCommand(this, "Выход", [this] { N28Click(); });
  menuBar()->addAction(N29);
  menuBar()->addAction(N28);
  OpenableFromKeyboard(*menuBar());
  // Until a section is chosen: the picture, and nothing to search.
  SGvordis->hide();
  Panel1->hide();
  N29->setVisible(false);
}

void TFvordis::FormActivate() {
  // Each activation reloads the picture and hides the grid, the panel and the search command, so a
  // section must be chosen again; grid_ keeps its rows meanwhile.
  Image1->setPicture(CatalogueFilesOf(store_).picture(kShopPicture));
  Image1->show();
  Image1->raise();
  SGvordis->hide();
  Panel1->hide();
  N29->setVisible(false);
}

void TFvordis::FormDeactivate() {
  hide();
  Image1->hide();
  // The image is released while the window is inactive and is read again on the next activation.
  Image1->setPicture(QImage());
}

void TFvordis::ShowVordis() {
  Image1->hide();
  Image1->setPicture(QImage());
  SGvordis->show();
  Panel1->show();
  SGvordis->raise();
}

void TFvordis::LoadSection(int k, QAction& item) {
  // Only the first choice after an activation switches from picture to grid; later choices find
  // the picture already hidden.
  if (Image1->isVisible()) ShowVordis();
  Panel1->setText(item.text());
  {
    // The wait cursor lasts only for the read. If the read throws, the panel already shows the new
    // caption, while the grid, the search command and the widths stay as they were.
    const WaitCursor hourglass;
    LoadDistributorSection(CatalogueFilesOf(store_), static_cast<std::size_t>(k - 1), grid_);
  }
  GridLines();
  N29->setVisible(true);
}

void TFvordis::GridLines() {
  // Falls back to the primary screen before the window is placed, and to a width of 1024 when no
  // screen exists.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 1024;
  const std::vector<int> widths = DefaultColumnWidths(grid_.colCount(), screenWidth);
  for (int col = 0; col < grid_.colCount(); ++col) grid_.setColWidth(col, widths[col]);
  SGvordis->fitRowsToFont();
  // A negative result from PriceRow is clamped to row 0, for the current cell and for the top row
  // alike.
  const int row = PriceRow(1, grid_.rowCount(), 1);
  // The current cell is set on the grid model, while the view's left column and top row are set
  // around gridChanged.
  grid_.setCol(0);
  grid_.setRow(std::max(row, 0));
  SGvordis->setLeftCol(0);
  SGvordis->gridChanged();
  SGvordis->setTopRow(std::max(row, 0));
  SGvordis->setFocus();
}

// Searches grid_, the section loaded at the moment, through the view that shows it.
void TFvordis::N29Click() { SearchGrid(search_, grid_, *SGvordis); }

void TFvordis::N28Click() { close(); }

}  // namespace chipdex
