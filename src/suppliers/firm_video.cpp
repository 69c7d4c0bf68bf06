// FirmVideo: the media player of the buy page's picture area.
#include "suppliers/firm_video.h"

#include "core/error.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVBoxLayout>
#include <QVideoSink>
#include <QVideoWidget>

namespace chipdex {

FirmVideo::FirmVideo(QWidget& panel) : QObject(&panel), panel_(panel) {}

FirmVideo::~FirmVideo() = default;

void FirmVideo::createPlayer() {
  video_ = new QVideoWidget(&panel_);
  video_->setAspectRatioMode(Qt::IgnoreAspectRatio);
  auto* layout = new QVBoxLayout(&panel_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(video_);
  player_ = new QMediaPlayer(this);
  player_->setVideoOutput(video_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) { MP1Notify(status); });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString&) {
    const bool reported = playing_;
    Stop();
    if (reported) Q_EMIT failed(failureMessage());
  });
  // The size is read from the frames: the sink must not be asked while it
  // reports a change of its own.
  connect(video_->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    const QSize size = frame.size();
    if (size.isEmpty() || size == videoSize_) return;
    videoSize_ = size;
    Q_EMIT sizeKnown(size);
  });
}

void FirmVideo::Play(const QString& fileName) {
  Stop();
  fileName_ = fileName;
  if (!QFileInfo(fileName).isFile()) {
    Q_EMIT failed(failureMessage());
    return;
  }
  if (!player_) createPlayer();
  player_->setSource(QUrl());
  videoSize_ = QSize();
  playing_ = true;
  player_->setSource(QUrl::fromLocalFile(fileName));
  player_->play();
}

QString FirmVideo::failureMessage() const {
  // The player's own messages are English and name no file.
  const std::string name = QDir::toNativeSeparators(fileName_).toStdString();
  if (!QFileInfo(fileName_).isFile()) return QString::fromStdString(formatMessage("Файл %s не существует", name));
  return QString::fromStdString(formatMessage("Видеофайл %s не удаётся воспроизвести", name));
}

void FirmVideo::Stop() {
  playing_ = false;
  if (player_) player_->stop();
}

void FirmVideo::MP1Notify(int status) {
  if (status == QMediaPlayer::EndOfMedia && playing_) {
    player_->setPosition(0);
    player_->play();
    Q_EMIT restarted();
  }
}

}  // namespace chipdex
