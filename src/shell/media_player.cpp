// Making a media player: the media module is loaded on first use.
#include "shell/media_player.h"

#include "shell/module_loader.h"

namespace chipdex {

std::unique_ptr<MediaPlayer> CreateMediaPlayer(QWidget& videoParent, MediaEvents events) {
  const auto create = reinterpret_cast<decltype(&chipdex_create_media_player)>(ProgramModuleFunction(
      QStringLiteral(CHIPDEX_MEDIA_MODULE), "chipdex_create_media_player",
      "Видео не воспроизводится: не удаётся загрузить модуль %s"));
  return std::unique_ptr<MediaPlayer>(create(videoParent, events));
}

}  // namespace chipdex
