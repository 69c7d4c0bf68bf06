#pragma once
// The firm video of the buy page: a media player showing its video in a panel,
// created when the first video is played, that starts the video again at its
// end until it is stopped.

#include <QObject>
#include <QSize>
#include <QString>

class QMediaPlayer;
class QVideoWidget;
class QWidget;

namespace chipdex {

class FirmVideo : public QObject {
  Q_OBJECT
 public:
  // The video shows over the whole of the panel.
  explicit FirmVideo(QWidget& panel);
  ~FirmVideo() override;

  // Closes the video playing, opens the file (a plain file on disk) and plays
  // it, looping. Its own size is reported by sizeKnown once decoding shows it.
  // A file that isn't there fails at once ("Файл %s не существует").
  void Play(const QString& fileName);
  // Stops playing; the player stays open.
  void Stop();
  bool Playing() const { return playing_; }

  // Null until the first video is played.
  QMediaPlayer* player() const { return player_; }
  QVideoWidget* videoWidget() const { return video_; }

 Q_SIGNALS:
  // The video's own display size.
  void sizeKnown(QSize size);
  // The video reached its end and began again.
  void restarted();
  // The file could not be played: the message for the user, naming the file.
  void failed(const QString& message);

 private:
  void createPlayer();
  // The player's notification: at the end of a video that is playing, play it
  // again (a video that can't be played stops through the player's error).
  void MP1Notify(int status);
  // Why the file last asked for can't be played.
  QString failureMessage() const;

  QWidget& panel_;
  QMediaPlayer* player_ = nullptr;
  QVideoWidget* video_ = nullptr;
  bool playing_ = false;
  QSize videoSize_;  // the size last reported
  QString fileName_;  // the file last asked for
};

}  // namespace chipdex
