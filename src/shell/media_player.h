#pragma once
// A media player showing its video in a widget. It lives in a module of its
// own (the multimedia libraries come with it), loaded when a player is first
// made; the program reaches it only through this interface.

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace chipdex {

// What the player tells its owner. Any of them may be left empty.
struct MediaEvents {
  // The video reached its end.
  std::function<void()> ended;
  // The video could not be played; the player has stopped.
  std::function<void()> failed;
  // A frame of the given size is shown.
  std::function<void(QSize)> frameShown;
};

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // The video output, a child of the widget the player was made for; the
  // owner places it. Deleted with the player.
  virtual QWidget& VideoWidget() = 0;
  // Closes the file open, if any.
  virtual void Close() = 0;
  // Opens the file and plays it.
  virtual void Play(const QString& fileName) = 0;
  // Plays the open file again from its start.
  virtual void Restart() = 0;
  virtual void Stop() = 0;
};

// A player whose video output and player objects are children of
// `videoParent`. Throws Error with a message for the user when the media
// module can't be loaded.
std::unique_ptr<MediaPlayer> CreateMediaPlayer(QWidget& videoParent, MediaEvents events);

}  // namespace chipdex

// The media module's one entry point; the caller owns the player.
extern "C" chipdex::MediaPlayer* chipdex_create_media_player(QWidget& videoParent, const chipdex::MediaEvents& events);
