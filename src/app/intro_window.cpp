// TFirstAvi: the intro window; its media player comes with the first video.
#include "app/intro_window.h"

#include "shell/media_player.h"

#include <QLayout>
#include <QVBoxLayout>

namespace chipdex {

TFirstAvi::TFirstAvi() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  // No margins, so the video added later fills the whole black window.
  layout->setContentsMargins(0, 0, 0, 0);
  setWindowState(Qt::WindowMaximized);
}

TFirstAvi::~TFirstAvi() = default;

chipdex::MediaPlayer& TFirstAvi::MediaPlayer() {
  // Made only on the first call; each later call returns the same player, already in the layout.
  if (!MediaPlayer1) {
    MediaPlayer1 = CreateMediaPlayer(*this, {});
    QWidget& video = MediaPlayer1->VideoWidget();
    layout()->addWidget(&video);
    // The video output joins the layout hidden; nothing here shows it.
    video.hide();
  }
  return *MediaPlayer1;
}

}  // namespace chipdex
