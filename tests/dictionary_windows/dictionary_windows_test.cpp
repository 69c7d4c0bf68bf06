// The dictionary and element search windows, driven with keys and clicks on
// small grids built in code.
#include "catalogue/table_loader.h"
#include "core/text_encoding.h"
#include "dictionary/dictionary_window.h"
#include "dictionary/search_window.h"
#include "shell/grid_view.h"
#include "shell/hint_window.h"
#include "window_test_support.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

namespace chipdex {
namespace {

using test::MessageBoxCatcher;
using test::WhileModal;

// Each UTF-8 line is converted to CP1251 before FillTable, because the grids hold CP1251 bytes.
// The dictionary passes 2 for columns (term and explanation), and the price list passes 1.
StringGrid gridOf(const std::vector<std::string>& utf8Lines, int columns) {
  std::vector<std::string> lines;
  for (const std::string& line : utf8Lines) lines.push_back(utf8ToCp1251(line));
  StringGrid grid;
  FillTable(lines, grid, columns);
  return grid;
}

// The five terms are in alphabetical order, and typingSelectsTheNearestTerm depends on that order:
// "б" falls between АЧХ and ПЧ, so it lands on ПЧ. Row 0, АРУ, is the term the window opens on.
StringGrid dictionary() {
  return gridOf({"АРУ\\Автоматическая регулировка усиления", "АЧХ\\Амплитудно-частотная характеристика",
                 "ПЧ\\Промежуточная частота", "ТВ\\Телевидение", "ТОК\\Постоянный или переменный ток"},
                2);
}

// A price list: a heading row, then names with the rest of the line after "\".
StringGrid priceList() {
  // Row 0 is the heading and rows 1 to 4 are chips. The name tda4505 is in lower case so the
  // search tests can check that results show upper-cased names: it appears as TDA4505.
  return gridOf({"Наименование\\Цена", "TDA8362\\1.20", "KA2101\\0.30", "tda4505\\0.95", "TEA2162\\0.80"}, 1);
}

// Converts a cell's CP1251 bytes back to a QString, so checks can compare against Cyrillic
// literals.
QString text(const StringGrid& grid, int col, int row) { return fromCp1251(grid.textAt(col, row)); }

// Reads column 0 of every row, heading row included. The tests use it to capture the search
// window's result list.
QStringList column0(const StringGrid& grid) {
  QStringList texts;
  for (int row = 0; row < grid.rowCount(); ++row) texts << text(grid, 0, row);
  return texts;
}

// Types the text as key presses (QTest::keyClicks takes Latin-1 letters only).
void typeText(QWidget* widget, const QString& text) {
  // Each character goes out as a click whose key code is its upper-case code point and whose text
  // is the character itself. The line edit therefore inserts exactly the letter given, lower or
  // upper case.
  for (const QChar letter : text)
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(letter.toUpper().unicode()), QString(letter),
                        Qt::NoModifier);
}

// The point is in viewport coordinates, which is why every mouse event in these tests is sent to
// the view's viewport and not to the view itself.
QPoint cellCentre(const StringGridView& view, int col, int row) { return view.cellRect(col, row).center(); }

// What came of a search of the target, running the steps in the search window
// once it is up (it is cancelled if the steps leave it open).
enum class Search { Picked, NothingPicked, NeverShown };
// SearchIn runs modally. WhileModal starts it and runs the steps while it is up, and returns false
// if the window never appeared. Otherwise SearchIn's result tells whether a row was picked.
Search searchWith(TFsearch& search, StringGrid& target, const std::function<void()>& steps) {
  bool picked = false;
  if (!WhileModal(search, [&] { picked = search.SearchIn(target, 1); }, steps)) return Search::NeverShown;
  return picked ? Search::Picked : Search::NothingPicked;
}

// Every slot builds its own grid and window, so no test depends on state left by another.
class DictionaryWindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void dictionaryOpensOnTheFirstTerm();
  void typingSelectsTheNearestTerm_data();
  void typingSelectsTheNearestTerm();
  void listClicksPutTheChosenTermIntoTheBox();
  void dictionaryClosesOnEscapeAndExit();
  void aTermTheListCutsShowsWholeAsAHint();
  void searchFindsPatternWithStarsAndBlanksAndMovesTheTarget();
  void searchWithoutMatchShowsTheMessageAndPicksNothing();
  void searchOfStarsListsEveryRowAndClosingEmptiesTheResults();
  void enterOnAResultPicksIt();
  void theHeadingRowIsFoundButOnlyDataRowsArePicked();
};

// On opening, the box and the memo show the first term, the target grid's current row is 0, and
// focus is in the box, so typing can start without a click.
void DictionaryWindowsTest::dictionaryOpensOnTheFirstTerm() {
  StringGrid terms = dictionary();
  TFdict dict(terms);
  dict.show();
  QVERIFY(QTest::qWaitForWindowActive(&dict));
  QCOMPARE(dict.windowTitle(), QStringLiteral("Словарь"));
  QCOMPARE(dict.MaskEdit1->text(), QStringLiteral("АРУ"));
  QCOMPARE(dict.Memo1->toPlainText(), QStringLiteral("Автоматическая регулировка усиления"));
  QCOMPARE(terms.row(), 0);
  QCOMPARE(QApplication::focusWidget(), dict.MaskEdit1);
  // Only the terms show.
  QCOMPARE(terms.colWidth(0), dict.St1->viewport()->width() - 1);
  QCOMPARE(dict.Button1->text(), QStringLiteral("Выход"));
}

// Each row pairs the typed text with the term whose row should become current. If the typed text
// passes every term sharing its first letter, the first of those terms is kept ("тп" → ТВ). A
// letter past every term keeps the last term (ТОК), and one before every term keeps the first
// (АРУ).
void DictionaryWindowsTest::typingSelectsTheNearestTerm_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("term");
  QTest::newRow("beginning, other case") << QStringLiteral("аЧ") << QStringLiteral("АЧХ");
  QTest::newRow("whole term") << QStringLiteral("пч") << QStringLiteral("ПЧ");
  QTest::newRow("next letter nearest after the typed one") << QStringLiteral("аф") << QStringLiteral("АЧХ");
  QTest::newRow("no next letter after the typed one") << QStringLiteral("тп") << QStringLiteral("ТВ");
  QTest::newRow("first letter between terms") << QStringLiteral("б") << QStringLiteral("ПЧ");
  QTest::newRow("after every term") << QStringLiteral("я") << QStringLiteral("ТОК");
  QTest::newRow("before every term") << QStringLiteral("0") << QStringLiteral("АРУ");
}

void DictionaryWindowsTest::typingSelectsTheNearestTerm() {
  QFETCH(QString, typed);
  QFETCH(QString, term);
  StringGrid terms = dictionary();
  TFdict dict(terms);
  dict.show();
  QVERIFY(QTest::qWaitForWindowActive(&dict));
  // The box opens holding АРУ. Selecting all of it makes the first typed letter replace it instead
  // of adding to it.
  dict.MaskEdit1->selectAll();
  typeText(dict.MaskEdit1, typed);
  // The memo follows the current row's explanation, while the box keeps the text as typed and not
  // the completed term.
  QCOMPARE(text(terms, 0, terms.row()), term);
  QCOMPARE(dict.Memo1->toPlainText(), text(terms, 1, terms.row()));
  QCOMPARE(dict.MaskEdit1->text(), typed);

  // Emptying the box comes back to the first term.
  for (int i = 0; i < typed.size(); ++i) QTest::keyClick(dict.MaskEdit1, Qt::Key_Backspace);
  QCOMPARE(terms.row(), 0);
  QCOMPARE(dict.Memo1->toPlainText(), QStringLiteral("Автоматическая регулировка усиления"));
}

void DictionaryWindowsTest::listClicksPutTheChosenTermIntoTheBox() {
  // "АМ" is begun by the term before it: choosing it must not move to "АМП".
  StringGrid terms = gridOf({"АМП\\Амплитуда", "АМ\\Амплитудная модуляция", "ВЧ\\Высокая частота"}, 2);
  TFdict dict(terms);
  dict.show();
  QVERIFY(QTest::qWaitForWindowActive(&dict));

  // The click makes row 1 current and copies "АМ" into the box. The row check then shows that
  // filling the box did not trigger a jump back to АМП.
  QTest::mouseClick(dict.St1->viewport(), Qt::LeftButton, {}, cellCentre(*dict.St1, 0, 1));
  QCOMPARE(terms.row(), 1);
  QCOMPARE(dict.MaskEdit1->text(), QStringLiteral("АМ"));
  QCOMPARE(dict.Memo1->toPlainText(), QStringLiteral("Амплитудная модуляция"));

  // The explanation column can't be chosen.
  QTest::keyClick(dict.St1, Qt::Key_Right);
  QCOMPARE(terms.col(), 0);

  // Moving through the list with the keyboard updates the box and memo in the same way a click
  // does.
  QTest::keyClick(dict.St1, Qt::Key_Down);
  QCOMPARE(dict.MaskEdit1->text(), QStringLiteral("ВЧ"));
  QCOMPARE(dict.Memo1->toPlainText(), QStringLiteral("Высокая частота"));

  // A double click on row 0 also takes that term and its explanation.
  QTest::mouseDClick(dict.St1->viewport(), Qt::LeftButton, {}, cellCentre(*dict.St1, 0, 0));
  QCOMPARE(terms.row(), 0);
  QCOMPARE(dict.MaskEdit1->text(), QStringLiteral("АМП"));
  QCOMPARE(dict.Memo1->toPlainText(), QStringLiteral("Амплитуда"));

  // A click on the term that is already current takes it too.
  dict.MaskEdit1->selectAll();
  // Typing "В" moves the current row to 2 while the box holds only "В". The click on that same row
  // then replaces the text with the full term ВЧ.
  typeText(dict.MaskEdit1, QStringLiteral("В"));
  QCOMPARE(terms.row(), 2);
  QTest::mouseClick(dict.St1->viewport(), Qt::LeftButton, {}, cellCentre(*dict.St1, 0, 2));
  QCOMPARE(dict.MaskEdit1->text(), QStringLiteral("ВЧ"));
}

void DictionaryWindowsTest::dictionaryClosesOnEscapeAndExit() {
  StringGrid terms = dictionary();
  TFdict dict(terms);
  dict.show();
  QVERIFY(QTest::qWaitForWindowActive(&dict));
  typeText(dict.MaskEdit1, QStringLiteral("ТВ"));
  // Escape in the box hides the window rather than destroying it, so the same object can be shown
  // again below.
  QTest::keyClick(dict.MaskEdit1, Qt::Key_Escape);
  QVERIFY(!dict.isVisible());

  // Opening again starts from the first term.
  dict.show();
  QVERIFY(QTest::qWaitForWindowActive(&dict));
  // Even though ТВ was typed before closing, reopening resets the box to the first term.
  QCOMPARE(dict.MaskEdit1->text(), QStringLiteral("АРУ"));
  // The exit button hides the window in the same way Escape does.
  QTest::mouseClick(dict.Button1, Qt::LeftButton);
  QVERIFY(!dict.isVisible());
}

void DictionaryWindowsTest::aTermTheListCutsShowsWholeAsAHint() {
  const QString longTerm = QStringLiteral("СИСТЕМА АВТОМАТИЧЕСКОЙ ПОДСТРОЙКИ ЧАСТОТЫ ГЕТЕРОДИНА");
  // QString::toStdString yields UTF-8, which is the encoding gridOf expects.
  StringGrid terms = gridOf({"АРУ\\Автоматическая регулировка усиления", longTerm.toStdString() + "\\Длинный термин"}, 2);
  TFdict dict(terms);
  dict.show();
  QVERIFY(QTest::qWaitForWindowActive(&dict));
  StringGridView& list = *dict.St1;
  // Sends a synthetic ToolTip help event at a cell's centre, with local and global positions, and
  // reports the hint's text, or an empty string if no hint is shown. Hiding first keeps a hint
  // left from the previous call from being read as the new one.
  const auto hintOver = [&](int row) {
    list.hideHint();
    const QPoint at = list.cellRect(0, row).center();
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    return list.hintWindow().isVisible() ? list.hintWindow().text() : QString();
  };
  // The long term is cut by the column, so its hint carries the whole text; the short АРУ fits and
  // gets no hint.
  QCOMPARE(hintOver(1), longTerm);
  QCOMPARE(hintOver(0), QString());
}

void DictionaryWindowsTest::searchFindsPatternWithStarsAndBlanksAndMovesTheTarget() {
  StringGrid target = priceList();
  TFsearch search;
  // The title is already set at construction, before SearchIn shows the window.
  QCOMPARE(search.windowTitle(), QStringLiteral("Поиск элементов"));
  QStringList found;
  Search result = searchWith(search, target, [&] {
    // Blanks and letter case are ignored, and "*" stands for any run of characters. Only TDA8362
    // has "tda" followed later by "62": TEA2162 lacks "tda" and tda4505 lacks "62".
    QTest::keyClicks(search.me1, QStringLiteral("t d a * 62"));
    QTest::keyClick(search.me1, Qt::Key_Return);
    // The result list has to be read before the double click, because picking a result ends the
    // modal run.
    found = column0(*search.SGR1->grid());
    // Picking result row 0 makes the target's current cell row 1, column 0, where TDA8362 sits.
    QTest::mouseDClick(search.SGR1->viewport(), Qt::LeftButton, {}, cellCentre(*search.SGR1, 0, 0));
  });
  QCOMPARE(result, Search::Picked);
  QCOMPARE(found, QStringList{QStringLiteral("TDA8362")});
  QCOMPARE(target.row(), 1);
  QCOMPARE(target.col(), 0);

  // The same letters in upper case without blanks, shown up to the "\".
  result = searchWith(search, target, [&] {
    QTest::keyClicks(search.me1, QStringLiteral("TDA"));
    QTest::mouseClick(search.Button1, Qt::LeftButton);
    found = column0(*search.SGR1->grid());
    // Result row 1 is TDA4505, which is target row 3.
    QTest::mouseDClick(search.SGR1->viewport(), Qt::LeftButton, {}, cellCentre(*search.SGR1, 0, 1));
  });
  QCOMPARE(result, Search::Picked);
  QCOMPARE(found, (QStringList{QStringLiteral("TDA8362"), QStringLiteral("TDA4505")}));
  QCOMPARE(target.row(), 3);
}

void DictionaryWindowsTest::searchWithoutMatchShowsTheMessageAndPicksNothing() {
  StringGrid target = priceList();
  // A current row is set in advance so the test can check that a search with no match leaves it
  // where it was.
  target.setRow(2);
  TFsearch search;
  MessageBoxCatcher boxes;
  int resultRows = 0;
  bool openAfterDoubleClick = false;
  const Search result = searchWith(search, target, [&] {
    QTest::keyClicks(search.me1, QStringLiteral("xyz"));
    QTest::keyClick(search.me1, Qt::Key_Return);
    // With no match, the result grid still has one row, and that row is empty.
    resultRows = search.SGR1->grid()->rowCount();
    // The empty result row has no index: a double click does nothing.
    QTest::mouseDClick(search.SGR1->viewport(), Qt::LeftButton, {}, cellCentre(*search.SGR1, 0, 0));
    openAfterDoubleClick = search.isVisible();
    QTest::keyClick(search.me1, Qt::Key_Escape);
    QVERIFY(!search.isVisible());
  });
  QCOMPARE(result, Search::NothingPicked);
  // Exactly one message box appears, carrying the not-found text.
  QCOMPARE(boxes.texts, QStringList{QStringLiteral("Удовлетворяющие условию поиска элементы не найдены")});
  QCOMPARE(resultRows, 1);
  QVERIFY(openAfterDoubleClick);
  QCOMPARE(target.row(), 2);
}

void DictionaryWindowsTest::searchOfStarsListsEveryRowAndClosingEmptiesTheResults() {
  StringGrid target = priceList();
  TFsearch search;
  QStringList found;
  QString indexOfLast;
  const Search result = searchWith(search, target, [&] {
    QTest::keyClicks(search.me1, QStringLiteral("**"));
    // The keypad Enter key starts the search just as Return does.
    QTest::keyClick(search.me1, Qt::Key_Enter);
    found = column0(*search.SGR1->grid());
    // Column 1 of the results holds each row's target row number as text: the fifth result,
    // TEA2162, holds "4".
    indexOfLast = text(*search.SGR1->grid(), 1, 4);
    QTest::keyClick(search.me1, Qt::Key_Escape);
    QVERIFY(!search.isVisible());
  });
  QCOMPARE(result, Search::NothingPicked);
  // "**" matches every row, the heading row among them, and names are shown upper-cased.
  QCOMPARE(found, (QStringList{QStringLiteral("НАИМЕНОВАНИЕ"), QStringLiteral("TDA8362"),
                               QStringLiteral("KA2101"), QStringLiteral("TDA4505"), QStringLiteral("TEA2162")}));
  QCOMPARE(indexOfLast, QStringLiteral("4"));
  // After Escape, the result grid is back to a single row whose two cells are empty.
  QCOMPARE(column0(*search.SGR1->grid()), QStringList{QString()});
  QCOMPARE(text(*search.SGR1->grid(), 1, 0), QString());
}

void DictionaryWindowsTest::enterOnAResultPicksIt() {
  StringGrid target = priceList();
  TFsearch search;
  const Search result = searchWith(search, target, [&] {
    // "2" matches TDA8362, KA2101 and TEA2162, but not tda4505 or the heading.
    QTest::keyClicks(search.me1, QStringLiteral("2"));
    QTest::keyClick(search.me1, Qt::Key_Return);
    // Focus moves to the results so that Down and Return act on the list; Down moves from the
    // first result to the second.
    search.SGR1->setFocus();
    QTest::keyClick(search.SGR1, Qt::Key_Down);
    QTest::keyClick(search.SGR1, Qt::Key_Return);
  });
  QCOMPARE(result, Search::Picked);
  QCOMPARE(target.row(), 2);  // the second of TDA8362, KA2101, TEA2162
}

void DictionaryWindowsTest::theHeadingRowIsFoundButOnlyDataRowsArePicked() {
  StringGrid target = priceList();
  // Row 3 is preset so the test can show that the pick, not the old position, decides the final
  // row.
  target.setRow(3);
  TFsearch search;
  int firstCurrent = -1;
  bool openAfterDoubleClick = false;
  const Search result = searchWith(search, target, [&] {
    QTest::keyClicks(search.me1, QStringLiteral("*"));
    QTest::keyClick(search.me1, Qt::Key_Return);
    // After the search, the current result row starts at 1, which skips the heading row at 0.
    firstCurrent = search.SGR1->grid()->row();
    // A double click on the heading row, and Return while that row is current, both leave the
    // window open. Only the data row reached by Down gets picked.
    QTest::mouseDClick(search.SGR1->viewport(), Qt::LeftButton, {}, cellCentre(*search.SGR1, 0, 0));
    openAfterDoubleClick = search.isVisible();
    QTest::keyClick(search.SGR1, Qt::Key_Return);
    QTest::keyClick(search.SGR1, Qt::Key_Down);
    QTest::keyClick(search.SGR1, Qt::Key_Return);
  });
  QCOMPARE(result, Search::Picked);
  QCOMPARE(firstCurrent, 1);
  QVERIFY(openAfterDoubleClick);
  QCOMPARE(target.row(), 1);
}

}  // namespace
}  // namespace chipdex

// QTEST_MAIN creates the QApplication that the widgets need, then runs every private slot in turn.
QTEST_MAIN(chipdex::DictionaryWindowsTest)
#include "dictionary_windows_test.moc"
