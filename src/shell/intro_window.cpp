// TFirstAvi: the intro window with its media player.
#include "shell/intro_window.h"

#include <QMediaPlayer>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace chipdex {

// A maximized borderless window: its black, auto-filled background covers the screen while the
// video widget stays hidden, already bound as the player's output.
TFirstAvi::TFirstAvi()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      MediaPlayer1(new QMediaPlayer(this)),
      Video(new QVideoWidget(this)) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Video);
  Video->hide();
  MediaPlayer1->setVideoOutput(Video);
  setWindowState(Qt::WindowMaximized);
}

}  // namespace chipdex
