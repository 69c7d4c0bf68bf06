// Printing end to end: the program on the bundled demo catalogue prints a
// one-chip printout, a group printout and a firm's text on a real print
// service (a private cupsd with a queue that writes PDF files), and the files
// that come out are checked: their page count against the preview of the same
// printout on the printer's page, and the chip names in the text of the
// documents the program sent. Skips with
// a plain message where the service can't be started (not root, no cups).
#include "print_service.h"
#include "window_test_support.h"

#include "app/category_window.h"
#include "core/error.h"
#include "element/element_window.h"
#include "print/preview_window.h"
#include "print/print_window.h"
#include "print/printer_panel.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace chipdex::test {

namespace {

QString tool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(20000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& file) {
  const QString info = tool(QStringLiteral("pdfinfo"), {file});
  for (const QString& line : info.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

QString pdfText(const QString& file) { return tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}); }

}  // namespace

class PrintCupsTest : public QObject {
  Q_OBJECT

 public:
  explicit PrintCupsTest(PrintService& service) : service_(service) {}

 private:
  PrintService& service_;
  TempDir settingsDir_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ApplicationWindows> windows_;
  QDateTime started_ = QDateTime::currentDateTime().addSecs(-1);
  QStringList taken_;

  TForm1& element() { return *program_->windows.Form1; }
  TFormc& print() { return *program_->windows.Formc; }

  // The PDF file the next job leaves (the service numbers its jobs afresh,
  // so a file is new by its time); empty after a minute without one.
  QString nextOutput() {
    QString found;
    static_cast<void>(QTest::qWaitFor(
        [&] {
          const QFileInfoList files =
              QDir(PrintService::outputFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
          for (const QFileInfo& file : files)
            if (file.lastModified() >= started_ && !taken_.contains(file.absoluteFilePath()))
              found = file.absoluteFilePath();
          return !found.isEmpty() && service_.waitUntilIdle(100);
        },
        60000));
    if (!found.isEmpty()) taken_ << found;
    return found;
  }

  // Previews the printout of the chips on the printer's page, prints it and
  // returns the page count of the preview.
  int previewAndPrint(const QStringList& chips, bool group) {
    (group ? print().RadioButton1 : print().RadioButton2)->setChecked(true);
    group ? print().RadioButton1Click() : print().RadioButton2Click();
    print().SrcList->clearSelection();
    for (int i = 0; i < print().SrcList->count(); ++i)
      print().SrcList->item(i)->setSelected(chips.contains(print().SrcList->item(i)->text()));
    print().IncludeBtnClick();
    QTest::mouseClick(print().Button1, Qt::LeftButton);
    const int pages = program_->printing.PrintPageList ? program_->printing.PrintPageList->PageCount() : 0;
    QTest::mouseClick(print().Button2, Qt::LeftButton);
    // Back to an empty list to print.
    for (int i = 0; i < print().DstList->count(); ++i) print().DstList->item(i)->setSelected(true);
    print().ExcludeBtnClick();
    return pages;
  }

  void inPrintWindow(const std::function<void()>& inspect) {
    InElementWindow(*program_, [&] { QTest::mouseClick(program_->windows.F1->Button1, Qt::LeftButton); }, [&] {
      element().N5->trigger();
      QVERIFY(QTest::qWaitFor([&] { return program_->forms.ActiveForm() == &print(); }, 5000));
      inspect();
      print().Button3Click();
    });
  }

 private Q_SLOTS:
  void initTestCase() {
    if (!service_.unavailable().isEmpty())
      QSKIP(qPrintable(QStringLiteral("No print service for this test: ") + service_.unavailable()));
    const QFileInfo data(QStringLiteral(CHIPDEX_DEMO_DATA));
    QVERIFY2(data.exists(), "the demo catalogue is built with the program");
    program_ = std::make_unique<Program>(data.absolutePath() + QLatin1Char('/'),
                                         Settings(settingsDir_.file(QStringLiteral("microchips.ini"))));
    windows_ = std::make_unique<ApplicationWindows>(*program_);
    program_->windows.F1->showMaximized();
    QVERIFY(QTest::qWaitFor([&] { return program_->forms.ActiveForm() == &*program_->windows.F1; }, 5000));
  }

  void cleanupTestCase() {
    windows_.reset();
    program_.reset();
  }

  void printoutsComeOutOfThePrinter() {
    QString oneChip;
    QString group;
    QString oneChipSent;
    QString groupSent;
    int oneChipPages = 0;
    int groupPages = 0;
    const QStringList chips{QStringLiteral("TDA3505"), QStringLiteral("TDA3510"), QStringLiteral("TDA3562A")};
    inPrintWindow([&] {
      QCOMPARE(print().Panel2->Label1->text(), QStringLiteral("PDF"));
      QVERIFY(program_->printing.PrinterAvailable);
      oneChipPages = previewAndPrint({chips[0]}, false);
      oneChip = nextOutput();
      oneChipSent = pdfText(service_.lastJobDocument());
      groupPages = previewAndPrint(chips, true);
      group = nextOutput();
      groupSent = pdfText(service_.lastJobDocument());
    });
    QVERIFY2(!oneChip.isEmpty(), "the one-chip printout came out");
    QVERIFY2(!group.isEmpty(), "the group printout came out");
    qInfo("one chip: %s, %d pages; group: %s, %d pages", qPrintable(oneChip), pdfPages(oneChip), qPrintable(group),
          pdfPages(group));
    QVERIFY(oneChipPages >= 1);
    QCOMPARE(pdfPages(oneChip), oneChipPages);
    QCOMPARE(pdfPages(group), groupPages);
    QVERIFY2(oneChipSent.contains(chips[0] + QStringLiteral(" - ")), qPrintable(oneChipSent.left(300)));
    QVERIFY(oneChipSent.contains(QStringLiteral("Микросхемы для канала цветности телевизоров")));
    for (const QString& chip : chips) QVERIFY2(groupSent.contains(chip), qPrintable(chip));
    QFile::remove(oneChip);
    QFile::remove(group);
  }

  // A group printout too wide for the page is refused before the printer
  // is opened: the queue is given no job at all.
  void aRefusedGroupSendsNothing() {
    service_.waitUntilIdle(10000);
    const int jobs = service_.jobCount();
    MessageBoxCatcher boxes;
    inPrintWindow([&] {
      print().RadioButton1->click();
      print().SrcList->selectAll();
      QTest::mouseClick(print().IncludeBtn, Qt::LeftButton);
      QVERIFY(print().DstList->count() > 8);
      QTest::mouseClick(print().Button2, Qt::LeftButton);
      QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Выбрано слишком много элементов")});
      print().DstList->selectAll();
      print().ExcludeBtnClick();
    });
    QVERIFY(service_.waitUntilIdle(10000));
    QCOMPARE(service_.jobCount(), jobs);
  }

  // A queue that refuses jobs: the user is told so in the service's words,
  // and nothing is printed, neither a printout nor a firm's text.
  void aRejectingQueueIsReported() {
    QVERIFY(service_.refuseJobs(QStringLiteral("очередь закрыта")));
    const auto accept = qScopeGuard([&] { service_.acceptJobs(); });
    const int jobs = service_.jobCount();
    MessageBoxCatcher boxes;
    inPrintWindow([&] {
      previewAndPrint({QStringLiteral("TDA3505")}, false);
      QTRY_COMPARE(boxes.texts.size(), 1);
    });
    QString firmTextRefusal;
    try {
      print().PrintFirmText(QStringLiteral("Elcom: TDA3505 in stock"));
    } catch (const Error& error) {
      firmTextRefusal = QString::fromUtf8(error.what());
    }
    for (const QString& shown : {boxes.texts.value(0), firmTextRefusal})
      QVERIFY_ERROR_TEXT(shown, "Принтер %s не принимает заданий: очередь закрыта", QStringLiteral("PDF"));
    QCOMPARE(service_.jobCount(), jobs);
  }

  void aFirmsTextIsOneDocument() {
    print().PrintFirmText(QStringLiteral("Elcom: TDA3505 in stock\nTDA3510"));
    const QString text = nextOutput();
    QVERIFY2(!text.isEmpty(), "the firm's text came out");
    QCOMPARE(pdfPages(text), 1);
    QVERIFY(pdfText(service_.lastJobDocument()).contains(QStringLiteral("TDA3510")));
    QFile::remove(text);
  }
};

}  // namespace chipdex::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  chipdex::test::PrintService service;
  // The program prints on this service alone.
  if (service.unavailable().isEmpty()) qputenv("CUPS_SERVER", service.socket().toLocal8Bit());
  chipdex::test::PrintCupsTest test(service);
  return QTest::qExec(&test, argc, argv);
}

#include "print_cups_test.moc"
