// The search page of the element window, the parametric selection window and
// the menus that open the search and the dictionary, driven as a user drives
// them on the small catalogue of 17 categories.
#include "window_test_support.h"

#include "app/category_window.h"
#include "core/text_encoding.h"
#include "dictionary/dictionary_window.h"
#include "element/element_window.h"
#include "element/search_page.h"
#include "selection/selection_window.h"
#include "shell/grid_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace chipdex::test {

using namespace Qt::StringLiterals;

namespace {

// The catalogue with an analogue group of three names: TDA8362, KA2101 and
// TDA8366 (the element list starts both TDA chips' group at line 0); KA2101's
// own group (line 3) is empty. STR50103 is listed in category 7, whose table
// holds it.
std::vector<Member> catalogueWithGroupOfThree() {
  std::vector<Member> members = seventeenCategories();
  setMember(members, textMember(u"analogi.txt"_s, {"TDA8362", "KA2101", "TDA8366", "", "LA7910"}));
  setMember(members, textMember(u"element.txt"_s,
                                {"KA2101\\1\\3\\\\sip9.$bka2101.\\", "LA7155\\0\\\\\\dip24..\\", "LA7910\\1\\\\\\\\",
                                 "STR50103\\7\\\\2.1\\to220.bstr.sstr\\",
                                 "TDA8362\\1\\0\\1.1,2.2\\dip52.#btda8362.stda8362\\Один#два%три",
                                 "TDA8366\\1\\0\\1.2\\dip52..\\"}));
  return members;
}

QStringList column0(const StringGrid& grid) {
  QStringList texts;
  for (int row = 0; row < grid.rowCount(); ++row) texts << fromCp1251(grid.textAt(0, row));
  return texts;
}

QStringList chipOrder(const StringGrid& table) { return column0(table).mid(1); }

QStringList captions(const QList<QAction*>& items) {
  QStringList texts;
  for (const QAction* item : items) texts << item->text();
  return texts;
}

int rowOf(const StringGrid& grid, const QString& text) { return column0(grid).indexOf(text); }

void clickCell(StringGridView& view, int row) {
  view.setTopRow(row);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(0, row).center());
}

// The longest run of dark pixels along one pixel row of a cell: an underline
// runs under the whole name, a letter's strokes are short.
int longestDarkRun(const QImage& shot, const QRect& cell) {
  int longest = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    int run = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      run = c.red() < 90 && c.green() < 90 && c.blue() < 90 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

}  // namespace

class SearchWindowTest : public RunningProgramTest {
  Q_OBJECT

 private:
  TFanalog& selection() { return *program().windows.Fanalog; }
  StringGrid& table() { return program().element.Stb; }
  StringGrid& elements() { return program().catalogue.StElem; }

  // Opens the element window from the category window with `open` and inspects it.
  void inElementWindow(const std::function<void()>& open, const std::function<void()>& inspect) {
    InElementWindow(program(), open, inspect);
  }
  void onSearchPage(const std::function<void()>& inspect) {
    inElementWindow([&] { categories().N1->trigger(); }, inspect);
  }

  void typeName(const QString& text) {
    element().tnFind->MaskEdit3->setFocus();
    element().tnFind->MaskEdit3->selectAll();
    QTest::keyClick(element().tnFind->MaskEdit3, Qt::Key_Backspace);
    QTest::keyClicks(element().tnFind->MaskEdit3, text);
  }

  QString listChip() { return fromCp1251(elements().textAt(0, elements().row())); }
  QString caption(const char* name) { return QString::fromUtf8(name) + u" -  Категория 1"_s; }

  // Chooses a sort key in the list with a click and presses "&Применить".
  void sortBy(const QString& key) {
    StringGridView& keys = *element().tnFind->Stsort;
    const int row = rowOf(*keys.grid(), key);
    QVERIFY2(row >= 0, qPrintable(key));
    clickCell(keys, row);
    QCOMPARE(keys.grid()->row(), row);
    QTest::mouseClick(element().tnFind->Button4, Qt::LeftButton);
  }

  // Runs the steps in the parametric selection window opened from the search page.
  void inSelection(const std::function<void()>& steps) {
    QVERIFY(WhileModal(
        selection(), [&] { QTest::mouseClick(element().tnFind->Button3, Qt::LeftButton); }, steps,
        [&] { return program().forms.ActiveForm() == &selection(); }));
  }

  QStringList items(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
  }

  void selectOnly(QListWidget& list, const QString& text) {
    list.clearSelection();
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
  }

 private Q_SLOTS:
  void init() { StartProgram(catalogueWithGroupOfThree()); }

  void cleanup() { running_.reset(); }

  void menusOfferSearchAndDictionary() {
    QCOMPARE(captions(categories().menuBar()->actions()),
             (QStringList{u"Поиск"_s, u"Где купить?"_s, u"Настройка"_s, u"Cловарь"_s, u"Каталог \"Вордис\""_s,
                          u"О программе"_s, u"Помощь"_s, u"Выход"_s, u"Поиск по назначению"_s}));
    QVERIFY(categories().C1->text().startsWith(QLatin1Char('C')));  // the Latin letter
    QCOMPARE(captions(categories().PopupMenu1->actions()),
             (QStringList{u"Поиск"_s, u"Где купить?"_s, u"Обновление"_s, u"Словарь"_s, u"Помощь"_s, u"Выход"_s,
                          u"Поиск по назначению"_s}));
    QCOMPARE(captions(element().MainMenu1->actions()),
             (QStringList{u"Тип элемента"_s, u"Печать"_s, u"Словарь"_s, u"О программе"_s, u"Помощь"_s, u"Выход"_s}));
    QCOMPARE(captions(element().PopupMenu1->actions()),
             (QStringList{u"Тип элемента"_s, u"Печать"_s, u"Словарь"_s, u"Помощь"_s, u"Выход"_s}));
  }

  // At 1024 pixels the window's scaled font would push the last items behind
  // the bar's overflow button, where F10 and the arrows can't reach them.
  void everyItemOfTheMainMenuBarIsShownOnItsLine() {
    TF1& window = categories();
    QFont large = window.font();
    large.setPixelSize(21);
    window.setFont(large);
    window.resize(1024, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenuBar& bar = *window.menuBar();
    const auto overflow = [&] {
      const auto* more = bar.findChild<QToolButton*>(u"qt_menubar_ext_button"_s);
      return more && more->isVisible();
    };
    const auto allShown = [&] {
      for (QAction* item : bar.actions()) {
        const QRect place = bar.actionGeometry(item);
        if (!place.isValid() || place.right() >= bar.width()) return false;
      }
      return !overflow();
    };
    QTRY_VERIFY(allShown());
    // A wider window gives the font back.
    window.resize(1900, 700);
    QTRY_COMPARE(bar.font().pixelSize(), 21);
    QTRY_VERIFY(allShown());
  }

  void searchMenuOpensTheSearchPage() {
    onSearchPage([&] {
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnFind);
      QCOMPARE(element().TCT->tabText(element().TCT->currentIndex()), u"Поиск"_s);
      QCOMPARE(QApplication::focusWidget(), element().tnFind->MaskEdit3);
      QVERIFY(element().ElementPending());
      // The first chip of the table is the list's chip.
      QCOMPARE(element().tnFind->MaskEdit3->text(), u"TDA8362"_s);
      QCOMPARE(listChip(), u"TDA8362"_s);
      QCOMPARE(column0(*element().tnFind->stanalog->grid()), (QStringList{u"KA2101"_s, u"TDA8366"_s}));
      // Only the names show; the other columns can't be chosen.
      QTest::keyClick(element().tnFind->StElem, Qt::Key_Right);
      QCOMPARE(elements().col(), 0);
      QCOMPARE(elements().colWidth(0), element().tnFind->StElem->viewport()->width() - 1);
    });
  }

  void typingANameSelectsTheChip_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chip");
    QTest::newRow("exact, lower case") << u"ka2101"_s << u"KA2101"_s;
    QTest::newRow("with blanks") << u"t d a 8366"_s << u"TDA8366"_s;
    QTest::newRow("beginning") << u"la79"_s << u"LA7910"_s;
    QTest::newRow("longest beginning any chip has") << u"STR9"_s << u"STR50103"_s;
  }

  void typingANameSelectsTheChip() {
    QFETCH(QString, typed);
    QFETCH(QString, chip);
    onSearchPage([&] {
      typeName(typed);
      QCOMPARE(listChip(), chip);
      QCOMPARE(element().tnFind->MaskEdit3->text(), typed);
      // The name found is the window's chip: its caption, and the table goes to it.
      QVERIFY(element().windowTitle().startsWith(chip + u" -  Категория "_s));
      QVERIFY(element().ElementPending());
    });
  }

  void clickOnTheChipAlreadyChosenPutsItsNameIntoTheBox() {
    onSearchPage([&] {
      typeName(u"ka21"_s);
      QCOMPARE(listChip(), u"KA2101"_s);
      clickCell(*element().tnFind->StElem, elements().row());
      QCOMPARE(element().tnFind->MaskEdit3->text(), u"KA2101"_s);
    });
  }

  void tableFollowsTheChipTyped() {
    onSearchPage([&] {
      typeName(u"ka2101"_s);
      chooseTab(u"Таблица"_s);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(fromCp1251(table().cell(0, table().row())), u"KA2101"_s);
      QCOMPARE(element().windowTitle(), caption("KA2101"));
      QVERIFY(!element().ElementPending());
      // KA2101 has a package drawing and a block diagram ("$"), no notes;
      // the search, buy and catalogue tabs are always there.
      QCOMPARE(element().TCT->count(), 6);
    });
  }

  void groupOfThreeShowsTheOtherTwoAndTheArrowTakesOne() {
    onTable([&] {
      element().Stb->FocusCell(1, 3);  // KA2101: its group is empty
      chooseTab(u"Поиск"_s);
      QCOMPARE(column0(*element().tnFind->stanalog->grid()), QStringList{QString()});
      // The empty list shows no chosen row.
      const QImage shot = element().tnFind->stanalog->viewport()->grab().toImage();
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) QVERIFY(shot.pixelColor(x, y) != QColor(0, 0, 128));
      // "<<" without an analogue does nothing.
      QTest::mouseClick(element().tnFind->SpeedButton2, Qt::LeftButton);
      QCOMPARE(listChip(), u"KA2101"_s);

      clickCell(*element().tnFind->StElem, rowOf(elements(), u"TDA8362"_s));
      QCOMPARE(listChip(), u"TDA8362"_s);
      QCOMPARE(element().tnFind->MaskEdit3->text(), u"TDA8362"_s);
      QCOMPARE(element().windowTitle(), caption("TDA8362"));
      QCOMPARE(column0(*element().tnFind->stanalog->grid()), (QStringList{u"KA2101"_s, u"TDA8366"_s}));

      clickCell(*element().tnFind->stanalog, 1);
      QTest::mouseClick(element().tnFind->SpeedButton2, Qt::LeftButton);
      QCOMPARE(listChip(), u"TDA8366"_s);
      QCOMPARE(element().tnFind->MaskEdit3->text(), u"TDA8366"_s);
      QCOMPARE(element().windowTitle(), caption("TDA8366"));
      // The group stays listed, so another analogue can be taken.
      QCOMPARE(column0(*element().tnFind->stanalog->grid()), (QStringList{u"KA2101"_s, u"TDA8366"_s}));

      chooseTab(u"Таблица"_s);
      QCOMPARE(fromCp1251(table().cell(0, table().row())), u"TDA8366"_s);
    });
  }

  void analogueHeadingStandsOnTheLineOfTheNameHeading() {
    onSearchPage([&] {
      QWidget* page = element().tnFind;
      const auto middle = [page](QLabel* label) { return label->mapTo(page, label->rect().center()).y(); };
      QCOMPARE(middle(element().tnFind->Label2), middle(element().tnFind->Label5));
    });
  }

  void chipsWithSuppliersAreUnderlined() {
    onSearchPage([&] {
      StringGridView& list = *element().tnFind->StElem;
      list.setTopRow(0);
      const QImage shot = list.viewport()->grab().toImage();
      const int withFirms = rowOf(elements(), u"TDA8366"_s);
      const int withoutFirms = rowOf(elements(), u"LA7910"_s);
      QVERIFY(longestDarkRun(shot, list.cellRect(0, withFirms)) > 40);
      QVERIFY(longestDarkRun(shot, list.cellRect(0, withoutFirms)) < 20);
    });
  }

  void sortingByANumericColumnAndByTypeOfDevice() {
    onTable([&] {
      QCOMPARE(chipOrder(table()), (QStringList{u"TDA8362"_s, u"TDA8366"_s, u"KA2101"_s, u"LA7910"_s}));
      program().element.MatchBoundary = 3;  // marked by an earlier selection
      chooseTab(u"Поиск"_s);
      QCOMPARE(element().tnFind->MaskEdit1->text(), u"Тип прибора"_s);
      QCOMPARE(column0(program().element.Stsort),
               (QStringList{u"Fmax"_s, u"Iпотр"_s, u"Uпит"_s, u"Тип прибора"_s, u"Фирма"_s, u"Функции"_s}));

      // "Uпит" (column 3) holds 8, 12, 8, "Нет": sorted as numbers, the chip
      // without a value first, the two 8s in their order.
      sortBy(u"Uпит"_s);
      QCOMPARE(chipOrder(table()), (QStringList{u"LA7910"_s, u"TDA8362"_s, u"KA2101"_s, u"TDA8366"_s}));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(table().col(), 3);
      QCOMPARE(program().element.MatchBoundary, table().rowCount());
      // The chip that was current stays current.
      QCOMPARE(fromCp1251(table().cell(0, table().row())), u"TDA8362"_s);
      QCOMPARE(element().windowTitle(), caption("TDA8362"));

      chooseTab(u"Поиск"_s);
      sortBy(u"Тип прибора"_s);
      QCOMPARE(chipOrder(table()), (QStringList{u"KA2101"_s, u"LA7910"_s, u"TDA8362"_s, u"TDA8366"_s}));
      QCOMPARE(table().col(), 1);
    });
  }

  void aChipWhoseCategoryFailsToLoadLeavesTheTableShown() {
    std::vector<Member> members = catalogueWithGroupOfThree();
    removeMember(members, u"pw.txt"_s);  // the table of STR50103's category
    StartProgram(members);
    MessageBoxCatcher boxes;
    onTable([&] {
      for (int attempt = 1; attempt <= 2; ++attempt) {
        chooseTab(u"Поиск"_s);
        typeName(u"str"_s);
        chooseTab(u"Таблица"_s);
        QVERIFY(QTest::qWaitFor([&] { return boxes.texts.size() == attempt; }, 5000));
        QVERIFY_ERROR_TEXT(boxes.texts.back(), "Файл %s не существует", u"pw.txt"_s);
        QCOMPARE(program().element.CurrentCategory, 1);
        QCOMPARE(table().rowCount(), 5);
        QCOMPARE(fromCp1251(table().cell(0, table().row())), u"TDA8362"_s);
        QCOMPARE(element().windowTitle(), caption("TDA8362"));
        QCOMPARE(element().tnFind->MaskEdit3->text(), u"TDA8362"_s);
        QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
        QCOMPARE(element().TCT->tabText(element().TCT->currentIndex()), u"Таблица"_s);
      }
    });
  }

  void sortKeyListBringsTheChosenChipsCategory() {
    onSearchPage([&] {
      typeName(u"str"_s);  // STR50103 of category 7
      QCOMPARE(program().element.CurrentCategory, 1);
      clickCell(*element().tnFind->Stsort, 0);
      QCOMPARE(program().element.CurrentCategory, 7);
      QCOMPARE(fromCp1251(table().cell(0, table().row())), u"STR50103"_s);
      QCOMPARE(column0(program().element.Stsort), (QStringList{u"Uвых"_s, u"Тип прибора"_s, u"Фирма"_s, u"Функции"_s}));
      QCOMPARE(element().tnFind->MaskEdit1->text(), u"Тип прибора"_s);
    });
  }

  void sortKeysFollowTheChipTypedAtOnce() {
    onSearchPage([&] {
      const QStringList ownKeys = column0(program().element.Stsort);
      typeName(u"str"_s);  // STR50103 of category 7
      // The keys of its category, before its table is loaded; typing goes on.
      QCOMPARE(program().element.CurrentCategory, 1);
      QCOMPARE(column0(program().element.Stsort), (QStringList{u"Uвых"_s, u"Тип прибора"_s, u"Фирма"_s, u"Функции"_s}));
      QCOMPARE(QApplication::focusWidget(), element().tnFind->MaskEdit3);
      typeName(u"ka"_s);
      QCOMPARE(column0(program().element.Stsort), ownKeys);

      // A key typed into the sort key box sorts the chosen chip's table.
      typeName(u"str"_s);
      element().tnFind->MaskEdit1->setText(u"Uвых"_s);
      QTest::mouseClick(element().tnFind->Button4, Qt::LeftButton);
      QCOMPARE(program().element.CurrentCategory, 7);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(fromCp1251(table().cell(0, table().row())), u"STR50103"_s);
      QCOMPARE(table().col(), 3);  // Uвых
      QVERIFY(!element().ElementPending());
    });
  }

  void aKeyChosenBeforeTheLoadStaysChosen() {
    onSearchPage([&] {
      typeName(u"str"_s);
      // Entering the list loads the chip's table; the key clicked stays chosen.
      clickCell(*element().tnFind->Stsort, rowOf(program().element.Stsort, u"Функции"_s));
      QCOMPARE(program().element.CurrentCategory, 7);
      QCOMPARE(fromCp1251(program().element.Stsort.textAt(0, program().element.Stsort.row())), u"Функции"_s);
      QCOMPARE(QApplication::focusWidget(), element().tnFind->Stsort);
    });
  }

  void selectionNarrowsTheTableAndMarksTheRest() {
    onTable([&] {
      chooseTab(u"Поиск"_s);
      inSelection([&] {
        QCOMPARE(selection().windowTitle(), u"Подбор аналога для элемента  TDA8362"_s);
        QCOMPARE(items(*selection().infind), (QStringList{u"Uпит"_s, u"Iпотр"_s, u"Fmax"_s}));
        QVERIFY(items(*selection().Outfind).isEmpty());
        QVERIFY(!selection().ExcludeBtn->isEnabled());
        QVERIFY(!element().ReloadsOnNextActivation());

        selectOnly(*selection().infind, u"Uпит"_s);
        QTest::mouseClick(selection().IncludeBtn, Qt::LeftButton);
        QCOMPARE(items(*selection().Outfind), QStringList{u"Uпит"_s});
        // TDA8362 has 8: -5% and +5% around it, not below the lowest value.
        QCOMPARE(selection().Label5->text(), u"Uпит"_s);
        QCOMPARE(selection().Label7->text(), u"8"_s);
        // Shown as the catalogue writes numbers.
        QCOMPARE(selection().Label6->text(), u"8,4"_s);
        QTest::mouseClick(selection().Button2, Qt::LeftButton);
      });
      QVERIFY(!selection().isVisible());
      // The chips with 8 (TDA8362 and KA2101) come first, the rest is marked.
      QCOMPARE(chipOrder(table()).mid(0, 2), (QStringList{u"TDA8362"_s, u"KA2101"_s}));
      QCOMPARE(program().element.MatchBoundary, 3);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(table().row(), 1);
      QCOMPARE(table().col(), 3);
      QVERIFY(element().LbMatchCount->isVisible());
      QCOMPARE(element().LbMatchCount->text(), u"Подходящих микросхем: 2 из 4"_s);

      // Coming back from the selection keeps the table.
      element().activateWindow();
      QVERIFY(QTest::qWaitFor([&] { return program().forms.ActiveForm() == &element(); }, 5000));
      QCOMPARE(chipOrder(table()).mid(0, 2), (QStringList{u"TDA8362"_s, u"KA2101"_s}));
      QCOMPARE(program().element.MatchBoundary, 3);
      QVERIFY(element().LbMatchCount->isVisible());

      // A sort ends the selection's marks, and its count goes.
      chooseTab(u"Поиск"_s);
      sortBy(u"Фирма"_s);
      QVERIFY(!element().LbMatchCount->isVisible());
    });
  }

  void cancellingTheSelectionKeepsTheTable() {
    onTable([&] {
      chooseTab(u"Поиск"_s);
      inSelection([&] {
        QTest::mouseClick(selection().IncAllBtn, Qt::LeftButton);
        QCOMPARE(items(*selection().Outfind), (QStringList{u"Uпит"_s, u"Iпотр"_s, u"Fmax"_s}));
        QVERIFY(selection().infind->count() == 0 && !selection().IncludeBtn->isEnabled());
        QTest::keyClick(selection().Outfind, Qt::Key_Escape);
        QVERIFY(!selection().isVisible());
      });
      QCOMPARE(chipOrder(table()), (QStringList{u"TDA8362"_s, u"TDA8366"_s, u"KA2101"_s, u"LA7910"_s}));
      QCOMPARE(program().element.MatchBoundary, table().rowCount());
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnFind);
    });
  }

  void movingASliderPastTheOtherDragsIt() {
    onTable([&] {
      chooseTab(u"Поиск"_s);
      inSelection([&] {
        QTest::mouseClick(selection().IncAllBtn, Qt::LeftButton);
        QListWidget& taking = *selection().Outfind;
        QTest::mouseClick(taking.viewport(), Qt::LeftButton, {}, taking.visualItemRect(taking.item(0)).center());
        QCOMPARE(selection().Label5->text(), u"Uпит"_s);
        // Uпит spans 8 to 12 over the table.
        QScrollBar& lower = *selection().sb3;
        QScrollBar& upper = *selection().sb4;
        upper.setValue(30);
        lower.setValue(60);
        QCOMPARE(upper.value(), 60);
        QCOMPARE(selection().Label7->text(), u"10,4"_s);
        QCOMPARE(selection().Label6->text(), u"10,4"_s);
        upper.setValue(20);
        QCOMPARE(lower.value(), 20);
        QCOMPARE(selection().Label7->text(), u"8,8"_s);
        QCOMPARE(selection().Label6->text(), u"8,8"_s);
        const StringGrid& ranges = program().element.SGsort;
        QCOMPARE(ranges.textAt(1, 3), std::string("8.8"));
        QCOMPARE(ranges.textAt(2, 3), std::string("8.8"));

        // The keyboard moves a slider: the arrows by one, PgUp by a page.
        lower.setFocus();
        QTest::keyClick(&lower, Qt::Key_Right);
        QCOMPARE(lower.value(), 21);
        QCOMPARE(selection().Label7->text(), u"8,84"_s);
        QTest::keyClick(&upper, Qt::Key_Left);
        QCOMPARE(upper.value(), 20);
        QCOMPARE(lower.value(), 20);
        QTest::keyClick(&upper, Qt::Key_PageUp);
        QCOMPARE(upper.value(), 25);
        QVERIFY(upper.focusPolicy() & Qt::TabFocus);
        QCOMPARE(ranges.textAt(2, 3), std::string("9"));

        // Excluding the shown parameter shows the one the sliders now act on.
        QTest::mouseClick(selection().ExcludeBtn, Qt::LeftButton);
        QCOMPARE(items(taking), (QStringList{u"Iпотр"_s, u"Fmax"_s}));
        QCOMPARE(selection().Label5->text(), taking.currentItem()->text());
        QTest::mouseClick(selection().ExAllBtn, Qt::LeftButton);
        QVERIFY(selection().Label5->text().isEmpty());
      });
    });
  }

  void dictionaryOpensFromBothWindows() {
    TFdict& dictionary = *program().windows.Fdict;
    QVERIFY(WhileModal(dictionary, [&] { categories().C1->trigger(); }, [&] {
      QCOMPARE(dictionary.windowTitle(), u"Словарь"_s);
      QCOMPARE(dictionary.MaskEdit1->text(), u"АПЧ"_s);
    }));
    onTable([&] {
      element().Stb->FocusCell(1, 3);
      QVERIFY(WhileModal(dictionary, [&] { element().N16->trigger(); }, [&] {
        QCOMPARE(dictionary.Memo1->toPlainText(), u"Автоматическая подстройка частоты"_s);
      }));
      // Coming back from the dictionary keeps the table.
      element().activateWindow();
      QTRY_VERIFY(element().isActiveWindow());
      QCOMPARE(table().row(), 3);
    });
  }
};

}  // namespace chipdex::test

QTEST_MAIN(chipdex::test::SearchWindowTest)
#include "search_window_test.moc"
