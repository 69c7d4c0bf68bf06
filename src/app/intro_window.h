#pragma once
// TFirstAvi: the intro window, a borderless black window over the whole screen
// for a video. The start-up creates it; nothing shows it yet.

#include <QWidget>

class QMediaPlayer;
class QVideoWidget;

namespace chipdex {

class TFirstAvi : public QWidget {
  Q_OBJECT
 public:
  TFirstAvi();

  // The media player with its hidden video output, created when a video is
  // first played: a media player costs start-up time and opens the sound
  // server, and the intro is rarely shown.
  QMediaPlayer& MediaPlayer();

 private:
  QMediaPlayer* MediaPlayer1 = nullptr;
  QVideoWidget* Video = nullptr;
};

}  // namespace chipdex
