// The media module: Qt Multimedia's player and video widget behind MediaPlayer.
#include "shell/media_player.h"

#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace chipdex {

namespace {

class QtMediaPlayer final : public MediaPlayer {
 public:
  QtMediaPlayer(QWidget& videoParent, const MediaEvents& events)
      : events_(events), video_(new QVideoWidget(&videoParent)), player_(new QMediaPlayer(&videoParent)) {
    video_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    player_->setVideoOutput(video_);
    // The player is the context of every connection: none outlives it.
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_, [this](QMediaPlayer::MediaStatus status) {
      if (status == QMediaPlayer::EndOfMedia && events_.ended) events_.ended();
    });
    QObject::connect(player_, &QMediaPlayer::errorOccurred, player_, [this] {
      if (events_.failed) events_.failed();
    });
    // The size is read from the frames: the sink must not be asked while it
    // reports a change of its own.
    QObject::connect(video_->videoSink(), &QVideoSink::videoFrameChanged, player_, [this](const QVideoFrame& frame) {
      if (frame.isValid() && events_.frameShown) events_.frameShown(frame.size());
    });
  }

  // The parent may have deleted either already.
  ~QtMediaPlayer() override {
    delete player_.data();
    delete video_.data();
  }

  QWidget& VideoWidget() override { return *video_; }

  void Close() override { player_->setSource(QUrl()); }

  void Play(const QString& fileName) override {
    player_->setSource(QUrl::fromLocalFile(fileName));
    player_->play();
  }

  void Restart() override {
    player_->setPosition(0);
    player_->play();
  }

  void Stop() override { player_->stop(); }

 private:
  const MediaEvents events_;
  QPointer<QVideoWidget> video_;
  QPointer<QMediaPlayer> player_;
};

}  // namespace

}  // namespace chipdex

extern "C" Q_DECL_EXPORT chipdex::MediaPlayer* chipdex_create_media_player(QWidget& videoParent,
                                                                           const chipdex::MediaEvents& events) {
  return new chipdex::QtMediaPlayer(videoParent, events);
}
