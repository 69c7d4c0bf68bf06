// The buy page of the element window, the price list, question, short
// information and firm information windows and the distributor's catalogue,
// driven as a user drives them on a small catalogue.
#include "window_test_support.h"

#include "app/category_window.h"
#include "core/text_encoding.h"
#include "dictionary/search_window.h"
#include "element/buy_page.h"
#include "element/element_window.h"
#include "element/search_page.h"
#include "shell/form_tracker.h"
#include "shell/grid_view.h"
#include "shell/picture_box.h"
#include "suppliers/distributor_window.h"
#include "suppliers/firm_info_window.h"
#include "suppliers/price_list.h"
#include "suppliers/price_window.h"
#include "suppliers/question_window.h"
#include "suppliers/short_info_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace chipdex::test {

using namespace Qt::StringLiterals;

namespace {

// Firms: 1 Элком (heading row, flat sections, widths), 2 СИВЕРА (grouped
// sections), 3 Тест (no price list, its map a video that isn't on disk), 4 ВОРДИС
// (the distributor). TDA8362 is sold by Элком at lines 1 and 3 and by СИВЕРА
// at line 2; LA7910 by nobody. Table rows 5 and 6: BAD2 with the reference
// "2" (no firm), FAR4 with ВОРДИС at line 99999.
std::vector<Member> buyCatalogue() {
  // Starts from the seventeen-category catalogue and replaces or adds the members the buy page
  // needs.
  std::vector<Member> members = seventeenCategories();
  // Category 1's table; with the heading at row 0, the chips sit at table rows 1 to 6 in this
  // order, which are the rows that onChip takes.
  setMember(members, textMember(u"tv1.txt"_s,
                                {"Тип\\Фирма\\Функции\\U\\I\\F\\p\\n",
                                 "TDA8362\\Philips\\Декодер PAL/NTSC\\8\\1...3\\Нет\\dip52.#btda8362.stda8362\\Один#два%три",
                                 "TDA8366\\Philips\\Декодер\\12\\2 - 4\\5\\dip52..\\",
                                 "KA2101\\Samsung\\Декодер\\8\\0,5\\7\\sip9.$bka2101.\\",
                                 "LA7910\\Sanyo\\Коммутатор\\Нет\\\\9\\\\", "BAD2\\Sanyo\\Декодер\\5\\1\\1\\\\",
                                 "FAR4\\Sanyo\\Декодер\\5\\1\\1\\\\"}));
  setMember(members, textMember(u"element.txt"_s,
                                {"BAD2\\1\\\\2\\\\", "FAR4\\1\\\\4.99999\\\\",
                                 "KA2101\\1\\3\\4.2\\sip9.$bka2101.\\", "LA7155\\0\\\\\\dip24..\\", "LA7910\\1\\\\\\\\",
                                 "STR50103\\7\\\\2.1\\to220.bstr.sstr\\",
                                 "TDA8362\\1\\0\\1.1,1.3,2.2\\dip52.#btda8362.stda8362\\Один#два%три",
                                 "TDA8366\\1\\0\\1.99\\dip52..\\"}));
  // Row 0 is the general entry, whose text file is firmy.txt. The second field is the firm's map:
  // a bitmap for Элком, none for СИВЕРА and ВОРДИС, and a video not on disk for Тест.
  setMember(members, textMember(u"firma.txt"_s,
                                {"general.bmp\\\\firmy.txt\\\\Все фирмы\\\\\\\\",
                                 "f1.bmp\\map1.bmp\\f1.txt\\price1.txt\\Элком\\ розница \\1\\sect1.txt\\w1.txt",
                                 "f2.bmp\\\\f2.txt\\price2.txt\\СИВЕРА\\\\\\sect2.txt\\",
                                 "f3.bmp\\gone.avi\\\\\\Тест\\\\\\\\",
                                 "f4.bmp\\\\\\price4.txt\\ВОРДИС\\опт\\\\\\"}));
  setMember(members, textMember(u"firmy.txt"_s, {"Фирмы, продающие микросхемы"}));
  setMember(members, textMember(u"f1.txt"_s, {"Элком", "Москва, ул. Тверская, 1"}));
  setMember(members, textMember(u"f2.txt"_s, {"СИВЕРА"}));
  std::vector<std::string> price1{"Наименование\\Цена\\", "TDA8362\\100\\", "TDA8366\\120\\", "TDA8362\\95\\",
                                  "KA2101\\"};
  for (int i = 0; i < 60; ++i) price1.push_back("LM" + std::to_string(300 + i) + "\\5\\");
  setMember(members, textMember(u"price1.txt"_s, price1));
  setMember(members, textMember(u"price2.txt"_s, {"Прайс\\", "STR50103\\", "TDA8362\\", "LA7910\\", "KA2101\\"}));
  // ВОРДИС's list has two columns and no heading flag.
  setMember(members, textMember(u"price4.txt"_s, {"KA2101\\1\\", "TDA8362\\2\\", "LA7155\\3\\"}));
  setMember(members, textMember(u"sect1.txt"_s, {"Декодеры\\1", "Прочие\\4"}));
  setMember(members, textMember(u"sect2.txt"_s, {"\\0", "Стабилизаторы\\1", "Серия STR\\1", "\\0", "Декодеры\\2",
                                                 "Серия TDA\\2", "Серия KA\\4", "\\0"}));
  // 5000 scaled to any usual screen height is wider than the screen, so the second column is
  // clamped to the screen width.
  setMember(members, textMember(u"w1.txt"_s, {"100", "5000"}));
  setMember(members, textMember(u"MICR.txt"_s, {"Наименование\\Описание\\Корпус\\Цена", "К174ХА16\\декодер\\DIP\\5",
                                                "К174УР3\\УПЧЗ\\DIP\\3"}));
  setMember(members, textMember(u"REZ_PER.txt"_s, {"a\\b\\c\\d\\e\\f", "1\\2\\3\\4\\5\\6"}));
  setMember(members, textMember(u"REZ_POST.txt"_s, {"a\\b", "1\\2"}));
  for (const char* picture : {"general.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f4.bmp", "map1.bmp", "shop.bmp"})
    setMember(members, {QString::fromLatin1(picture), bmpBytes(16, 8, Qt::blue)});
  // Only this picture is 700 pixels wide, so its width shows when the СИВЕРА information window
  // has loaded it.
  setMember(members, {u"sivera_int.bmp"_s, bmpBytes(700, 900, Qt::green)});
  // With TRANZ.txt gone, the distributor's section 1 fails with a missing file message.
  removeMember(members, u"TRANZ.txt"_s);
  return members;
}

QStringList items(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

// Hidden actions are skipped, so only the menu items a user sees are compared.
QStringList captions(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions)
    if (action->isVisible()) texts << action->text();
  return texts;
}

// Gives the first action whose text matches, or null if none does.
QAction* actionOf(const QList<QAction*>& actions, const QString& caption) {
  for (QAction* action : actions)
    if (action->text() == caption) return action;
  return nullptr;
}

}  // namespace

class SuppliersWindowsTest : public RunningProgramTest {
  Q_OBJECT

 private:
  TFPrice& price() { return *program().windows.FPrice; }
  TFvordis& vordis() { return *program().windows.Fvordis; }

  // The element window on the table of category 1, its chip in table row `row`.
  void onChip(int row, const std::function<void()>& inspect) {
    onTable([&] {
      QVERIFY(element().Stb->FocusCell(1, row));
      inspect();
      closeToolWindows();
    });
  }

  void chooseFirm(int index) {
    QListWidget& list = *element().tnBuy->Lfirma;
    // The item is clicked with the mouse, so the list's own selection handling runs, not just a
    // setCurrentRow call.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(index)).center());
    QCOMPARE(list.currentRow(), index);
  }

  void openPrice() {
    QTest::mouseClick(element().tnBuy->btPrice, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return price().isVisible(); }, 5000));
  }

  int priceRow() { return price().Grid().row(); }

  void pickFirstResult(TFsearch& search) {
    // A double-click on the first result cell is how a user picks a search result.
    QTest::mouseDClick(search.SGR1->viewport(), Qt::LeftButton, {}, search.SGR1->cellRect(0, 0).center());
  }

  void closeToolWindows() {
    for (QWidget* window : {static_cast<QWidget*>(&price()), static_cast<QWidget*>(&vordis()),
                            static_cast<QWidget*>(&*program().windows.Form5),
                            static_cast<QWidget*>(&*program().windows.fmSivera)})
      window->close();
  }

 private Q_SLOTS:
  // Each test starts a program of its own on this catalogue; cleanup() drops it.
  void init() { StartProgram(buyCatalogue()); }

  void cleanup() { running_.reset(); }

  void menusLeadToTheFirmsAndTheCatalogue() {
    QCOMPARE(captions(categories().menuBar()->actions()),
             (QStringList{u"Поиск"_s, u"Где купить?"_s, u"Настройка"_s, u"Cловарь"_s, u"Каталог \"Вордис\""_s,
                          u"О программе"_s, u"Помощь"_s, u"Выход"_s, u"Поиск по назначению"_s}));
    QCOMPARE(captions(categories().PopupMenu1->actions()),
             (QStringList{u"Поиск"_s, u"Где купить?"_s, u"Обновление"_s, u"Словарь"_s, u"Помощь"_s, u"Выход"_s,
                          u"Поиск по назначению"_s}));
    // "Где купить?" of the category window opens the buy page on all firms.
    InElementWindow(program(), [&] { categories().N6->trigger(); }, [&] {
      // "Где купить?" from the category window opens the buy page.
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnBuy);
      QCOMPARE(element().TCT->tabText(element().TCT->currentIndex()), u"Где купить?"_s);
      QCOMPARE(items(*element().tnBuy->Lfirma), (QStringList{u"Элком"_s, u"СИВЕРА"_s, u"Тест"_s, u"ВОРДИС"_s}));
      // No firm is chosen on entry to the all-firms list.
      QCOMPARE(element().tnBuy->Lfirma->currentRow(), -1);
    });
    // N10 opens the distributor's catalogue from the category window.
    categories().N10->trigger();
    QVERIFY(QTest::qWaitFor([&] { return vordis().isVisible(); }, 5000));
    vordis().close();
  }

  void twoReferencesToOneFirmListItTwiceEachOpeningItsOwnLine() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnBuy);
      // The references 1.1, 1.3 and 2.2 give three entries: Элком twice, then СИВЕРА.
      QCOMPARE(items(*element().tnBuy->Lfirma), (QStringList{u"Элком"_s, u"Элком"_s, u"СИВЕРА"_s}));
      QCOMPARE(element().tnBuy->Lfirma->currentRow(), 0);
      // The first entry is chosen on entry, and the memo shows that firm's text file, f1.txt.
      QCOMPARE(element().tnBuy->Memo1->toPlainText(), u"Элком\nМосква, ул. Тверская, 1"_s);
      QVERIFY(element().tnBuy->btPrice->isEnabled());
      QVERIFY(element().tnBuy->btCart->isEnabled());
      QVERIFY(element().tnBuy->btAllFirms->isVisible());
      openPrice();
      QCOMPARE(price().windowTitle(), u"Элком (розница)"_s);
      QCOMPARE(priceRow(), 1);
      QCOMPARE(price().Grid().topRow(), 1);
      QCOMPARE(price().SG1->fixedRows(), 1);  // the heading row stays
      price().close();

      chooseFirm(1);
      // The second Элком entry carries its own reference line, 3.
      QCOMPARE(element().tnBuy->PriceLine, 3);
      openPrice();
      QCOMPARE(priceRow(), 3);
      QCOMPARE(price().Grid().topRow(), 3);
      QCOMPARE(price().Grid().col(), 0);
      // Widths from the firm's file, scaled to the screen and clamped to it.
      const QSize screen = price().screen()->geometry().size();
      // w1.txt's 100 is scaled by the screen height over 480, in integer arithmetic.
      QCOMPARE(price().Grid().colWidth(0), 100 * screen.height() / 480);
      // 5000 scaled is wider than the screen, so the column is clamped to the screen width.
      QCOMPARE(price().Grid().colWidth(1), screen.width());
    });
  }

  void lineBeyondThePriceListOpensTheLastLine() {
    onChip(2, [&] {  // TDA8366: Элком line 99
      ChooseTab(element(), u"Где купить?"_s);
      // Its activation is told, so that coming back keeps the element window's table.
      QSignalSpy activated(&price(), &TFPrice::formActivated);
      openPrice();
      QTRY_COMPARE(activated.count(), 1);
      // The line past the list gives the last grid row.
      QCOMPARE(priceRow(), price().Grid().rowCount() - 1);
    });
  }

  void siveraShowsTheExtraButtonInPlaceOfAllFirms() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      QVERIFY(!element().tnBuy->btSivera->isVisible());
      chooseFirm(2);
      QVERIFY(element().tnBuy->btSivera->isVisible());
      QVERIFY(!element().tnBuy->btAllFirms->isVisible());
      // СИВЕРА's map field is empty, so the map button is off.
      QVERIFY(!element().tnBuy->btCart->isEnabled());  // СИВЕРА has no map
      QTest::mouseClick(element().tnBuy->btSivera, Qt::LeftButton);
      TfmSivera& sivera = *program().windows.fmSivera;
      QVERIFY(QTest::qWaitFor([&] { return sivera.isVisible(); }, 5000));
      // Opening the information window tells the element window to keep its firm list on its next
      // return.
      QVERIFY(element().KeepsFirmListOnce());
      // The picture loads after the window shows, so the test waits for its width.
      QVERIFY(QTest::qWaitFor([&] { return sivera.ScrollBox1->image()->picture().width() == 700; }, 5000));
      QCOMPARE(sivera.windowTitle(), u"Информация"_s);
      // Esc closes it; the element window comes back with the same firm list.
      QTest::keyClick(&sivera, Qt::Key_Escape);
      QVERIFY(!sivera.isVisible());
      element().activateWindow();
      // Activation is what brings the element window back; its firm list is the same three
      // entries.
      QVERIFY(QTest::qWaitFor([&] { return program().forms.ActiveForm() == &element(); }, 5000));
      QCOMPARE(items(*element().tnBuy->Lfirma), (QStringList{u"Элком"_s, u"Элком"_s, u"СИВЕРА"_s}));
      chooseFirm(0);
      QVERIFY(!element().tnBuy->btSivera->isVisible());
      QVERIFY(element().tnBuy->btAllFirms->isVisible());
    });
  }

  void backFromTheFirmInformationTheChipStaysWithItsFirms() {
    // This catalogue's element.txt moves KA2101 to table row 3 with the single reference 2.4, to
    // СИВЕРА.
    std::vector<Member> members = buyCatalogue();
    setMember(members, textMember(u"element.txt"_s,
                                  {"KA2101\\1\\3\\2.4\\sip9.$bka2101.\\", "LA7910\\1\\\\\\\\",
                                   "TDA8362\\1\\0\\1.1\\dip52..\\", "TDA8366\\1\\0\\1.2\\dip52..\\"}));
    // This second program replaces the one that init() started.
    StartProgram(members);
    onChip(3, [&] {  // KA2101, sold by СИВЕРА alone
      ChooseTab(element(), u"Где купить?"_s);
      QCOMPARE(items(*element().tnBuy->Lfirma), (QStringList{u"СИВЕРА"_s}));
      chooseFirm(0);
      QTest::mouseClick(element().tnBuy->btSivera, Qt::LeftButton);
      TfmSivera& sivera = *program().windows.fmSivera;
      QTRY_COMPARE(program().forms.ActiveForm(), &sivera);
      QTest::keyClick(&sivera, Qt::Key_Escape);
      element().activateWindow();
      QTRY_COMPARE(program().forms.ActiveForm(), &element());
      // The table is reloaded, and the chip whose firms are listed stays current.
      QCOMPARE(fromCp1251(program().element.Stb.textAt(0, program().element.Stb.row())), u"KA2101"_s);
      QCOMPARE(element().windowTitle(), u"KA2101 -  Категория 1"_s);
      QCOMPARE(items(*element().tnBuy->Lfirma), (QStringList{u"СИВЕРА"_s}));
    });
  }

  void minimisingThePriceListOverTheElementWindowKeepsBoth() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      const QStringList firms = items(*element().tnBuy->Lfirma);
      openPrice();
      QTRY_VERIFY(price().isActiveWindow());
      price().setWindowState(price().windowState() | Qt::WindowMinimized);
      // Minimising the price list also minimises the element and category windows.
      QTRY_VERIFY(element().isMinimized() && categories().isMinimized());
      // The element window comes back from the task bar, and the window manager
      // gives it the keyboard first.
      element().setWindowState(element().windowState() & ~Qt::WindowMinimized);
      element().activateWindow();
      QTRY_VERIFY(!program().forms.Held());
      // Restoring the element window brings the price list back, active, unminimised and
      // maximised.
      QTRY_VERIFY(price().isActiveWindow());
      QVERIFY(price().isVisible() && !price().isMinimized());
      QVERIFY(price().windowState() & Qt::WindowMaximized);
      QVERIFY(element().isVisible() && !element().isMinimized() && !categories().isMinimized());
      QCOMPARE(program().forms.ActiveForm(), &price());
      // The firm list and the price row are the same as before minimising.
      QCOMPARE(items(*element().tnBuy->Lfirma), firms);
      QCOMPARE(priceRow(), 1);
    });
  }

  void altLetterOnAButtonLeavesTheMenuBarAlone() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      chooseFirm(0);
      QSignalSpy map(element().tnBuy->btCart, &QPushButton::clicked);
      QWidget* list = element().tnBuy->Lfirma;
      QTest::keyPress(list, Qt::Key_Alt, Qt::AltModifier);
      // Alt with the Cyrillic letter goes to the list. It clicks the map button and must not open
      // the element window's menu bar.
      QTest::sendKeyEvent(QTest::Click, list, Qt::Key(u'К'), u"к"_s, Qt::AltModifier);
      QTest::keyRelease(list, Qt::Key_Alt, Qt::NoModifier);
      QTRY_COMPARE(map.count(), 1);
      QVERIFY(!element().MainMenu1->activeAction());
      // Enter is the focused button's, not a menu item's.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY(element().isVisible());
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnBuy);
      QVERIFY(!element().MainMenu1->activeAction());
    });
  }

  void keyboardOpensThePriceListsMenuAndItsSearch() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      QTest::mouseClick(element().tnBuy->btAllFirms, Qt::LeftButton);
      // After the all-firms button, ВОРДИС is the fourth entry; it has no sections, so the first
      // menu bar item is N3.
      chooseFirm(3);  // ВОРДИС: no sections, "Поиск" comes first
      openPrice();
      QTRY_VERIFY(price().isActiveWindow());
      QWidget* grid = price().SG1;
      QTRY_COMPARE(QApplication::focusWidget(), grid);
      QMenuBar& bar = *price().menuBar();
      QTest::keyClick(grid, Qt::Key_F10);
      // F10 marks the first item shown, N3; Esc unmarks it and the grid gets the keyboard back.
      QCOMPARE(bar.activeAction(), price().N3);
      QTest::keyClick(&bar, Qt::Key_Escape);
      QVERIFY(!bar.activeAction());
      QTRY_COMPARE(QApplication::focusWidget(), grid);
      // Alt pressed and released alone also marks the first item.
      QTest::keyPress(grid, Qt::Key_Alt, Qt::AltModifier);
      QTest::keyRelease(grid, Qt::Key_Alt, Qt::NoModifier);
      QTRY_COMPARE(bar.activeAction(), price().N3);
      // "Поиск" with Enter; a result picked with Enter: the grid has the
      // keyboard again, on the line found.
      TFsearch& search = *program().windows.Fsearch;
      // Return on the bar opens the search window modally. Return in its results picks the found
      // line.
      QVERIFY(WhileModal(search, [&] { QTest::keyClick(&bar, Qt::Key_Return); }, [&] {
        QTest::keyClicks(search.me1, u"la"_s);
        QTest::mouseClick(search.Button1, Qt::LeftButton);
        search.SGR1->setFocus();
        QTRY_VERIFY(search.SGR1->hasFocus());
        QTest::keyClick(search.SGR1, Qt::Key_Return);
      }));
      // "la" finds LA7155, which is row 2 of ВОРДИС's list.
      QCOMPARE(priceRow(), 2);
      QTRY_COMPARE(QApplication::focusWidget(), grid);
      QVERIFY(!bar.activeAction());
      QTest::keyClick(grid, Qt::Key_Up);
      QCOMPARE(priceRow(), 1);
      // Esc in the grid closes the price window.
      QTest::keyClick(grid, Qt::Key_Escape);
      QVERIFY(!price().isVisible());
    });
  }

  void escClosesTheSectionsDropDownThatF10OpenedAndLeavesTheBar() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      openPrice();  // Элком: "Содержание" comes first
      QTRY_VERIFY(price().isActiveWindow());
      QWidget* grid = price().SG1;
      QTRY_COMPARE(QApplication::focusWidget(), grid);
      QMenuBar& bar = *price().menuBar();
      const int row = priceRow();
      // Элком's first item is the sections menu N1, and F10 opens its drop-down rather than only
      // marking it.
      QTest::keyClick(grid, Qt::Key_F10);
      QTRY_VERIFY(price().N1->isVisible());  // a first item with a drop-down opens it
      QTest::keyClick(price().N1, Qt::Key_Escape);
      QTRY_VERIFY(!price().N1->isVisible());
      // The bar keeps no item it doesn't show as marked: the keys go to the
      // grid. (The offscreen platform gives the window back no activation
      // when a drop-down closes, so the window's own focus is asked.)
      QTRY_COMPARE(price().focusWidget(), grid);
      // After the drop-down closes, no item is left marked, so the next key reaches the grid.
      QVERIFY(!bar.activeAction());
      QTest::keyClick(price().focusWidget(), Qt::Key_Down);
      QCOMPARE(priceRow(), row + 1);
    });
  }

  void allFirmsListShowsTheGeneralEntryAndNoSelection() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      chooseFirm(1);
      QTest::mouseClick(element().tnBuy->btAllFirms, Qt::LeftButton);
      // The all-firms button switches the page into all-firms mode, with the four firms listed and
      // none chosen.
      QVERIFY(element().tnBuy->AllFirmsMode);
      QCOMPARE(items(*element().tnBuy->Lfirma), (QStringList{u"Элком"_s, u"СИВЕРА"_s, u"Тест"_s, u"ВОРДИС"_s}));
      QCOMPARE(element().tnBuy->Lfirma->currentRow(), -1);
      // FirmRow 0 is the general entry, whose text firmy.txt fills the memo.
      QCOMPARE(element().tnBuy->FirmRow, 0);
      QCOMPARE(element().tnBuy->Memo1->toPlainText(), u"Фирмы, продающие микросхемы"_s);
      QVERIFY(!element().tnBuy->btAllFirms->isVisible());
      QVERIFY(!element().tnBuy->btPrice->isEnabled());
      // A firm chosen from all firms opens its price list at line 1.
      chooseFirm(0);
      openPrice();
      QCOMPARE(priceRow(), 1);
      // N4, the catalogue item, is shown only for the distributor.
      QVERIFY(!price().N4->isVisible());
      price().close();
      chooseFirm(2);  // Тест: no price list
      // Тест has no price list file, so the price button is off.
      QVERIFY(!element().tnBuy->btPrice->isEnabled());
    });
  }

  void catalogueOnlyInTheDistributorsPriceList() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      QTest::mouseClick(element().tnBuy->btAllFirms, Qt::LeftButton);
      chooseFirm(3);  // ВОРДИС, firm row 4
      openPrice();
      // The caption adds ВОРДИС's trimmed addition in brackets.
      QCOMPARE(price().windowTitle(), u"ВОРДИС (опт)"_s);
      QVERIFY(price().N4->isVisible());
      QVERIFY(!price().N1->menuAction()->isVisible());  // no sections
      // No heading flag, so the grid has no fixed row.
      QCOMPARE(price().SG1->fixedRows(), 0);
      // Two columns by the screen rule, no heading row.
      const int width = price().screen()->geometry().width();
      // price4.txt has two columns, so the screen rule gives column 0 half the screen less 30.
      QCOMPARE(price().Grid().colWidth(0), width / 2 - 30);
      price().N4->trigger();
      QVERIFY(QTest::qWaitFor([&] { return vordis().isVisible(); }, 5000));
      // Leaving the price list for the catalogue hides it.
      QVERIFY(QTest::qWaitFor([&] { return !price().isVisible(); }, 5000));  // it hides when left
    });
  }

  void sectionsMenuFlatAndGrouped() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      openPrice();
      QCOMPARE(captions(price().N1->actions()), (QStringList{u"Декодеры"_s, u"Прочие"_s}));
      actionOf(price().N1->actions(), u"Прочие"_s)->trigger();
      QCOMPARE(priceRow(), 4);
      QCOMPARE(price().Grid().topRow(), 4);
      price().close();

      chooseFirm(2);
      openPrice();
      QVERIFY(!price().N4->isVisible());
      const QList<QAction*> groups = price().N1->actions();
      // СИВЕРА's sections begin with an empty caption, so the menu holds groups, each with its own
      // drop-down.
      QCOMPARE(captions(groups), (QStringList{u"Стабилизаторы"_s, u"Декодеры"_s}));
      QVERIFY(groups[0]->menu() && groups[1]->menu());
      QCOMPARE(captions(groups[0]->menu()->actions()), (QStringList{u"Серия STR"_s}));
      QCOMPARE(captions(groups[1]->menu()->actions()), (QStringList{u"Серия TDA"_s, u"Серия KA"_s}));
      groups[1]->menu()->actions()[1]->trigger();
      QCOMPARE(priceRow(), 4);
    });
  }

  void searchInThePriceListMovesToTheFoundLine() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      openPrice();
      TFsearch& search = *program().windows.Fsearch;
      QVERIFY(WhileModal(search, [&] { price().N3->trigger(); }, [&] {
        QTest::keyClicks(search.me1, u"k a"_s);
        QTest::mouseClick(search.Button1, Qt::LeftButton);
        // "k a", typed in lower case and with a space, still finds KA2101 first.
        QCOMPARE(fromCp1251(search.SGR1->grid()->textAt(0, 0)), u"KA2101"_s);
        pickFirstResult(search);
      }));
      // KA2101 is row 4 of Элком's list: the heading, three TDA lines, then KA2101.
      QCOMPARE(priceRow(), 4);
      QVERIFY(price().isVisible());  // the search window doesn't hide it
    });
  }

  void cancelInTheQuestionReturnsToThePageShownBefore() {
    onChip(4, [&] {  // LA7910: no firm sells it
      TForm6& question = *program().windows.Form6;
      // Choosing the buy tab for a chip no firm sells opens this question modally.
      QVERIFY(WhileModal(question, [&] { ChooseTab(element(), u"Где купить?"_s); }, [&] {
        QCOMPARE(question.windowTitle(), element().windowTitle());
        QCOMPARE(question.Label3->text(), u"Вывести весь список фирм ?"_s);
        // Button2 answers no, and the element window goes back to its table tab.
        QTest::mouseClick(question.Button2, Qt::LeftButton);
        QVERIFY(!question.isVisible());
      }));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(element().TCT->tabText(element().TCT->currentIndex()), u"Таблица"_s);
      // Coming back from the question reloads the table on its first chip.
      element().activateWindow();  // the window manager gives the keyboard back
      QTRY_COMPARE(program().forms.ActiveForm(), &element());
      // Coming back reloads the table on its first chip, row 1.
      QCOMPARE(program().element.Stb.row(), 1);
      QCOMPARE(element().windowTitle(), u"TDA8362 -  Категория 1"_s);

      QVERIFY(element().Stb->FocusCell(1, 4));
      QVERIFY(WhileModal(question, [&] { ChooseTab(element(), u"Где купить?"_s); },
                          [&] { QTest::mouseClick(question.Button1, Qt::LeftButton); }));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnBuy);
      QCOMPARE(element().TCT->tabText(element().TCT->currentIndex()), u"Где купить?"_s);
      QCOMPARE(element().tnBuy->Lfirma->count(), 4);
      QVERIFY(element().tnBuy->AllFirmsMode);
      QCOMPARE(element().tnBuy->Lfirma->currentRow(), -1);
      QVERIFY(!element().tnBuy->btPrice->isEnabled());
    });
  }

  void focusAloneChoosesNoFirmInTheAllFirmsList() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      QTest::mouseClick(element().tnBuy->btAllFirms, Qt::LeftButton);
      QListWidget& list = *element().tnBuy->Lfirma;
      list.setFocus(Qt::TabFocusReason);
      QTRY_VERIFY(list.hasFocus());
      // Focus alone chooses no firm; the buttons stay off.
      QCOMPARE(list.currentRow(), -1);
      QCOMPARE(element().tnBuy->FirmRow, 0);
      QCOMPARE(element().tnBuy->Memo1->toPlainText(), u"Фирмы, продающие микросхемы"_s);
      QVERIFY(!element().tnBuy->btPrice->isEnabled());
      QVERIFY(!element().tnBuy->btCart->isEnabled());
      // The first key chooses the first firm.
      QTest::keyClick(&list, Qt::Key_Down);
      QCOMPARE(list.currentRow(), 0);
      QCOMPARE(element().tnBuy->FirmRow, 1);
      QVERIFY(element().tnBuy->btPrice->isEnabled());
      QVERIFY(element().tnBuy->btCart->isEnabled());
      QTest::keyClick(&list, Qt::Key_Down);
      QCOMPARE(element().tnBuy->FirmRow, 2);
      QVERIFY(!element().tnBuy->btCart->isEnabled());  // СИВЕРА has no map
    });
  }

  void badReferenceLeavesNoFirmAndNoButtonEnabled() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      // For TDA8362 the price button is on, so turning it off below comes from BAD2's reference.
      QVERIFY(element().tnBuy->btPrice->isEnabled());
      ChooseTab(element(), u"Таблица"_s);
      QVERIFY(element().Stb->FocusCell(1, 5));  // BAD2: the reference "2"
      MessageBoxCatcher messages;
      ChooseTab(element(), u"Где купить?"_s);
      QTRY_COMPARE(messages.texts.size(), 1);
      // "2" has no dot, so the message quotes an empty part.
      QVERIFY_ERROR_TEXT(messages.texts.front(), "'%s' is not a valid integer value", QString());
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnBuy);
      // After the error the buy page stays, with no firm listed and both buttons off.
      QCOMPARE(element().tnBuy->Lfirma->count(), 0);
      QVERIFY(element().tnBuy->Memo1->toPlainText().isEmpty());
      QVERIFY(!element().tnBuy->btPrice->isEnabled());
      QVERIFY(!element().tnBuy->btCart->isEnabled());
      QVERIFY(element().tnBuy->btAllFirms->isVisible());
    });
  }

  void referencePastSixteenBitsOpensTheLastLine() {
    onChip(6, [&] {  // FAR4: ВОРДИС at line 99999
      ChooseTab(element(), u"Где купить?"_s);
      QCOMPARE(items(*element().tnBuy->Lfirma), QStringList{u"ВОРДИС"_s});
      // 99999 is held at 65535, which is still past the end of ВОРДИС's list.
      QCOMPARE(element().tnBuy->PriceLine, 65535);
      openPrice();
      QCOMPARE(priceRow(), price().Grid().rowCount() - 1);
    });
  }

  void videoThatIsNotOnDiskShowsThePlaceholderAndNamesTheFile() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      QTest::mouseClick(element().tnBuy->btAllFirms, Qt::LeftButton);
      chooseFirm(2);  // Тест: its map is the video "gone.avi"
      MessageBoxCatcher messages;
      QTest::mouseClick(element().tnBuy->btCart, Qt::LeftButton);
      // The message names the video in the program directory, with the platform's native
      // separators.
      const QString file = QDir::toNativeSeparators(running_->dir().file(u"gone.avi"_s));
      QTRY_COMPARE(messages.texts.size(), 1);
      QVERIFY_ERROR_TEXT(messages.texts.front(), "Файл %s не существует", file);
      QVERIFY(!element().tnBuy->Panel8->isVisible());
      QVERIFY(!element().tnBuy->VideoPlaying());
      QVERIFY(element().tnBuy->Image2->isVisible());
      // The map image shows the red placeholder instead of the video.
      QCOMPARE(element().tnBuy->Image2->picture().pixelColor(0, 0), QColor(Qt::red));  // the placeholder
    });
  }

  void firmTextOverTheWholeScreen() {
    onChip(1, [&] {
      ChooseTab(element(), u"Где купить?"_s);
      QVERIFY(element().tnBuy->N10->isEnabled());  // "Печать" prints the firm's text
      QTest::mouseDClick(element().tnBuy->Memo1->viewport(), Qt::LeftButton);
      TForm5& info = *program().windows.Form5;
      QVERIFY(QTest::qWaitFor([&] { return info.isVisible() && info.Memo1->toPlainText().startsWith(u"Элком"_s); },
                              5000));
      // Memo1Tag is 1 while the firm text is shown over the whole screen and goes back to 0 on
      // return.
      QCOMPARE(element().tnBuy->Memo1Tag, 1);
      QCOMPARE(info.windowTitle(), u"Краткая информация"_s);
      QVERIFY(info.N10->isEnabled());
      // A double-click on the full-screen text closes it.
      QTest::mouseDClick(info.Memo1->viewport(), Qt::LeftButton);
      QVERIFY(!info.isVisible());
      element().activateWindow();
      QVERIFY(QTest::qWaitFor([&] { return program().forms.ActiveForm() == &element(); }, 5000));
      QCOMPARE(element().tnBuy->Memo1Tag, 0);
      QCOMPARE(element().tnBuy->Lfirma->currentRow(), 0);  // the chip's firms stay
    });
  }

  void printInTheShortInformationAsksToPrintItsText() {
    FormTracker forms;
    // TForm5 is built alone on its own FormTracker, without a running program.
    TForm5 info(forms);
    info.Memo1->setPlainText(u"Элком\nтел. 123"_s);
    QSignalSpy print(&info, &TForm5::printTextRequested);
    info.N10->trigger();
    QCOMPARE(print.count(), 1);
    // The signal carries the memo's full text.
    QCOMPARE(print.front().front().toString(), u"Элком\nтел. 123"_s);
  }

  void whereToBuyOnTheSearchPage() {
    InElementWindow(program(), [&] { categories().N1->trigger(); }, [&] {
      element().tnFind->MaskEdit3->setFocus();
      QTest::keyClicks(element().tnFind->MaskEdit3, u"ka2101"_s);
      QTest::mouseClick(element().tnFind->Button2, Qt::LeftButton);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnBuy);
      QCOMPARE(items(*element().tnBuy->Lfirma), (QStringList{u"ВОРДИС"_s}));
      QCOMPARE(element().tnBuy->PriceLine, 2);
      // The search page's jump to the buy page also keeps the firm list once.
      QVERIFY(element().KeepsFirmListOnce());
    });
  }

  void distributorSectionsWithTheirColumnCounts() {
    vordis().ShowForm();
    QVERIFY(QTest::qWaitFor([&] { return program().forms.ActiveForm() == &vordis(); }, 5000));
    QVERIFY(vordis().Image1->isVisible());
    QCOMPARE(vordis().windowTitle(), u"Каталог фирмы ВОРДИС"_s);
    // Before any section is chosen, the picture shows, while the search item and the grid are
    // hidden.
    QVERIFY(!vordis().N29->isVisible());
    QVERIFY(!vordis().SGvordis->isVisible());
    QCOMPARE(vordis().N1->actions().size(), 16);
    QCOMPARE(vordis().N2->actions().size(), 10);

    const int width = vordis().screen()->geometry().width();
    const struct {
      int index;
      int columns;
    } sections[] = {{13, 6}, {14, 2}, {0, 4}};
    for (const auto& section : sections) {
      vordis().Sections[section.index]->trigger();
      QCOMPARE(vordis().Grid().colCount(), section.columns);
      QCOMPARE(vordis().Panel1->text(), vordis().Sections[section.index]->text());
      const std::vector<int> widths = DefaultColumnWidths(section.columns, width);
      // Each section gets the default screen-rule widths for its own column count.
      for (int col = 0; col < section.columns; ++col) QCOMPARE(vordis().Grid().colWidth(col), widths[col]);
    }
    // The grid opens at row 1, below the row 0 heading.
    QCOMPARE(vordis().Grid().row(), 1);
    QCOMPARE(vordis().Grid().topRow(), 1);
    QVERIFY(vordis().N29->isVisible());
    QVERIFY(vordis().SGvordis->isVisible());
    QVERIFY(!vordis().Image1->isVisible());

    // A missing section: the message, the caption of the new section, the grid as it was.
    MessageBoxCatcher messages;
    vordis().Sections[1]->trigger();
    QTRY_COMPARE(messages.texts.size(), 1);
    QVERIFY_ERROR_TEXT(messages.texts.front(), "Файл %s не существует", u"TRANZ.txt"_s);
    // The grid keeps the last section loaded, MICR.txt, whose first chip is at row 1.
    QCOMPARE(std::string(vordis().Grid().cell(0, 1)), toCp1251(u"К174ХА16"_s));

    TFsearch& search = *program().windows.Fsearch;
    QVERIFY(WhileModal(search, [&] { vordis().N29->trigger(); }, [&] {
      search.me1->setText(u"ур3"_s);
      QTest::mouseClick(search.Button1, Qt::LeftButton);
      pickFirstResult(search);
    }));
    // "ур3" finds К174УР3, row 2 of that section.
    QCOMPARE(vordis().Grid().row(), 2);
    QTest::keyClick(&vordis(), Qt::Key_Escape);
    QVERIFY(!vordis().isVisible());
  }

  void catalogueTabOpensTheCatalogueAndKeepsThePage() {
    onChip(1, [&] {
      ChooseTab(element(), u"Каталог \"Вордис\""_s);
      QVERIFY(QTest::qWaitFor([&] { return vordis().isVisible(); }, 5000));
      // The catalogue tab opens the distributor window, while the element window stays on its
      // table tab.
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(element().TCT->tabText(element().TCT->currentIndex()), u"Таблица"_s);
    });
  }
};

}  // namespace chipdex::test

QTEST_MAIN(chipdex::test::SuppliersWindowsTest)
#include "suppliers_windows_test.moc"
