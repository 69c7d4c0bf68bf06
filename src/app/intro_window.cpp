// TFirstAvi: the intro window; its media player comes with the first video.
#include "app/intro_window.h"

#include <QMediaPlayer>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace chipdex {

TFirstAvi::TFirstAvi() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setWindowState(Qt::WindowMaximized);
}

QMediaPlayer& TFirstAvi::MediaPlayer() {
  if (!MediaPlayer1) {
    Video = new QVideoWidget(this);
    layout()->addWidget(Video);
    Video->hide();
    MediaPlayer1 = new QMediaPlayer(this);
    MediaPlayer1->setVideoOutput(Video);
  }
  return *MediaPlayer1;
}

}  // namespace chipdex
