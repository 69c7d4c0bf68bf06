// The program run on the bundled demo catalogue, as a user runs it: every
// category opens from its button with its chips, and every picture tab of every
// chip shows its own drawing, not the placeholder of a missing one.
#include "window_test_support.h"

#include "app/category_window.h"
#include "catalogue/catalogue_data.h"
#include "core/text_encoding.h"
#include "element/element_window.h"
#include "layout/reduce_colors.h"
#include "shell/grid_view.h"
#include "shell/picture_box.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace chipdex::test {

// Starts the program once for all slots on the demo data, with settings in a temporary file, and
// walks every category and chip.
class DemoCatalogueTest : public QObject {
  Q_OBJECT

 private:
  TempDir settingsDir_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ApplicationWindows> windows_;

  TF1& categories() { return *program_->windows.F1; }
  TForm1& element() { return *program_->windows.Form1; }

  // The pictures of the current chip's picture tabs that are the placeholder.
  QStringList placeholderTabs(const QImage& placeholder) {
    QStringList missing;
    // Picture pages only; a tab is checked when its data holds one of these pages.
    const std::vector<std::pair<ElementPage, PictureBox*>> pages = {
        {ElementPage::tnFunc, element().Image4},
        {ElementPage::tnScheme, element().Image3},
        {ElementPage::tnGabarits, element().Image1}};
    for (int tab = 0; tab < element().TCT->count(); ++tab) {
      const int page = element().TCT->tabData(tab).toInt();
      for (const auto& [picturePage, image] : pages) {
        if (page != picturePage) continue;
        // Clicking the tab as a user does makes the window load that page's picture into
        // CurrentPicture.
        QTest::mouseClick(element().TCT, Qt::LeftButton, {}, element().TCT->tabRect(tab).center());
        if (element().CurrentPicture == placeholder) missing << element().TCT->tabText(tab);
      }
    }
    // Back to the table page before the next row is focused.
    element().SetElementPage(ElementPage::tnTable);
    return missing;
  }

 private Q_SLOTS:
  void initTestCase() {
    const QFileInfo data(QStringLiteral(CHIPDEX_DEMO_DATA));
    QVERIFY2(data.exists(), "the demo catalogue is built with the program");
    program_ = std::make_unique<Program>(data.absolutePath() + QLatin1Char('/'),
                                         Settings(settingsDir_.file(QStringLiteral("microchips.ini"))));
    windows_ = std::make_unique<ApplicationWindows>(*program_);
    categories().showMaximized();
    QVERIFY(QTest::qWaitForWindowActive(&categories()));
    // Waits until the program's own form tracking sees the category window active, not only the
    // window system.
    QVERIFY(QTest::qWaitFor([&] { return program_->forms.ActiveForm() == &categories(); }, 5000));
  }

  void cleanupTestCase() {
    windows_.reset();
    program_.reset();
  }

  void everyCategoryOpensWithItsChipsAndTheirPictures() {
    // Shown as the picture pages show every picture: reduced to 16 colours.
    QImage placeholder = CatalogueFilesOf(program_->store).picture("pd.bmp");
    // CurrentPicture equals this only when both went through the same reduction.
    ReduceColors(placeholder);
    int chips = 0;
    // Each category is chosen by checking its radio button, looked up by id in the button group.
    for (int category = 0; category < 17; ++category) {
      QRadioButton* button = qobject_cast<QRadioButton*>(categories().Categories->button(category));
      QVERIFY(button);
      button->setChecked(true);
      QStringList missing;
      // Clicking Button1 opens the element window; the checks run while it is shown.
      InElementWindow(
          *program_, [&] { QTest::mouseClick(categories().Button1, Qt::LeftButton); },
          [&] {
            const StringGrid& table = program_->element.Stb;
            QCOMPARE(program_->element.CurrentCategory, category);
            QVERIFY2(table.rowCount() > 10, qPrintable(button->text()));
            // Row 0 is the heading, so chips start at row 1.
            for (int row = 1; row < table.rowCount(); ++row) {
              element().Stb->FocusCell(1, row);
              // Focusing a row makes the caption start with the chip's name and the separator.
              QVERIFY(element().windowTitle().startsWith(fromCp1251(table.cell(0, row)) + QStringLiteral(" -  ")));
              for (const QString& tab : placeholderTabs(placeholder))
                missing << fromCp1251(table.cell(0, row)) + QStringLiteral(": ") + tab;
              ++chips;
            }
          });
      // Missing pictures are gathered per category, so one failure names every chip and tab.
      QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
    // At least 250 chips overall, so a catalogue loading only a few rows fails.
    QVERIFY(chips >= 250);
  }
};

}  // namespace chipdex::test

QTEST_MAIN(chipdex::test::DemoCatalogueTest)
#include "demo_catalogue_test.moc"
