// The program's windows where the media and printing modules are missing (this
// test runs from a folder without them): a video and the printer fail with a
// message naming the module, and the windows go on.
#include "window_test_support.h"

#include "app/intro_window.h"
#include "core/error.h"
#include "print/print_job.h"
#include "print/printer_panel.h"
#include "suppliers/firm_video.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace chipdex::test {

namespace {

QString modulePath(const char* fileName) {
  return QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(fileName)));
}

}  // namespace

class MissingModulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(!QFile::exists(modulePath(CHIPDEX_MEDIA_MODULE)));
    QVERIFY(!QFile::exists(modulePath(CHIPDEX_PRINTING_MODULE)));
  }

  void everyVideoFailsNamingTheMediaModule() {
    const QString message = QStringLiteral("Видео не воспроизводится: не удаётся загрузить модуль ") +
                            modulePath(CHIPDEX_MEDIA_MODULE);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("firm.avi"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("RIFF"), 4);
    file.close();
    QWidget panel;
    FirmVideo video(panel);
    QStringList failures;
    connect(&video, &FirmVideo::failed, this, [&](const QString& text) { failures << text; });
    video.Play(fileName);
    video.Play(fileName);
    QCOMPARE(failures, QStringList({message, message}));
    QVERIFY(!video.Playing());

    TFirstAvi intro;
    try {
      intro.MediaPlayer();
      QFAIL("the intro's player was made without the media module");
    } catch (const Error& error) {
      QCOMPARE(QString::fromUtf8(error.what()), message);
    }
  }

  // The print window's activation says once why there is no printer; its
  // printer set-up says so whenever it is asked for.
  void withoutThePrintingModuleThereIsNoPrinter() {
    const QString message = QStringLiteral("Печать недоступна: не удаётся загрузить модуль ") +
                            modulePath(CHIPDEX_PRINTING_MODULE);
    PrintState printing;
    QWidget window;
    PrinterPanel panel(printing, window);
    MessageBoxCatcher boxes;
    panel.ShowPrinter();
    panel.ShowPrinter();
    QCOMPARE(boxes.texts, QStringList{message});
    QCOMPARE(panel.Label1->text(), QStringLiteral("Принтер не назначен"));
    QVERIFY(!printing.PrinterAvailable);
    QCOMPARE(panel.PagePictureSize(), DefaultPageSize());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(panel.Button5, Qt::LeftButton);
    QTRY_COMPARE(boxes.texts, QStringList({message, message}));
  }
};

}  // namespace chipdex::test

QTEST_MAIN(chipdex::test::MissingModulesTest)
#include "missing_modules_test.moc"
