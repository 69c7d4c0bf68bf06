// The shared window utilities on real widgets: fitting a window to the
// screen, the order windows come back in after minimising, building a menu
// item from data, the string grid view's scrolling over rows of their own
// heights, hints that hold their whole text, the about window's text, the
// intro window's player, modules loaded and windows made on first use.
#include "app/about_window.h"
#include "app/intro_window.h"
#include "catalogue/string_grid.h"
#include "core/error.h"
#include "layout/screen_fit.h"
#include "shell/deferred_window.h"
#include "shell/grid_view.h"
#include "shell/hint_window.h"
#include "shell/media_player.h"
#include "shell/menu_item.h"
#include "shell/module_loader.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace chipdex {

namespace {

// The pixel rows of an image, from `top`, that differ anywhere from `paper`.
QList<int> inkedRows(const QImage& image, int top, const QColor& paper) {
  QList<int> rows;
  for (int y = top; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != paper) {
        rows << y - top;
        break;
      }
    }
  }
  return rows;
}

}  // namespace

class UiUtilitiesTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void fitFormToScreenScalesEveryFontOnce() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const ScreenFit fit = ScreenFitFor(screen.width(), screen.height(),
                                       qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    QVERIFY(!fit.changesNothing());

    QWidget window;
    QFont design = window.font();
    design.setPixelSize(13);
    window.setFont(design);
    window.resize(400, 300);
    auto* panel = new QWidget(&window);
    QFont large = panel->font();
    large.setPixelSize(20);
    panel->setFont(large);
    auto* inner = new QLabel(QStringLiteral("вложенная"), panel);
    auto* bold = new QLabel(QStringLiteral("полужирная"), panel);
    QFont boldFont = bold->font();
    boldFont.setBold(true);
    bold->setFont(boldFont);
    auto* kept = new QLabel(QStringLiteral("как задумано"), &window);
    QFont keptFont = kept->font();
    keptFont.setPixelSize(15);
    kept->setFont(keptFont);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel);
    layout->addWidget(kept);

    FitFormToScreen(window, {kept});

    QCOMPARE(window.font().pixelSize(), fit.fontSize(13));
    QCOMPARE(panel->font().pixelSize(), fit.fontSize(20));
    QCOMPARE(inner->font().pixelSize(), fit.fontSize(20));
    QCOMPARE(bold->font().pixelSize(), fit.fontSize(20));
    QVERIFY(bold->font().bold());
    QCOMPARE(kept->font().pixelSize(), 15);
    QCOMPARE(window.size(), QSize(fit.scale(400), fit.scale(300)));
    QCOMPARE(layout->contentsMargins().left(), fit.scale(8));
  }

  void fitFormToScreenScalesNestedSpacingOnce() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const ScreenFit fit = ScreenFitFor(screen.width(), screen.height(),
                                       qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setSpacing(8);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* column = new QVBoxLayout;  // takes the spacing of the layouts around it
    grid->addLayout(column, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("a"), &window));

    FitFormToScreen(window);

    QCOMPARE(layout->spacing(), fit.scale(8));
    QCOMPARE(grid->verticalSpacing(), fit.scale(8));
    QCOMPARE(column->spacing(), fit.scale(8));
  }

  void windowsComeBackAboveTheWindowsTheyAreKeptAbove() {
    // The category window, the element window kept above it, the price list
    // kept above that, and a window of its own.
    QWidget categories, element, price, own;
    for (QWidget* window : {&categories, &element, &price, &own}) window->winId();
    element.windowHandle()->setTransientParent(categories.windowHandle());
    price.windowHandle()->setTransientParent(element.windowHandle());
    using Order = std::vector<QWidget*>;
    const Order order{&categories, &element, &price};
    QCOMPARE(RestoreOrder({&price, &element, &categories}, nullptr), order);
    QCOMPARE(RestoreOrder({&element, &price, &categories}, &price), order);
    // The active window comes last unless it is kept below another of them.
    QCOMPARE(RestoreOrder({&own, &element, &categories}, &own), (Order{&categories, &element, &own}));
    QCOMPARE(RestoreOrder({&element, &own, &categories}, &categories), (Order{&own, &categories, &element}));
  }

  void addMenuItemTakesItsTagFromText() {
    QMenu menu;
    QAction* chosen = nullptr;
    QAction* item = AddMenuItem(menu, QStringLiteral("Прайс"), "17", [&](QAction& action) { chosen = &action; });
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(item->text(), QStringLiteral("Прайс"));
    QCOMPARE(item->data().toInt(), 17);
    QCOMPARE(item->parent(), &menu);
    item->trigger();
    QCOMPARE(chosen, item);
    QVERIFY_THROWS_EXCEPTION(EConvertError, AddMenuItem(menu, QStringLiteral("x"), "1a", [](QAction&) {}));
    QCOMPARE(menu.actions().size(), 1);
  }

  void hintHoldsEveryLineOfAWrappedText() {
    const QString text = QStringLiteral(
        "Ток, потребляемый микросхемой от источника питания в рабочем режиме при номинальном напряжении");
    constexpr int kMaxWidth = 120;
    HintWindow hint;
    hint.showHint(text, QPoint(10, 10), kMaxWidth);
    QVERIFY(QTest::qWaitForWindowExposed(&hint));
    QVERIFY(hint.width() <= kMaxWidth);
    const QImage shot = hint.grab().toImage();

    // The same text drawn without a height limit, wrapped as the hint wraps it.
    constexpr int kInset = 3;  // frame and padding
    const QColor paper = hint.palette().color(QPalette::ToolTipBase);
    QImage free(kMaxWidth - 2 * kInset, 1000, QImage::Format_ARGB32);
    free.fill(paper);
    {
      QPainter painter(&free);
      painter.setFont(hint.font());
      painter.setPen(hint.palette().color(QPalette::ToolTipText));
      painter.drawText(free.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    const QList<int> wanted = inkedRows(free, 0, paper);
    QVERIFY(wanted.size() > 2 * hint.fontMetrics().ascent());  // the text wraps
    // Every line shows, and nothing is drawn below the last one but the frame.
    const QImage inside = shot.copy(kInset, 0, shot.width() - 2 * kInset, shot.height() - kInset);
    QCOMPARE(inkedRows(inside, kInset, paper), wanted);
  }

  void aboutTextKeepsItsIndentAndDoubleBlanks() {
    TFAbout about;
    const QString text = about.Memo1->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("      В справочник вошло")));
    QVERIFY(text.contains(QStringLiteral("отечественных и импортных")));
    QVERIFY(text.contains(QStringLiteral("цифро-аналоговые преобразователи  и  т.д.")));
  }

  void introWindowCreatesItsPlayerOnlyForAVideo() {
    TFirstAvi intro;
    QVERIFY(!intro.findChild<QMediaPlayer*>());
    MediaPlayer& player = intro.MediaPlayer();
    QCOMPARE(&intro.MediaPlayer(), &player);
    QCOMPARE(intro.findChildren<QMediaPlayer*>().size(), 1);
    QCOMPARE(intro.findChild<QMediaPlayer*>()->videoOutput(), &player.VideoWidget());
  }

  // A module file that isn't there or isn't a library, or a module without
  // the function asked for, is an error naming the module's file.
  void moduleThatCantBeUsedIsAnErrorNamingIt_data() {
    QTest::addColumn<bool>("besideTheProgram");  // the media module; else a file in an empty folder
    QTest::addColumn<QByteArray>("content");     // of that file; empty: no file at all
    QTest::addColumn<QByteArray>("symbol");
    QTest::newRow("missing") << false << QByteArray() << QByteArray("chipdex_create_media_player");
    QTest::newRow("not a library") << false << QByteArray("\x7f" "ELF garbage")
                                   << QByteArray("chipdex_create_media_player");
    QTest::newRow("no such function") << true << QByteArray() << QByteArray("chipdex_no_such_function");
  }

  void moduleThatCantBeUsedIsAnErrorNamingIt() {
    QFETCH(bool, besideTheProgram);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, symbol);
    const QString fileName = QStringLiteral(CHIPDEX_MEDIA_MODULE);
    QTemporaryDir temp;
    const QString directory = besideTheProgram ? QCoreApplication::applicationDirPath() : temp.path();
    const QString path = QDir(directory).filePath(fileName);
    if (!content.isEmpty()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QCOMPARE(file.write(content), content.size());
    }
    try {
      ModuleFunction(directory, fileName, symbol.constData(), "Нет модуля %s");
      QFAIL("the function was found");
    } catch (const Error& error) {
      QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Нет модуля ") + QDir::toNativeSeparators(path));
    }
  }

  // A window is made once, on first use; one whose making asks for itself,
  // or that has no definition, is an error rather than a loop or a crash.
  void deferredWindowIsMadeOnceOnFirstUse() {
    Deferred<QWidget> window;
    QVERIFY_THROWS_EXCEPTION(Error, *window);
    QWidget made;
    int makings = 0;
    window.Define([&]() -> QWidget& {
      ++makings;
      return made;
    });
    QVERIFY(!window.Made());
    QCOMPARE(&*window, &made);
    QCOMPARE(makings, 1);
    QCOMPARE(window.Made(), &made);

    Deferred<QWidget> selfish;
    bool first = true;
    selfish.Define([&]() -> QWidget& { return std::exchange(first, false) ? *selfish : made; });
    QVERIFY_THROWS_EXCEPTION(Error, *selfish);
    QVERIFY(!selfish.Made());
    // The failed making leaves it free to be made when asked for again.
    QCOMPARE(&*selfish, &made);
  }

  void gridScrollsByWholeRowsOfTheirOwnHeights() {
    StringGrid grid(3, 40);
    for (int row = 0; row < 40; ++row) grid.setRowHeight(row, row % 2 ? 30 : 50);
    StringGridView view;
    view.setGrid(&grid);
    view.resize(300, 240);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    grid.setRow(1);
    grid.setCol(1);
    view.gridChanged();
    QCOMPARE(grid.topRow(), 1);
    const int shown = view.visibleRowCount();
    QVERIFY(shown >= 2);
    // Down past the last wholly visible row scrolls just far enough to show it.
    for (int i = 0; i < shown; ++i) QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(grid.row(), 1 + shown);
    QVERIFY(!view.cellRect(1, grid.row()).isEmpty());
    QVERIFY(view.cellRect(1, grid.row()).bottom() < view.viewport()->height());
    QVERIFY(grid.topRow() > 1);
    // Ctrl+End goes to the last row; the view can't scroll past it.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid.row(), 39);
    view.setTopRow(39);
    QVERIFY(grid.topRow() < 39);
    QVERIFY(!view.cellRect(1, 39).isEmpty());
    // The fixed row stays in place.
    QCOMPARE(view.cellRect(1, 0).top(), 0);
  }

  void gridColumnWidensByDraggingItsHeadingsEdge() {
    StringGrid grid(3, 4);
    for (int col = 0; col < 3; ++col) grid.setColWidth(col, 80);
    grid.setColWidth(2, 1);  // hidden data
    StringGridView view;
    view.setGrid(&grid);
    view.setFixed(0, 1);
    view.setColumnsResizable(true);
    QList<int> resized;
    view.OnColumnResized = [&](int col) { resized << col; };
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget* port = view.viewport();
    const int headingY = view.cellRect(0, 0).center().y();
    const auto drag = [&](QPoint from, QPoint to) {
      QTest::mousePress(port, Qt::LeftButton, {}, from);
      QMouseEvent move(QEvent::MouseMove, to, port->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(port, &move);
      QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    };
    drag(QPoint(80, headingY), QPoint(120, headingY));
    QCOMPARE(grid.colWidth(0), 120);
    QCOMPARE(resized, QList<int>{0});
    QCOMPARE(grid.row(), 0);  // the drag chose no cell
    // Only a heading's edge grips, and a hidden column stays hidden.
    drag(QPoint(200, view.cellRect(1, 2).center().y()), QPoint(240, 50));
    drag(QPoint(204, headingY), QPoint(260, headingY));  // 3 pixels past the hidden column's edge
    QCOMPARE(grid.colWidth(1), 80);
    QCOMPARE(grid.colWidth(2), 1);
    QCOMPARE(resized, QList<int>{0});
    // From the keyboard: the current column.
    view.FocusCell(1, 1);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(grid.colWidth(1), 96);
    QCOMPARE(grid.col(), 1);
    QTest::keyClick(&view, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(grid.colWidth(1), 80);
    QCOMPARE(resized, (QList<int>{0, 1, 1}));
  }

  void cutCellShowsItsWholeTextAsAHint() {
    StringGrid grid(2, 3);
    grid.setCell(0, 1, "short");
    const std::string whole = "a text far longer than its column is wide";
    grid.setCell(1, 1, whole);
    grid.setCell(1, 2, "fits");
    for (int col = 0; col < 2; ++col) grid.setColWidth(col, 90);
    StringGridView view;
    view.setGrid(&grid);
    view.setFixed(0, 1);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto hintOver = [&](int col, int row) {
      view.hideHint();
      const QPoint at = view.cellRect(col, row).center();
      QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
      QApplication::sendEvent(view.viewport(), &help);
      return view.hintWindow().isVisible() ? view.hintWindow().text() : QString();
    };
    QCOMPARE(hintOver(1, 1), QString::fromStdString(whole));
    QCOMPARE(hintOver(0, 1), QString());
    QCOMPARE(hintOver(1, 2), QString());
    // A cell the view's edge cuts shows whole too.
    view.resize(105, 200);
    QCOMPARE(hintOver(1, 2), QStringLiteral("fits"));
  }
};

}  // namespace chipdex

QTEST_MAIN(chipdex::UiUtilitiesTest)
#include "ui_utilities_test.moc"
