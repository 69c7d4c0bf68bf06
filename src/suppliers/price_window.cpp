// TFPrice: the price list window.
#include "suppliers/price_window.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "core/text_encoding.h"
#include "layout/named_fonts.h"
#include "shell/grid_view.h"
#include "shell/menu_item.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "suppliers/distributor_window.h"
#include "suppliers/firm_list.h"
#include "suppliers/price_list.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace chipdex {

namespace {

// A catalogue caption in a menu: "&" is shown, not taken as a shortcut mark.
QString menuCaption(const std::string& caption) { return fromCp1251(caption).replace(u'&', QStringLiteral("&&")); }

QSize screenSize(const QWidget& window) {
  // Without any screen the sizes fall back to 1024 by 768.
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

TFPrice::TFPrice(DataStore& store, CatalogueData& catalogue, FormTracker& forms, TFsearch& search,
                 TFvordis& vordis)
    : MaximizedForm(forms), store_(store), catalogue_(catalogue), search_(search), vordis_(vordis) {
  SG1 = new StringGridView(this);
  SG1->setFont(SystemFont(15));
  SG1->setGrid(&grid_);
  setCentralWidget(SG1);

  // N1 is a drop-down refilled for each firm; N3, N4 and N2 are commands set straight on the menu
  // bar, in that order.
  N1 = menuBar()->addMenu(QStringLiteral("Содержание"));
  N3 = MenuCommand(this, "Поиск", [this] { N3Click(); });
  N4 = MenuCommand(this, "Каталог", [this] { N4Click(); });
  N2 = MenuCommand(this, "Выход", [this] { N2Click(); });
  for (QAction* item : {N3, N4, N2}) menuBar()->addAction(item);
  OpenableFromKeyboard(*menuBar());
}

void TFPrice::FormCreate() { FitFormToScreen(*this); }

void TFPrice::FormActivate() { Q_EMIT formActivated(); }

void TFPrice::ShowPriceList(int firmRow, int line) {
  const StringGrid& firms = catalogue_.SGfirma;
  // The files are fetched from the store again on each showing.
  const CatalogueFiles files = CatalogueFilesOf(store_);
  setWindowTitle(fromCp1251(PriceCaption(firms, firmRow)));
  {
    // The wait cursor covers only the loading and the width calculation.
    const WaitCursor hourglass;
    LoadPriceList(files, firms, firmRow, grid_);
    const QSize screen = screenSize(*this);
    const std::vector<int> widths =
        PriceColumnWidths(files, firms, firmRow, grid_.colCount(), screen.width(), screen.height());
    // Both width rules size their result from the column count, so widths has an entry for every
    // column, and none when there are no columns.
    for (int col = 0; col < grid_.colCount(); ++col) grid_.setColWidth(col, widths[col]);
  }
  const bool heading = PriceHasHeading(firms, firmRow, grid_.rowCount());
  // A heading gives one fixed row and visible grid lines; without one there are no fixed rows and
  // no lines.
  SG1->setFixed(0, heading ? 1 : 0);
  SG1->setGridLineWidth(heading ? 1 : 0);
  SG1->fitRowsToFont();
  SG1->setLeftCol(0);
  // The same fixed count is used here, so a requested line above the heading lands on the first
  // data row.
  goToRow(PriceRow(line, grid_.rowCount(), heading ? 1 : 0));
  fillSections(firmRow);
  // "Каталог" is offered only in the distributor's price list.
  N4->setVisible(firmRow == kDistributorFirmRow);
  ShowForm();
  SG1->setFocus();
}

void TFPrice::fillSections(int firmRow) {
  N1->clear();
  // The drop-downs are windows of their own: they take the menu bar's font,
  // scaled to the screen, themselves.
  N1->setFont(menuBar()->font());
  // The menu title is hidden when the firm names no sections file; LoadPriceSections then returns
  // nothing, so the menu also stays empty after the clear above.
  N1->menuAction()->setVisible(!catalogue_.SGfirma.textAt(kFirmSections, firmRow).empty());
  const std::vector<SectionItem> menu =
      LoadPriceSections(CatalogueFilesOf(store_), catalogue_.SGfirma, firmRow, catalogue_.indpr);
  addSectionItems(*N1, menu);
}

void TFPrice::addSectionItems(QMenu& menu, const std::vector<SectionItem>& items) {
  for (const SectionItem& item : items) {
    if (item.group) {
      // A group becomes a submenu that carries its line as data but has no action of its own; it
      // copies the font for the reason given above.
      QMenu* group = menu.addMenu(menuCaption(item.caption));
      group->setFont(menu.font());
      group->menuAction()->setData(item.line);
      addSectionItems(*group, item.items);
    } else {
      // A leaf item gets its line as decimal text, which N1Click reads back as a number.
      AddMenuItem(menu, menuCaption(item.caption), std::to_string(item.line),
                  [this](QAction& chosen) { N1Click(chosen); });
    }
  }
}

void TFPrice::goToRow(int row) {
  // With no rows, PriceRow gives -1, so nothing is selected.
  if (grid_.rowCount() == 0) return;
  grid_.setCol(0);
  grid_.setRow(row);
  SG1->gridChanged();
  SG1->setTopRow(row);
  SG1->showCurrentCell();
}

void TFPrice::N1Click(QAction& item) {
  goToRow(PriceRow(item.data().toInt(), grid_.rowCount(), SG1->fixedRows()));
  SG1->show();
  SG1->setFocus();
}

void TFPrice::N2Click() { close(); }

void TFPrice::N3Click() { SearchGrid(search_, grid_, *SG1); }

void TFPrice::N4Click() { vordis_.ShowForm(); }

}  // namespace chipdex
