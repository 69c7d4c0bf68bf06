// FirmVideo: the media player of the buy page's picture area.
#include "suppliers/firm_video.h"

#include "core/error.h"
#include "shell/media_player.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>

namespace chipdex {

FirmVideo::FirmVideo(QWidget& panel) : QObject(&panel), panel_(panel) {}

FirmVideo::~FirmVideo() {
  // The player goes first, while what its last notifications reach is whole.
  playing_ = false;
  player_.reset();
}

void FirmVideo::createPlayer() {
  // The player is built here on the first Play, with its three notifications routed to this
  // object's handlers.
  player_ = CreateMediaPlayer(panel_, {.ended = [this] { MP1Notify(); },
                                       .failed = [this] { playFailed(); },
                                       .frameShown = [this](QSize size) { frameShown(size); }});
  // This step is reached only when the player was made; if creation throws, no layout is set and
  // the next Play tries again.
  auto* layout = new QVBoxLayout(&panel_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&player_->VideoWidget());
}

void FirmVideo::Play(const QString& fileName) {
  // Stop clears playing_ first, so the previous video is halted even when the file check below
  // returns early.
  Stop();
  fileName_ = fileName;
  // A missing file is reported without making a player; failureMessage checks the file again and
  // so picks the "does not exist" text.
  if (!QFileInfo(fileName).isFile()) {
    Q_EMIT failed(failureMessage());
    return;
  }
  if (!player_) {
    try {
      createPlayer();
    } catch (const Error& error) {
      Q_EMIT failed(QString::fromStdString(error.what()));
      return;
    }
  }
  player_->Close();
  // Clearing the size makes the new video's first frame size reported even when it equals the
  // previous video's.
  videoSize_ = QSize();
  playing_ = true;
  player_->Play(fileName);
}

QString FirmVideo::failureMessage() const {
  // The player's own messages are English and name no file.
  const std::string name = QDir::toNativeSeparators(fileName_).toStdString();
  if (!QFileInfo(fileName_).isFile()) return QString::fromStdString(formatMessage("Файл %s не существует", name));
  return QString::fromStdString(formatMessage("Видеофайл %s не удаётся воспроизвести", name));
}

void FirmVideo::Stop() {
  playing_ = false;
  if (player_) player_->Stop();
}

void FirmVideo::MP1Notify() {
  // After Stop or a failure an end notification restarts nothing.
  if (!playing_) return;
  player_->Restart();
  Q_EMIT restarted();
}

void FirmVideo::playFailed() {
  // playing_ is read before Stop clears it, so a repeated failure notification, or one after Stop,
  // emits nothing.
  const bool reported = playing_;
  Stop();
  if (reported) Q_EMIT failed(failureMessage());
}

void FirmVideo::frameShown(QSize size) {
  // Empty sizes and repeats are dropped, so sizeKnown fires once for each new size.
  if (size.isEmpty() || size == videoSize_) return;
  videoSize_ = size;
  Q_EMIT sizeKnown(size);
}

}  // namespace chipdex
