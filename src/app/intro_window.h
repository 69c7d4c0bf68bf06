#pragma once
// TFirstAvi: the intro window, a borderless black window over the whole screen
// for a video. The start-up creates it; nothing shows it yet.

#include <QWidget>

#include <memory>

namespace chipdex {

class MediaPlayer;

class TFirstAvi : public QWidget {
  Q_OBJECT
 public:
  TFirstAvi();
  ~TFirstAvi() override;

  // The media player with its hidden video output, created when a video is
  // first played: a media player costs start-up time, loads the media module
  // and opens the sound server, and the intro is rarely shown. Throws Error
  // when the media module can't be loaded.
  chipdex::MediaPlayer& MediaPlayer();

 private:
  std::unique_ptr<chipdex::MediaPlayer> MediaPlayer1;
};

}  // namespace chipdex
