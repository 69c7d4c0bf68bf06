#pragma once
// The open catalogue data of the running program: the settings, the main
// container "data.dat" from the data directory and the overlay "update.dat"
// from the private directory. Owned by the program, handed to the windows.

#include "store/container.h"
#include "store/settings.h"

#include <memory>
#include <string>

namespace chipdex {

class DataStore {
 public:
  // dataDir: the program's own directory with a trailing "/".
  DataStore(QString dataDir, Settings settings);
  ~DataStore();

  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  // The start-up opening: loads the settings, opens "data.dat" with its fixed
  // key, then the overlay (OpenOverlay). Errors go to the caller; a failed
  // "data.dat" leaves no main container.
  void Open();
  // Frees the overlay in use, then opens private directory + "update.dat"
  // (plain key) and lays it over the main container when it exists; otherwise
  // resets the update state. A damaged overlay fails and leaves none.
  void OpenOverlay();
  // Detaches and frees the overlay (before an update replaces its file).
  void CloseOverlay();
  // Frees both containers and saves the settings (the end of the program).
  void Close();

  // The main container; when "data.dat" isn't open, the error that kept it
  // closed (or "Cannot open file" for it) is raised again.
  TCommonStream& Container();
  bool IsOpen() const { return main_ != nullptr; }
  TCommonStream* OverlayContainer() const { return overlay_.get(); }
  // Changes each time a container is opened or closed: what was read from
  // the old ones may differ from what the open ones hold.
  unsigned Generation() const { return generation_; }

  const QString DataDir;
  Settings settings;

 private:
  QString mainFileName() const;

  std::unique_ptr<TCommonStream> main_;
  std::unique_ptr<TCommonStream> overlay_;
  std::string openError_;
  unsigned generation_ = 0;
};

}  // namespace chipdex
