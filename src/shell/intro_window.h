#pragma once
// TFirstAvi: the intro window, a borderless black window over the whole screen
// with a hidden media player. The start-up creates it; nothing shows it yet.

#include <QWidget>

class QMediaPlayer;
class QVideoWidget;

namespace chipdex {

class TFirstAvi : public QWidget {
  Q_OBJECT
 public:
  TFirstAvi();

  QMediaPlayer* MediaPlayer1;
  QVideoWidget* Video;
};

}  // namespace chipdex
