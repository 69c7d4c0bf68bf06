// The program's windows driven as a user drives them, on a small catalogue of
// 17 categories: the category window, the element window with its table, tabs
// and pages, the enlarged view, and the start-up without data.
#include "window_test_support.h"

#include "app/about_window.h"
#include "app/category_window.h"
#include "core/text_encoding.h"
#include "dictionary/dictionary_window.h"
#include "element/buy_page.h"
#include "element/element_window.h"
#include "element/search_page.h"
#include "selection/selection_window.h"
#include "shell/enlarged_view.h"
#include "shell/grid_view.h"
#include "shell/hint_window.h"
#include "shell/picture_box.h"
#include "shell/window_colours.h"
#include "suppliers/distributor_window.h"
#include "suppliers/question_window.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace chipdex::test {

using namespace Qt::StringLiterals;

// Counts the window system's reports that the window is minimised: its echo
// of a state the program set comes later than the window's own change.
class StateReports : public QObject {
 public:
  explicit StateReports(QWidget& window) : window_(window.windowHandle()) { window_->installEventFilter(this); }
  int minimised = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::WindowStateChange && event->spontaneous() &&
        (window_->windowStates() & Qt::WindowMinimized))
      ++minimised;
    return false;
  }

 private:
  QWindow* window_;
};

class ProgramWindowTest : public RunningProgramTest {
  Q_OBJECT

 private:
  const StringGrid& table() { return program().element.Stb; }

  // Presses "&Вывод" with the category button chosen, and inspects the element window.
  void openCategory(QRadioButton* button, const std::function<void()>& inspect) {
    if (button) button->setChecked(true);
    onTable(inspect);
  }

  QStringList tabCaptions() {
    QStringList captions;
    for (int i = 0; i < element().TCT->count(); ++i) captions << element().TCT->tabText(i);
    return captions;
  }

  void pressKey(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
  // A key goes to the control that has the focus, or to the window.
  void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &element(), key, modifiers);
  }

  QString chipCaption(const char* name, int category) {
    return QString::fromUtf8(name) + QStringLiteral(" -  Категория ") + QString::number(category);
  }

  QStringList chipOrder() {
    QStringList names;
    for (int row = 1; row < table().rowCount(); ++row) names << fromCp1251(table().textAt(0, row));
    return names;
  }

  // Sorts the table by a key of the search page's sort key list.
  void sortBy(const QString& key) {
    chooseTab(QStringLiteral("Поиск"));
    StringGridView& keys = *element().tnFind->Stsort;
    int row = 0;
    while (row < keys.grid()->rowCount() && fromCp1251(keys.grid()->textAt(0, row)) != key) ++row;
    QVERIFY2(row < keys.grid()->rowCount(), qPrintable(key));
    keys.setTopRow(row);
    QTest::mouseClick(keys.viewport(), Qt::LeftButton, {}, keys.cellRect(0, row).center());
    QTest::mouseClick(element().tnFind->Button4, Qt::LeftButton);
  }

  // A key with the text it types in a Russian layout.
  void typeKey(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
  }

  void writeHelp() {
    writeFile(running_->dir().file(QStringLiteral("chipdex-help.html")),
              "<html><body><a name=\"so\"></a><p>start</p><a name=\"categories\"></a><p>c</p>"
              "<a name=\"table\"></a><p>t</p><a name=\"buy\"></a><p>b</p><a name=\"pages\"></a><p>p</p>"
              "</body></html>");
  }
  QString helpTopic() { return program().help.CurrentTopic(); }

 private Q_SLOTS:
  void init() { StartProgram(); }

  void cleanup() { running_.reset(); }

  void outputWithoutChoiceOpensCategoryOne() {
    QCOMPARE(categories().SelectedCategory(), 1);
    openCategory(nullptr, [&] {
      QCOMPARE(program().element.CurrentCategory, 1);
      QCOMPARE(element().windowTitle(), chipCaption("TDA8362", 1));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(table().rowCount(), 5);
      QCOMPARE(program().element.TableRowCount, 5);
      QCOMPARE(table().row(), 1);
      QCOMPARE(table().col(), 1);
    });
  }

  void categoryButtonsOpenTheirCategories_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("firstChip");
    QTest::newRow("TV colour") << u"RadioButton37"_s << 1 << "TDA8362";
    QTest::newRow("VCR colour") << u"RadioButton1"_s << 0 << "TDA8362";
    QTest::newRow("TV power") << u"RadioButton5"_s << 7 << "STR50103";
    QTest::newRow("VCR power") << u"RadioButton40"_s << 11 << "STR50103";
  }

  void categoryButtonsOpenTheirCategories() {
    QFETCH(QString, button);
    QFETCH(int, category);
    QFETCH(QString, firstChip);
    QMap<QString, QRadioButton*> buttons{{u"RadioButton37"_s, categories().RadioButton37},
                                         {u"RadioButton1"_s, categories().RadioButton1},
                                         {u"RadioButton5"_s, categories().RadioButton5},
                                         {u"RadioButton40"_s, categories().RadioButton40}};
    QCOMPARE(buttons[button]->text(),
             category == 1 || category == 0 ? QStringLiteral("в канале цветности") : QStringLiteral("в системах питания"));
    openCategory(buttons[button], [&] {
      QCOMPARE(program().element.CurrentCategory, category);
      QCOMPARE(element().windowTitle(), chipCaption(firstChip.toUtf8().constData(), category));
    });
  }

  void enterOnACategoryOpensItsTable() {
    QRadioButton& power = *categories().RadioButton40;  // VCR power: category 11
    InElementWindow(
        program(),
        [&] {
          QTest::mouseClick(&power, Qt::LeftButton);
          QTRY_VERIFY(power.hasFocus());
          QTest::keyClick(&power, Qt::Key_Return);
        },
        [&] {
          QCOMPARE(program().element.CurrentCategory, 11);
          QCOMPARE(element().windowTitle(), chipCaption("STR50103", 11));
        });
  }

  // A chip chosen outside the window (the search by function) opens its
  // category's table with that chip, not the first, current.
  void aChipChosenOutsideOpensCurrentInItsCategory() {
    openCategory(categories().RadioButton40, [&] { QCOMPARE(program().element.CurrentCategory, 11); });
    InElementWindow(
        program(), [&] { element().ShowModalOnChip(categories(), {1, "KA2101"}); },
        [&] {
          QCOMPARE(program().element.CurrentCategory, 1);
          QCOMPARE(fromCp1251(table().textAt(0, table().row())), u"KA2101"_s);
          QCOMPARE(element().windowTitle(), chipCaption("KA2101", 1));
        });
  }

  void captionFollowsTheCurrentChip() {
    openCategory(nullptr, [&] {
      pressKey(element().Stb, Qt::Key_Down);
      QCOMPARE(table().row(), 2);
      QCOMPARE(element().windowTitle(), chipCaption("TDA8366", 1));
      // A click on a name selects that chip's cell in column 1.
      const QRect name = element().Stb->cellRect(0, 4);
      QTest::mouseClick(element().Stb->viewport(), Qt::LeftButton, {}, name.center());
      QCOMPARE(table().row(), 4);
      QCOMPARE(table().col(), 1);
      QCOMPARE(element().windowTitle(), chipCaption("LA7910", 1));
      // The keyboard stays on the visible cells: End goes to the last visible
      // column, not to the hidden pictures and notes columns.
      pressKey(element().Stb, Qt::Key_End);
      QCOMPARE(table().col(), table().colCount() - 3);
      pressKey(element().Stb, Qt::Key_Right);
      QCOMPARE(table().col(), table().colCount() - 3);
      // The heading row can't be selected.
      QTest::mouseClick(element().Stb->viewport(), Qt::LeftButton, {}, element().Stb->cellRect(2, 0).center());
      QCOMPARE(table().row(), 4);
    });
  }

  void tabsFollowTheChipsPages_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("all pages, # marker") << 1
                                         << QStringList{u"Таблица"_s, u"Принципиальная схема ИМС"_s, u"Схема включения"_s,
                                                        u"Габариты"_s, u"Доп. информация"_s, u"Поиск"_s, u"Где купить?"_s, u"Каталог \"Вордис\""_s};
    QTest::newRow("package only") << 2 << QStringList{u"Таблица"_s, u"Габариты"_s, u"Поиск"_s, u"Где купить?"_s, u"Каталог \"Вордис\""_s};
    QTest::newRow("$ marker") << 3 << QStringList{u"Таблица"_s, u"Структурная схема"_s, u"Габариты"_s, u"Поиск"_s, u"Где купить?"_s, u"Каталог \"Вордис\""_s};
    QTest::newRow("no pictures, no notes") << 4 << QStringList{u"Таблица"_s, u"Поиск"_s, u"Где купить?"_s, u"Каталог \"Вордис\""_s};
  }

  void tabsFollowTheChipsPages() {
    QFETCH(int, row);
    QFETCH(QStringList, tabs);
    openCategory(nullptr, [&] {
      for (int i = 1; i < row; ++i) pressKey(element().Stb, Qt::Key_Down);
      QCOMPARE(tabCaptions(), tabs);
      QCOMPARE(element().TCT->currentIndex(), 0);
    });
  }

  void chosenTabShowsItsPage() {
    openCategory(nullptr, [&] {
      chooseTab(QStringLiteral("Доп. информация"));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnComment);
      QCOMPARE(element().mmComment->toPlainText(), QStringLiteral("Один\nдва\nтри"));
      chooseTab(QStringLiteral("Габариты"));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnGabarits);
      QCOMPARE(element().Image1->picture().size(), QSize(4, 4));
      // The next chip has no notes: the selected tab falls back to the last page before it.
      element().SetElementPage(ElementPage::tnComment);
      element().Stb->FocusCell(1, 2);
      QCOMPARE(element().TCT->tabText(element().TCT->currentIndex()), QStringLiteral("Габариты"));
    });
  }

  void escapeRules() {
    openCategory(nullptr, [&] {
      chooseTab(QStringLiteral("Схема включения"));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnScheme);
      pressKey(Qt::Key_Escape);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(element().TCT->currentIndex(), 0);
      QVERIFY(element().isVisible());
      for (ElementPage page : {ElementPage::tnFind, ElementPage::tnBuy}) {
        element().SetElementPage(page);
        pressKey(Qt::Key_Escape);
        QCOMPARE(element().ActivePageIndex(), page);
        QVERIFY(element().isVisible());
      }
      element().SetElementPage(ElementPage::tnTable);
      pressKey(Qt::Key_Escape);
      QVERIFY(QTest::qWaitFor([&] { return !element().isVisible(); }, 2000));
    });
  }

  void brokenPictureShowsThePlaceholder() {
    openCategory(nullptr, [&] {
      element().Stb->FocusCell(1, 3);  // KA2101, package "sip9": a damaged picture
      chooseTab(QStringLiteral("Габариты"));
      const QImage& shown = element().Image1->picture();
      QCOMPARE(shown.size(), QSize(8, 8));
      QCOMPARE(shown.pixel(4, 4), qRgb(255, 0, 0));
    });
  }

  void pictureOpensInTheEnlargedView() {
    openCategory(nullptr, [&] {
      chooseTab(QStringLiteral("Габариты"));
      TfmPrw2& view = *program().windows.fmPrw2;
      PictureBox& image = *element().Image1;
      QVERIFY(image.center());  // a small picture shows centred at its own size
      QVERIFY(!image.stretch());
      QVERIFY(WhileModal(view, [&] { QTest::mouseClick(&image, Qt::LeftButton, {}, image.rect().center()); },
                         [&] {
                           QCOMPARE(view.Image1->picture().size(), QSize(4, 4));
                           QVERIFY(view.Image1->center());
                           QCOMPARE(view.ScrollBox1->horizontalScrollBar()->maximum(), 0);
                         }));
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnGabarits);
    });
  }

  void enlargedViewScrollsTheClickedSpotToTheMiddle() {
    TfmPrw2& view = *program().windows.fmPrw2;
    QImage page(3000, 2400, QImage::Format_RGB32);
    page.fill(Qt::white);
    // A plain struct: clang 14 cannot capture structured bindings in the lambdas below.
    struct Case {
      QPoint clicked;
      bool expected;
    };
    for (const Case& c : {Case{QPoint(150, 120), true}, Case{QPoint(0, 0), false}}) {
      const QPoint clicked = c.clicked;
      const bool expected = c.expected;
      QVERIFY(WhileModal(view, [&] { view.ShowPreview(page, clicked.x(), clicked.y(), 300, 240, categories()); },
                         [&] {
                           QScrollBar& h = *view.ScrollBox1->horizontalScrollBar();
                           QScrollBar& v = *view.ScrollBox1->verticalScrollBar();
                           QVERIFY(QTest::qWaitFor([&] { return h.value() > 0 || !expected; }, 2000));
                           const QSize box = view.ScrollBox1->viewport()->size();
                           if (expected) {
                             // The clicked spot (1500, 1200) of the picture is in the middle of the box.
                             QVERIFY(qAbs(h.value() + box.width() / 2 - 1500) <= 20);
                             QVERIFY(qAbs(v.value() + box.height() / 2 - 1200) <= 20);
                           } else {
                             QCOMPARE(h.value(), 0);  // as far as the scroll bars allow
                             QCOMPARE(v.value(), 0);
                           }
                         }));
    }
  }

  void enlargedViewZoomsKeepingTheMiddleAndFits() {
    TfmPrw2& view = *program().windows.fmPrw2;
    QImage page(3000, 2400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QVERIFY(WhileModal(view, [&] { view.ShowPreview(page, 150, 120, 300, 240, categories()); }, [&] {
      QScrollBar& h = *view.ScrollBox1->horizontalScrollBar();
      QScrollBar& v = *view.ScrollBox1->verticalScrollBar();
      QVERIFY(QTest::qWaitFor([&] { return h.value() > 0; }, 2000));
      QCOMPARE(view.Zoom(), 1.0);
      // The keys below go to the view once it has the keyboard.
      QTRY_VERIFY(view.isActiveWindow());
      const QSize box = view.ScrollBox1->viewport()->size();
      // Keys go where the user's keys go: to the control with the focus.
      const auto press = [&](Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &view, key);
      };
      // The spot in the middle (about (1500, 1200) of the picture) stays in the middle.
      const auto middleSpot = [&] {
        return QPointF(h.value() + box.width() / 2 - view.Image1->x(), v.value() + box.height() / 2 - view.Image1->y()) /
               view.Zoom();
      };
      const QPointF middle = middleSpot();
      QVERIFY((middle - QPointF(1500, 1200)).manhattanLength() <= 40);
      press(Qt::Key_Plus);
      QCOMPARE(view.Zoom(), 1.25);
      QCOMPARE(view.Image1->size(), QSize(3750, 3000));
      QVERIFY((middleSpot() - middle).manhattanLength() <= 4);
      press(Qt::Key_Minus);
      press(Qt::Key_Minus);
      QCOMPARE(view.Zoom(), 0.8);
      QCOMPARE(view.Image1->size(), QSize(2400, 1920));
      QVERIFY((middleSpot() - middle).manhattanLength() <= 4);
      // Ctrl and the wheel zoom too.
      const QPoint at = view.ScrollBox1->viewport()->rect().center();
      QWheelEvent wheel(at, view.ScrollBox1->viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(view.ScrollBox1->viewport(), &wheel);
      QCOMPARE(view.Zoom(), 1.0);
      // "*": the whole picture in the window, no scrolling.
      press(Qt::Key_Asterisk);
      QVERIFY(view.Zoom() < 1);
      const QSize room = view.ScrollBox1->maximumViewportSize() - QSize(10, 10);
      QVERIFY(view.Image1->width() < room.width() && view.Image1->height() < room.height());
      QVERIFY(view.Image1->width() >= room.width() - 2 || view.Image1->height() >= room.height() - 2);
      QCOMPARE(h.maximum(), 0);
      QCOMPARE(v.maximum(), 0);
    }));
    // The next picture opens at its natural size again.
    QVERIFY(WhileModal(view, [&] { view.ShowPreview(page, 150, 120, 300, 240, categories()); },
                       [&] { QCOMPARE(view.Image1->size(), QSize(3000, 2400)); }));
  }

  void tableDrawsTheCurrentRowAndHeadings() {
    openCategory(nullptr, [&] {
      StringGridView& stb = *element().Stb;
      const QImage shot = stb.viewport()->grab().toImage();
      const QRect current = stb.cellRect(1, 1);
      const QRect sameRow = stb.cellRect(3, 1);
      QCOMPARE(shot.pixelColor(current.right() - 3, current.bottom() - 3), QColor(0, 0, 128));
      QCOMPARE(shot.pixelColor(sameRow.right() - 3, sameRow.bottom() - 3), ButtonFace());
      const QRect plain = stb.cellRect(1, 2);
      QCOMPARE(shot.pixelColor(plain.right() - 3, plain.bottom() - 3), QColor(Qt::white));
      // The heading picture (4 x 4, dark blue) sits at the top, centred.
      const QRect heading = stb.cellRect(3, 0);
      QCOMPARE(shot.pixelColor(heading.left() + heading.width() / 2, heading.top() + 1), QColor(Qt::darkBlue));
      // Rows from the match boundary on are drawn in aqua, except their names.
      program().element.MatchBoundary = 3;
      stb.viewport()->update();
      const QImage marked = stb.viewport()->grab().toImage();
      const auto hasInk = [&](const QRect& cell, auto isInk) {
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
          for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
            if (isInk(marked.pixelColor(x, y))) return true;
        return false;
      };
      const auto aqua = [](QColor c) { return c.red() < 100 && c.green() > 200 && c.blue() > 200; };
      const auto black = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
      QVERIFY(hasInk(stb.cellRect(1, 3), aqua));
      QVERIFY(!hasInk(stb.cellRect(1, 3), black));
      QVERIFY(hasInk(stb.cellRect(0, 3), black));
      QVERIFY(!hasInk(stb.cellRect(1, 2), aqua));
      // Rows are as high as their wrapped functions text: every chip row here holds one line.
      QCOMPARE(table().rowHeight(0), 140);
      QCOMPARE(table().rowHeight(1), table().rowHeight(2));
    });
  }

  void hintsOverHeadingsAndNames() {
    openCategory(nullptr, [&] {
      StringGridView& stb = *element().Stb;
      element().ShowTableHint(3, 0, {});  // heading 12
      QVERIFY(stb.hintWindow().isVisible());
      QCOMPARE(stb.hintWindow().text(), QStringLiteral("Напряжение питания"));
      QVERIFY(stb.hintWindow().width() <= 120);
      element().ShowTableHint(0, 1, {});  // the name of TDA8362: its notes
      QCOMPARE(stb.hintWindow().text(), QStringLiteral("Один\nдва\nтри"));
      QCOMPARE(element().mmComment->toPlainText(), QStringLiteral("Один\nдва\nтри"));
      stb.hideHint();
      element().ShowTableHint(3, 1, {});  // a cell that holds its text: no hint
      QVERIFY(!stb.hintWindow().isVisible());
      // A cell too narrow for its text shows it whole.
      program().element.Stb.setColWidth(1, 20);
      stb.gridChanged();
      element().ShowTableHint(1, 1, {});
      QVERIFY(stb.hintWindow().isVisible());
      QCOMPARE(stb.hintWindow().text(), QStringLiteral("Philips"));
    });
  }

  void wideningTheFunctionsColumnRefitsTheRows() {
    openCategory(nullptr, [&] {
      StringGridView& stb = *element().Stb;
      program().element.Stb.setColWidth(2, 40);
      element().FitTableRowHeights();
      const int narrow = table().rowHeight(1);
      const QRect heading = stb.cellRect(2, 0);
      const QPoint from(heading.right() + 1, heading.center().y());
      const QPoint to = from + QPoint(300, 0);
      QTest::mousePress(stb.viewport(), Qt::LeftButton, {}, from);
      QMouseEvent move(QEvent::MouseMove, to, stb.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(stb.viewport(), &move);
      QTest::mouseRelease(stb.viewport(), Qt::LeftButton, {}, to);
      QCOMPARE(table().colWidth(2), 340);
      QVERIFY(table().rowHeight(1) < narrow);
    });
  }

  void returningFromTheCategoryWindowReloadsTheTable() {
    openCategory(nullptr, [&] {
      element().Stb->FocusCell(2, 3);
      QCOMPARE(element().windowTitle(), chipCaption("KA2101", 1));
    });
    openCategory(nullptr, [&] {
      QCOMPARE(table().row(), 1);
      QCOMPARE(element().windowTitle(), chipCaption("TDA8362", 1));
    });
  }

  void messageBoxOverTheTableKeepsIt() {
    MessageBoxCatcher boxes;
    openCategory(nullptr, [&] {
      element().Stb->FocusCell(2, 3);
      element().N2->trigger();  // no help document in the data folder
      QCOMPARE(boxes.texts.size(), 1);
      const QString helpFile = running_->dir().file(QStringLiteral("chipdex-help.html"));
      QVERIFY_ERROR_TEXT(boxes.texts.front(), "Файл %s не существует", helpFile);
      // The window manager gives the keyboard back to the window under the box.
      element().activateWindow();
      QTRY_VERIFY(element().isActiveWindow());
      QCOMPARE(table().row(), 3);
    });
  }

  void aCategoryThatFailsToLoadLeavesTheShownOne() {
    // The power categories' table is missing.
    std::vector<Member> members = seventeenCategories();
    removeMember(members, u"pw.txt"_s);
    StartProgram(members);
    openCategory(nullptr, [&] { element().Stb->FocusCell(2, 3); });
    MessageBoxCatcher boxes;
    for (int attempt = 1; attempt <= 2; ++attempt) {
      openCategory(categories().RadioButton5, [&] {
        QVERIFY(QTest::qWaitFor([&] { return boxes.texts.size() == attempt; }, 5000));
        QVERIFY_ERROR_TEXT(boxes.texts.back(), "Файл %s не существует", u"pw.txt"_s);
        QCOMPARE(program().element.CurrentCategory, 1);
        QCOMPARE(element().windowTitle(), chipCaption("KA2101", 1));
        QCOMPARE(fromCp1251(table().cell(0, 3)), u"KA2101"_s);
        QCOMPARE(table().rowCount(), 5);
      });
    }
    openCategory(categories().RadioButton37, [&] {
      QCOMPARE(boxes.texts.size(), 2);
      QCOMPARE(element().windowTitle(), chipCaption("TDA8362", 1));
    });
  }

  void returningFromTheAboutWindowOrTheEnlargedViewKeepsTheTable() {
    openCategory(nullptr, [&] {
      element().Stb->FocusCell(2, 3);
      TFAbout& about = *program().windows.FAbout;
      QVERIFY(WhileModal(about, [&] { element().N3->trigger(); },
                         [&] {
                           QTest::keyClick(&about, Qt::Key_Escape);
                           QVERIFY(!about.isVisible());  // Esc leaves it
                         }));
      element().activateWindow();
      QTRY_VERIFY(element().isActiveWindow());
      QCOMPARE(table().row(), 3);
      chooseTab(QStringLiteral("Габариты"));
      TfmPrw2& view = *program().windows.fmPrw2;
      QVERIFY(WhileModal(view, [&] { QTest::mouseClick(element().Image1, Qt::LeftButton); }, [] {}));
      element().activateWindow();
      QTRY_VERIFY(element().isActiveWindow());
      QCOMPARE(table().row(), 3);
      QCOMPARE(element().windowTitle(), chipCaption("KA2101", 1));
    });
  }

  // The chip chosen when the print window is left is shown on the page the
  // element window was on; left with none chosen on the search page, the buy
  // page's firm list, if no firm of it is chosen, holds all firms.
  void theChipChosenForPrintingIsShownOnThePageShown() {
    bool asked = false;
    ModalDriver question([&](QWidget& modal) {
      if (&modal != program().windows.Form6.Made()) return;
      asked = true;
      program().windows.Form6->reject();
    });
    openCategory(nullptr, [&] {
      chooseTab(u"Где купить?"_s);  // TDA8362: the firms that sell it
      QVERIFY(!element().tnBuy->AllFirmsMode);
      chooseTab(u"Поиск"_s);
      element().ShowChosenChip(QString());
      QVERIFY(!element().tnBuy->AllFirmsMode);  // a firm of the list is chosen
      element().tnBuy->Lfirma->clearSelection();
      element().ShowChosenChip(QString());
      QVERIFY(element().tnBuy->AllFirmsMode);
      QCOMPARE(element().tnBuy->Lfirma->count(), 2);  // Элком, СИВЕРА
      QCOMPARE(element().windowTitle(), chipCaption("TDA8362", 1));

      // On the buy page a chip no firm sells lists all firms, no question asked.
      chooseTab(u"Где купить?"_s);
      QVERIFY(!element().tnBuy->AllFirmsMode);
      element().ShowChosenChip(u"LA7910"_s);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnBuy);
      QCOMPARE(element().windowTitle(), chipCaption("LA7910", 1));
      QVERIFY(element().tnBuy->AllFirmsMode);

      chooseTab(u"Поиск"_s);
      element().ShowChosenChip(u"KA2101"_s);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnFind);
      QCOMPARE(element().tnFind->MaskEdit3->text(), u"KA2101"_s);
      QCOMPARE(fromCp1251(table().cell(0, table().row())), u"KA2101"_s);
      QCOMPARE(element().windowTitle(), chipCaption("KA2101", 1));
      QVERIFY(!asked);
    });
  }

  void theEndSavesTheSettings() {
    TempDir settingsDir;
    const QString settingsFile = settingsDir.file(QStringLiteral("microchips.ini"));
    running_ = std::make_unique<RunningProgram>(seventeenCategories(), settingsFile);
    QVERIFY(!QFile::exists(settingsFile));
    running_.reset();  // the windows go in reverse order, then the program's objects
    QSettings saved(settingsFile, QSettings::IniFormat);
    QVERIFY(saved.contains(QStringLiteral("Update/UpdateVersion")));
  }

  void minimisingOneWindowAndRestoringAnotherBringsTheProgramBack() {
    // The window system reports each state change back to the program, as it
    // reports the user's minimise box and task bar.
    openCategory(nullptr, [&] {
      StateReports reported(categories());
      element().setWindowState(element().windowState() | Qt::WindowMinimized);
      QTRY_VERIFY(categories().isMinimized());
      QTRY_VERIFY(reported.minimised);  // the window system's echo of the group's minimising
      // The main window comes back from the task bar: the element window, modal
      // over it, comes back too, on top and with the keyboard.
      categories().setWindowState(categories().windowState() & ~Qt::WindowMinimized);
      QTRY_VERIFY(!element().isMinimized());
      QVERIFY(element().isVisible());
      QVERIFY(element().windowState() & Qt::WindowMaximized);
      QVERIFY(categories().windowState() & Qt::WindowMaximized);
      QTRY_VERIFY(element().isActiveWindow());
      QTRY_VERIFY(!program().forms.Held());  // the group has settled
      QVERIFY(!element().isMinimized() && !categories().isMinimized());
    });
  }

  void minimiseAndRestoreKeepTheUsersPlace() {
    openCategory(nullptr, [&] {
      sortBy(QStringLiteral("Тип прибора"));
      const QStringList sorted{u"KA2101"_s, u"LA7910"_s, u"TDA8362"_s, u"TDA8366"_s};
      QCOMPARE(chipOrder(), sorted);
      QVERIFY(element().Stb->FocusCell(1, 3));
      element().setWindowState(element().windowState() | Qt::WindowMinimized);
      QTRY_VERIFY(categories().isMinimized());
      // The main window comes back from the task bar, and the window manager
      // gives it the keyboard first: no activation of either window.
      categories().setWindowState(categories().windowState() & ~Qt::WindowMinimized);
      categories().activateWindow();
      QTRY_VERIFY(!program().forms.Held());
      QTRY_VERIFY(element().isActiveWindow());
      QCOMPARE(program().forms.ActiveForm(), &element());
      QCOMPARE(chipOrder(), sorted);
      QCOMPARE(table().row(), 3);
      QCOMPARE(element().windowTitle(), chipCaption("TDA8362", 1));
      QVERIFY(element().windowState() & Qt::WindowMaximized);
      QVERIFY(categories().windowState() & Qt::WindowMaximized);
    });
  }

  void altLetterPressesItsButtonAndNeverTypes() {
    openCategory(nullptr, [&] {
      chooseTab(QStringLiteral("Поиск"));
      QLineEdit& name = *element().tnFind->MaskEdit3;
      name.setFocus();
      const QString before = name.text();
      // No button has "д" underlined: the letter goes nowhere.
      typeKey(&name, Qt::Key(u'Д'), u"д"_s, Qt::AltModifier);
      QCOMPARE(name.text(), before);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnFind);
      // "П&одбор по параметрам" is pressed by its letter, and nothing is typed.
      // The button is pressed a moment later, and its window runs modally.
      TFanalog& selection = *program().windows.Fanalog;
      QSignalSpy pressed(element().tnFind->Button3, &QPushButton::clicked);
      QVERIFY(WhileModal(
          selection,
          [&] {
            typeKey(&name, Qt::Key(u'О'), u"о"_s, Qt::AltModifier);
            QTRY_COMPARE(pressed.count(), 1);
          },
          [] {}));
      QCOMPARE(name.text(), before);
    });
  }

  void pagingThroughTheTabsMarksTheCatalogueTabWithoutOpeningIt() {
    openCategory(nullptr, [&] {
      TFvordis* vordis = &*program().windows.Fvordis;
      const int tabs = element().TCT->count();
      QCOMPARE(element().TCT->tabText(tabs - 1), u"Каталог \"Вордис\""_s);
      for (int i = 1; i < tabs; ++i) pressKey(Qt::Key_PageDown, Qt::ControlModifier);
      QCOMPARE(element().TCT->currentIndex(), tabs - 1);
      QVERIFY(!vordis->isVisible());
      const ElementPage shown = element().ActivePageIndex();
      QCOMPARE(shown, ElementPage::tnBuy);
      // Paging on goes round to the table.
      pressKey(Qt::Key_PageDown, Qt::ControlModifier);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      pressKey(Qt::Key_PageUp, Qt::ControlModifier);
      QVERIFY(!vordis->isVisible());
      // Enter opens the catalogue; the strip marks the page shown again.
      pressKey(Qt::Key_Return);
      QTRY_VERIFY(vordis->isVisible());
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);
      QCOMPARE(element().TCT->currentIndex(), 0);
      vordis->close();
    });
  }

  void enterOnAPicturePageEnlargesThePicture() {
    openCategory(nullptr, [&] {
      chooseTab(QStringLiteral("Габариты"));
      TfmPrw2& view = *program().windows.fmPrw2;
      QVERIFY(WhileModal(view, [&] { pressKey(Qt::Key_Return); }, [] {}));
    });
  }

  void f1OpensTheHelpOfTheWindowAndPageInFront() {
    writeHelp();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &categories(), Qt::Key_F1);
    QTRY_VERIFY(program().help.isVisible());
    QCOMPARE(helpTopic(), u"categories"_s);
    program().help.close();
    openCategory(nullptr, [&] {
      pressKey(Qt::Key_F1);
      QTRY_VERIFY(program().help.isVisible());
      QCOMPARE(helpTopic(), u"table"_s);
      program().help.close();
      element().activateWindow();
      QTRY_VERIFY(element().isActiveWindow());
      chooseTab(QStringLiteral("Где купить?"));
      element().tnBuy->Lfirma->setFocus();
      pressKey(Qt::Key_F1);
      QTRY_VERIFY(program().help.isVisible());
      QCOMPARE(helpTopic(), u"buy"_s);
      program().help.close();
    });
    // A window made only when first opened has its topic as well.
    QVERIFY(!program().windows.Fdict.Made());
    QVERIFY(WhileModal<TFdict>([&] { categories().C1->trigger(); }, [&](TFdict& dictionary) {
      QTRY_VERIFY(dictionary.isActiveWindow());
      QWidget* inDictionary = QApplication::focusWidget();
      QTest::keyClick(inDictionary ? inDictionary : &dictionary, Qt::Key_F1);
      QTRY_VERIFY(program().help.isVisible());
      QCOMPARE(helpTopic(), u"dictionary"_s);
      program().help.close();
    }));
  }

  void keyboardReachesTheTabsTheMenuAndClosesTheHelp() {
    writeFile(running_->dir().file(QStringLiteral("chipdex-help.html")),
              "<html><body><a name=\"so\"></a><p>start</p></body></html>");
    openCategory(nullptr, [&] {
      QCOMPARE(tabCaptions().size(), 8);  // TDA8362 has every page
      const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &element(), key, modifiers);
      };
      QVERIFY(element().TCT->focusPolicy() & Qt::TabFocus);
      press(Qt::Key_Tab, Qt::ControlModifier);
      QCOMPARE(element().TCT->currentIndex(), 1);
      QVERIFY(element().ActivePageIndex() != ElementPage::tnTable);
      press(Qt::Key_PageDown, Qt::ControlModifier);
      QCOMPARE(element().TCT->currentIndex(), 2);
      press(Qt::Key_PageUp, Qt::ControlModifier);
      press(Qt::Key_PageUp, Qt::ControlModifier);
      QCOMPARE(element().TCT->currentIndex(), 0);
      QCOMPARE(element().ActivePageIndex(), ElementPage::tnTable);

      // F10 and a lone Alt mark the first item of the menu bar; Esc leaves the
      // bar, not the window, and the keyboard goes back to the table.
      QWidget* table = element().Stb;
      QCOMPARE(QApplication::focusWidget(), table);
      press(Qt::Key_F10);
      QCOMPARE(element().MainMenu1->activeAction(), element().N1);
      press(Qt::Key_Escape);
      QVERIFY(!element().MainMenu1->activeAction());
      QVERIFY(element().isVisible());
      QTRY_COMPARE(QApplication::focusWidget(), table);
      QTest::keyPress(table, Qt::Key_Alt, Qt::AltModifier);
      QTest::keyRelease(table, Qt::Key_Alt, Qt::NoModifier);
      QCOMPARE(element().MainMenu1->activeAction(), element().N1);
      press(Qt::Key_Escape);
      QTRY_COMPARE(QApplication::focusWidget(), table);
      // The arrows move along the bar and Enter runs "Помощь"; Esc closes the help.
      press(Qt::Key_F10);
      const qsizetype help = element().MainMenu1->actions().indexOf(element().N2);
      for (qsizetype i = 0; i < help; ++i) press(Qt::Key_Right);
      QCOMPARE(element().MainMenu1->activeAction(), element().N2);
      press(Qt::Key_Return);
      QTRY_VERIFY(program().help.isVisible());
      program().help.activateWindow();
      QTRY_VERIFY(program().help.isActiveWindow());
      press(Qt::Key_Escape);
      QVERIFY(!program().help.isVisible());
    });
  }

  void helpOpensAtTheStartTopic() {
    writeFile(running_->dir().file(QStringLiteral("chipdex-help.html")),
              "<html><body><h1>x</h1><a name=\"so\"></a><p>start</p></body></html>");
    categories().N2->trigger();
    QVERIFY(program().help.isVisible());
    QCOMPARE(program().help.CurrentTopic(), QStringLiteral("so"));
  }
};

// Started without "data.dat", the program shows the stream's open error and
// goes on; the windows not made at start-up are made when first asked for.
class StartUpWithoutDataTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void startUpGoesOn() {
    MessageBoxCatcher boxes;
    TempDir empty;
    Program program(empty.path(), Settings(empty.file(QStringLiteral("microchips.ini"))));
    {
      ApplicationWindows windows(program);
      Windows& w = program.windows;
      QVERIFY(w.F1.Made() && w.Form2.Made());
      QVERIFY(!w.Fanalog.Made() && !w.Form1.Made() && !w.Fdict.Made() && !w.FPrice.Made() && !w.Formc.Made());
      QVERIFY(!boxes.texts.isEmpty());
      for (const QString& text : boxes.texts)
        QVERIFY_ERROR_TEXT(text, "Cannot open file %s", empty.file(QStringLiteral("data.dat")));
      QCOMPARE(program.element.CurrentCategory, 1);
      TForm1& element = *w.Form1;
      QCOMPARE(&*w.Form1, &element);
      // The print window is given its preview, so the preview is made first.
      QVERIFY(!w.fmPreview.Made());
      *w.Formc;
      QVERIFY(w.fmPreview.Made());
    }
  }
};

}  // namespace chipdex::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  chipdex::test::ProgramWindowTest program;
  status |= QTest::qExec(&program, argc, argv);
  chipdex::test::StartUpWithoutDataTest startUp;
  status |= QTest::qExec(&startUp, argc, argv);
  return status;
}

#include "program_window_test.moc"
