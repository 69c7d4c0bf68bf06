// The print window and its preview driven as a user drives them, on the small
// catalogue of 17 categories with large drawings for TDA8362, and no printer:
// the move rules of ">" and "<", group and one-chip previews page by page,
// the enlarged page, a group too wide, pictures and PDF saved under the right
// names, and the element window showing the chosen chip afterwards.
#include "window_test_support.h"

#include "app/application.h"

#include "app/category_window.h"
#include "element/element_window.h"
#include "print/page_files.h"
#include "print/preview_window.h"
#include "print/print_window.h"
#include "print/printer_panel.h"
#include "shell/enlarged_view.h"
#include "shell/picture_box.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace chipdex::test {

namespace {

// TDA8362's drawings fill a page each; a chip of "wide.txt" has a parameter
// too wide to print beside another.
std::vector<Member> printCatalogue() {
  std::vector<Member> members = seventeenCategories();
  setMember(members, {QStringLiteral("btda8362.bmp"), bmpBytes(600, 800, Qt::darkGreen)});
  setMember(members, {QStringLiteral("stda8362.bmp"), bmpBytes(600, 800, Qt::darkRed)});
  setMember(members, {QStringLiteral("Pdip52.bmp"), bmpBytes(500, 300, Qt::darkBlue)});
  setMember(members, {QStringLiteral("onepoint.bmp"), bmpBytes(1, 1, Qt::white)});
  return members;
}

QStringList list(std::initializer_list<const char*> utf8) {
  QStringList result;
  for (const char* text : utf8) result << QString::fromUtf8(text);
  return result;
}

QStringList texts(const QListWidget& list) {
  QStringList result;
  for (int i = 0; i < list.count(); ++i) result << list.item(i)->text();
  return result;
}

QStringList selected(const QListWidget& list) {
  QStringList result;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) result << list.item(i)->text();
  return result;
}

void select(QListWidget& list, const QStringList& names) {
  list.clearSelection();
  for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(names.contains(list.item(i)->text()));
}

// Presses the button and answers the save dialog it opens with the file (and filter).
void saveWith(QPushButton* button, const QString& fileName, const QString& filter) {
  QVERIFY(WhileModal<QFileDialog>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                  [&](QFileDialog& dialog) {
                                    dialog.selectNameFilter(filter);
                                    dialog.selectFile(fileName);
                                    static_cast<QDialog&>(dialog).accept();
                                  }));
}

}  // namespace

class PrintWindowTest : public RunningProgramTest {
  Q_OBJECT

 private:
  TFormc& print() { return *program().windows.Formc; }
  TfmPreview& preview() { return *program().windows.fmPreview; }

  // The print window opened from the element window of category 1.
  void inPrintWindow(const std::function<void()>& inspect) {
    onTable([&] {
      element().N5->trigger();
      QVERIFY(QTest::qWaitFor([&] { return print().isVisible() && program().forms.ActiveForm() == &print(); }, 5000));
      inspect();
      if (print().isVisible()) QTest::keyClick(print().SrcList, Qt::Key_Escape);
    });
  }

  // A click on an option's round box.
  static void clickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }

  void choose(const QStringList& chips, bool group) {
    clickOption(group ? print().RadioButton1 : print().RadioButton2);
    select(*print().SrcList, chips);
    QTest::mouseClick(print().IncludeBtn, Qt::LeftButton);
  }

  void pressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

 private Q_SLOTS:
  void init() { StartProgram(printCatalogue()); }

  void cleanup() { running_.reset(); }

  void movesFollowTheSelectionRules() {
    inPrintWindow([&] {
      QCOMPARE(print().windowTitle(), QStringLiteral("Печать"));
      QCOMPARE(texts(*print().SrcList), (list({"KA2101", "LA7910", "TDA8362", "TDA8366"})));
      QCOMPARE(selected(*print().SrcList), list({"TDA8362"}));  // the element window's chip
      QVERIFY(print().IncludeBtn->isEnabled());
      QVERIFY(!print().ExcludeBtn->isEnabled());
      QCOMPARE(print().Panel2->Label1->text(), QStringLiteral("Принтер не назначен"));

      choose(list({"KA2101", "LA7910", "TDA8362"}), true);
      QCOMPARE(texts(*print().DstList), (list({"TDA8362", "LA7910", "KA2101"})));
      QCOMPARE(print().DstList->currentRow(), 2);
      QCOMPARE(selected(*print().DstList), list({"KA2101"}));
      QCOMPARE(texts(*print().SrcList), list({"TDA8366"}));
      QCOMPARE(selected(*print().SrcList), list({"TDA8366"}));
      QVERIFY(print().ExcludeBtn->isEnabled());

      // Back: sorted in again; the list keeps a selection at the same place
      // (the last item, the place being past the end).
      select(*print().DstList, list({"KA2101"}));
      QTest::mouseClick(print().ExcludeBtn, Qt::LeftButton);
      QCOMPARE(texts(*print().SrcList), (list({"KA2101", "TDA8366"})));
      QCOMPARE(selected(*print().DstList), list({"LA7910"}));

      // One chip: the list to print has one chosen chip; taking it back
      // leaves none current.
      clickOption(print().RadioButton2);
      QCOMPARE(print().DstList->selectionMode(), QAbstractItemView::SingleSelection);
      QTest::mouseClick(print().ExcludeBtn, Qt::LeftButton);
      QCOMPARE(texts(*print().DstList), list({"TDA8362"}));
      QCOMPARE(print().DstList->currentRow(), -1);
      QCOMPARE(print().Choice().current, -1);
      QTest::mouseClick(print().Button1, Qt::LeftButton);
      QVERIFY(!preview().isVisible());  // no chip to print: nothing happens
    });
  }

  void groupPreviewIsOnePageWithoutPageButtons() {
    inPrintWindow([&] {
      choose(list({"KA2101", "LA7910", "TDA8362", "TDA8366"}), true);
      QTest::mouseClick(print().Button1, Qt::LeftButton);
      QVERIFY(preview().isVisible());
      QCOMPARE(program().printing.PrintPageList->PageCount(), 1);
      QCOMPARE(program().printing.PageBitmap.size(), QSize(768, 1026));
      QVERIFY(!preview().bt21->isVisible());
      QVERIFY(!preview().bt22->isVisible());
      QCOMPARE(preview().Image1->size(), preview().Image1->picture().size());
      QVERIFY(preview().Image1->height() < 1026);
      pressKey(Qt::Key_Right);
      QCOMPARE(preview().CurrentPage, 0);
      // The shown copy has two colours only.
      const QImage shown = preview().Image1->picture();
      QCOMPARE(shown.format(), QImage::Format_Mono);
      // Esc closes the preview, then the window.
      pressKey(Qt::Key_Escape);
      QVERIFY(!preview().isVisible());
      QVERIFY(print().isVisible());
    });
  }

  void oneChipPreviewGoesPageByPageAndEnlarges() {
    inPrintWindow([&] {
      choose(list({"TDA8362"}), false);
      QTest::mouseClick(print().Button1, Qt::LeftButton);
      QVERIFY(preview().isVisible());
      const int pages = program().printing.PrintPageList->PageCount();

      QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
      QVERIFY(preview().bt21->isVisible() && preview().bt21->isEnabled());
      QVERIFY(preview().bt22->isVisible() && !preview().bt22->isEnabled());
      QTest::mouseClick(preview().bt21, Qt::LeftButton);
      QCOMPARE(preview().CurrentPage, 1);
      QVERIFY(preview().bt22->isEnabled());
      preview().setFocus();
      for (int i = 0; i < pages + 2; ++i) pressKey(Qt::Key_Right);
      QCOMPARE(preview().CurrentPage, pages - 1);
      QVERIFY(!preview().bt21->isEnabled());
      pressKey(Qt::Key_Left);
      QCOMPARE(preview().CurrentPage, pages - 2);

      // A click on the page enlarges it at 96 dpi, in colour.
      TfmPrw2& enlarged = *program().windows.fmPrw2;
      QVERIFY(WhileModal(
          enlarged, [&] { QTest::mouseClick(preview().Image1, Qt::LeftButton, {}, QPoint(10, 10)); },
          [&] {
            QCOMPARE(enlarged.Image1->picture().size(), QSize(768, 1026));
            QCOMPARE(enlarged.Image1->picture(), program().printing.PageBitmap);
          }));
      QVERIFY(print().isVisible());
      QVERIFY(preview().isVisible());
    });
  }

  void aGroupTooWideIsRefused() {
    inPrintWindow([&] {
      clickOption(print().Panel2->Landscape);
      QCOMPARE(print().Panel2->PagePictureSize(), QSize(1026, 768));
      clickOption(print().Panel2->Portrait);
      // The default page is 768 pixels wide: four chips fit; with a narrow
      // page they don't.
      choose(list({"KA2101", "LA7910", "TDA8362", "TDA8366"}), true);
      PrintSources from{CatalogueFilesOf(program().store), program().catalogue, program().element, program().printing.Labels};
      QVERIFY(!ComposeOnPagePicture(program().printing, from, print().Choice(), QSize(150, 1026), DefaultPrintFont()));
      program().element.Stb.setCell(3, 1, std::string(90, 'W'));
      MessageBoxCatcher boxes;
      QTest::mouseClick(print().Button1, Qt::LeftButton);
      QVERIFY(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }, 5000));
      QCOMPARE(boxes.texts, list({"Выбрано слишком много элементов"}));
      QVERIFY(!preview().isVisible());
    });
  }

  void pagesAreSavedAsPicturesAndAsPdf() {
    TempDir out;
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("x.y")));
    int pages = 0;
    inPrintWindow([&] {
      choose(list({"TDA8362"}), false);
      QTest::mouseClick(print().Button1, Qt::LeftButton);
      pages = program().printing.PrintPageList->PageCount();
      clickOption(print().Panel2->PrFile);
      saveWith(print().Button2, out.file(QStringLiteral("x.y/out.bmp")), QStringLiteral("Bitmap(*.bmp)"));
      QVERIFY(!preview().isVisible());
      saveWith(print().Button2, out.file(QStringLiteral("x.y/out")), QStringLiteral("PDF (*.pdf)"));
    });
    QVERIFY(pages >= 3);
    QStringList expected{QStringLiteral("out.bmp")};
    for (int i = 1; i < pages; ++i) expected << QStringLiteral("out%1.bmp").arg(i);
    expected << QStringLiteral("out.pdf");
    QStringList written = QDir(out.file(QStringLiteral("x.y"))).entryList(QDir::Files, QDir::Name);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(written, expected);
    QCOMPARE(QImage(out.file(QStringLiteral("x.y/out.bmp"))).size(), QSize(768, 1026));
    QFile pdf(out.file(QStringLiteral("x.y/out.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(static_cast<int>(bytes.count("/Type /Page\n")), pages);
  }

  // Coming back, the element window keeps its table (no reload on that
  // activation) and shows the chip current in the list to print, if any.
  void leavingShowsTheChosenChipInTheElementWindow() {
    onTable([&] {
      QCOMPARE(element().windowTitle(), QStringLiteral("TDA8362 -  Категория 1"));
      QSignalSpy activated(&print(), &TFormc::formActivated);
      QSignalSpy chosen(&print(), &TFormc::chipChosen);
      const auto leaveFor = [&](const QStringList& chips) {
        element().N5->trigger();
        QVERIFY(QTest::qWaitFor([&] { return program().forms.ActiveForm() == &print(); }, 5000));
        QCOMPARE(activated.count(), 1);
        QVERIFY(!element().ReloadsOnNextActivation());
        activated.clear();
        if (!chips.isEmpty()) choose(chips, false);
        QTest::keyClick(print().DstList, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return program().forms.ActiveForm() == &element(); }, 5000));
        QVERIFY(!print().isVisible());
      };
      leaveFor({});
      QCOMPARE(chosen.count(), 1);
      QCOMPARE(chosen.takeFirst().at(0).toString(), QString());
      QCOMPARE(element().windowTitle(), QStringLiteral("TDA8362 -  Категория 1"));

      leaveFor(list({"LA7910"}));
      QCOMPARE(chosen.count(), 1);
      QCOMPARE(chosen.takeFirst().at(0).toString(), QStringLiteral("LA7910"));
      QCOMPARE(element().windowTitle(), QStringLiteral("LA7910 -  Категория 1"));
      QCOMPARE(program().element.Stb.row(), 4);
      QVERIFY(!program().printing.PrintPageList);
    });
  }

  // «Шрифт» sets the font of every printout in Qt's font dialog, in Russian,
  // with a printer or without one.
  void theFontIsChosenInARussianDialog() {
    inPrintWindow([&] {
      print().Panel2->Button6->setFocus();
      QVERIFY(WhileModal<QFontDialog>([&] { QTest::keyClick(print().Panel2->Button6, Qt::Key_Return); },
                                      [&](QFontDialog& shown) {
                                        auto* buttons = shown.findChild<QDialogButtonBox*>();
                                        QVERIFY(buttons);
                                        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(),
                                                 QStringLiteral("Отмена"));
                                        shown.setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 12));
                                        QTest::keyClick(buttons->button(QDialogButtonBox::Ok), Qt::Key_Return);
                                      }));
      QCOMPARE(print().Panel2->PrinterFont.family(), QStringLiteral("DejaVu Sans"));
    });
  }

  void enterPressesTheFocusedButton() {
    inPrintWindow([&] {
      // In a list Enter presses no button.
      print().SrcList->setFocus();
      QTest::keyClick(print().SrcList, Qt::Key_Return);
      QCOMPARE(print().DstList->count(), 0);
      choose(list({"LA7910"}), false);
      print().Button1->setFocus();
      QTest::keyClick(print().Button1, Qt::Key_Return);
      QTRY_VERIFY(preview().isVisible());
      pressKey(Qt::Key_Escape);
      QVERIFY(!preview().isVisible());
      print().Button3->setFocus();
      QTest::keyClick(print().Button3, Qt::Key_Enter);
      QTRY_VERIFY(!print().isVisible());
    });
  }

  // With the preview over the printer settings, Tab goes round the controls
  // that can be seen: the preview and the lists and buttons beside it.
  void tabSkipsThePanelUnderThePreview() {
    inPrintWindow([&] {
      choose(list({"LA7910"}), false);
      QTest::mouseClick(print().Button1, Qt::LeftButton);
      QTRY_VERIFY(preview().isVisible());
      QSet<QWidget*> visited;
      for (int i = 0; i < 20; ++i) {
        pressKey(Qt::Key_Tab);
        visited << QApplication::focusWidget();
      }
      QVERIFY(visited.contains(print().Button1));
      QVERIFY(visited.contains(&preview()));
      for (QWidget* widget : visited)
        QVERIFY2(!print().Panel2->isAncestorOf(widget), widget->metaObject()->className());
      preview().setFocus();
      pressKey(Qt::Key_Escape);
      QVERIFY(!preview().isVisible());
      QVERIFY(print().Panel2->isVisible());
    });
  }

  void withoutAPrinterAFirmsTextIsRefused() {
    inPrintWindow([&] {
      MessageBoxCatcher boxes;
      print().PrintFirmText(QStringLiteral("Элком: микросхемы"));
      QCOMPARE(boxes.texts, list({"Принтер не назначен"}));
    });
  }
};

}  // namespace chipdex::test

int main(int argc, char** argv) {
  // No print service answers here: the window sees no printer.
  qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
  QApplication app(argc, argv);
  chipdex::InstallQtTranslation(app);
  chipdex::test::PrintWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "print_window_test.moc"
