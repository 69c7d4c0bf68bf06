#pragma once
// The firm video of the buy page: a media player showing its video in a panel,
// created when the first video is played, that starts the video again at its
// end until it is stopped.

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace chipdex {

class MediaPlayer;

class FirmVideo : public QObject {
  Q_OBJECT
 public:
  // The video shows over the whole of the panel.
  explicit FirmVideo(QWidget& panel);
  ~FirmVideo() override;

  // Closes the video playing, opens the file (a plain file on disk) and plays
  // it, looping. Its own size is reported by sizeKnown once decoding shows it.
  // A file that isn't there fails at once ("Файл %s не существует"), and so
  // does every video when the media module can't be loaded.
  void Play(const QString& fileName);
  // Stops playing; the player stays open.
  void Stop();
  bool Playing() const { return playing_; }

 Q_SIGNALS:
  // The video's own display size.
  void sizeKnown(QSize size);
  // The video reached its end and began again.
  void restarted();
  // The file could not be played: the message for the user, naming the file.
  void failed(const QString& message);

 private:
  void createPlayer();
  // The player's notification at the end of a video: one that is playing
  // plays again (a video that can't be played stops through the player's error).
  void MP1Notify();
  void playFailed();
  void frameShown(QSize size);
  // Why the file last asked for can't be played.
  QString failureMessage() const;

  QWidget& panel_;
  std::unique_ptr<MediaPlayer> player_;  // made when the first video is played
  bool playing_ = false;
  QSize videoSize_;  // the size last reported
  QString fileName_;  // the file last asked for
};

}  // namespace chipdex
