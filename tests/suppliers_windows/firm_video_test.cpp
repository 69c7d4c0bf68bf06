// The firm video of the buy page played through its player on the demo's
// video file: frames are really decoded, and the video starts again at its end.
#include "suppliers/firm_video.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMediaPlayer>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>

namespace chipdex {

using namespace Qt::StringLiterals;

class FirmVideoTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void noPlayerUntilAVideoIsPlayed() {
    QWidget panel;
    FirmVideo video(panel);
    QVERIFY(!panel.findChild<QMediaPlayer*>());
    QVERIFY(!video.Playing());
  }

  void demoVideoDecodesFramesAndLoops() {
    QVERIFY2(QFile::exists(QStringLiteral(CHIPDEX_DEMO_VIDEO)), CHIPDEX_DEMO_VIDEO);
    QWidget panel;
    panel.resize(320, 176);
    panel.show();
    FirmVideo video(panel);
    QSize size;
    int restarts = 0;
    QString failure;
    connect(&video, &FirmVideo::sizeKnown, this, [&](QSize known) { size = known; });
    connect(&video, &FirmVideo::restarted, this, [&] { ++restarts; });
    connect(&video, &FirmVideo::failed, this, [&](const QString& message) { failure = message; });

    video.Play(QStringLiteral(CHIPDEX_DEMO_VIDEO));
    // The player and its video output come from the media module.
    auto* player = panel.findChild<QMediaPlayer*>();
    QVERIFY(player);
    auto* output = panel.findChild<QVideoWidget*>();
    QVERIFY(output);
    QCOMPARE(player->videoOutput(), output);
    int frames = 0;
    int framesAfterRestart = 0;
    connect(output->videoSink(), &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame& frame) {
      if (!frame.isValid()) return;
      ++frames;
      if (restarts > 0) ++framesAfterRestart;
    });
    // The demo video lasts a few seconds: wait for its end and a few frames of
    // the next round.
    QVERIFY2(QTest::qWaitFor([&] { return framesAfterRestart >= 3 || !failure.isEmpty(); }, 30000),
             qPrintable(QStringLiteral("frames %1, restarts %2").arg(frames).arg(restarts)));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(size, QSize(320, 176));
    QVERIFY(frames > 10);
    QVERIFY(video.Playing());

    video.Stop();
    QVERIFY(!video.Playing());
    QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
  }

  void fileThatCantBePlayedFailsNamingIt_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << u"Файл %1 не существует"_s;
    QTest::newRow("not a video") << QByteArray("RIFF") << u"Видеофайл %1 не удаётся воспроизвести"_s;
  }

  void fileThatCantBePlayedFailsNamingIt() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"firm.avi"_s);
    if (!content.isEmpty()) {
      QFile file(fileName);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QCOMPARE(file.write(content), content.size());
    }
    QWidget panel;
    FirmVideo video(panel);
    QStringList failures;
    bool sized = false;
    connect(&video, &FirmVideo::failed, this, [&](const QString& text) { failures << text; });
    connect(&video, &FirmVideo::sizeKnown, this, [&] { sized = true; });
    video.Play(fileName);
    QTRY_VERIFY_WITH_TIMEOUT(!failures.isEmpty(), 10000);
    QCOMPARE(failures, QStringList{message.arg(QDir::toNativeSeparators(fileName))});
    QVERIFY(!video.Playing());
    QVERIFY(!sized);
  }
};

}  // namespace chipdex

QTEST_MAIN(chipdex::FirmVideoTest)
#include "firm_video_test.moc"
