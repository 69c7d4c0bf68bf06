/*
 * Holds the main container and an optional overlay container laid over it, opened in a fixed
 * order: settings, removal of leftovers, the main container, then the overlay. Each open or close
 * bumps generation_, and a failed main open keeps its message in openError_ so that Container()
 * can raise it again later.
 */
#include "store/data_store.h"

#include "core/error.h"

#include <QFile>

namespace chipdex {

DataStore::DataStore(QString dataDir, Settings userSettings)
    : DataDir(std::move(dataDir)), settings(std::move(userSettings)) {}

DataStore::~DataStore() {
  // overlay_ is destroyed before main_ (reverse declaration order), so the link is cut first;
  // otherwise main_ would point at a freed overlay while it is torn down.
  if (main_) main_->Overlay = nullptr;
}

QString DataStore::mainFileName() const { return DataDir + QStringLiteral("data.dat"); }

void DataStore::Open() {
  ++generation_;
  LoadSettings(settings);
  // What an update stopped half-way (the machine turned off) left behind.
  RemoveOwnLeftovers(settings.TempDir);
  CloseOverlay();
  // Reset before the open, so a throw from OpenContainer leaves no main container behind.
  main_.reset();
  openError_.clear();
  try {
    main_ = TCommonStream::OpenContainer(mainFileName(), dataDatKey());
  } catch (const Error& error) {
    openError_ = error.what();
    throw;
  }
  main_->FromContainer = true;
  main_->DataDir = DataDir;
  OpenOverlay();
}

void DataStore::OpenOverlay() {
  CloseOverlay();
  ++generation_;
  const QString overlayFile = settings.PrivateDir + QStringLiteral("update.dat");
  if (settings.PrivateDir.isEmpty() || !QFile::exists(overlayFile)) {
    ResetUpdateState(settings);
    return;
  }
  overlay_ = TCommonStream::OpenContainer(overlayFile, {});
  overlay_->FromContainer = true;
  overlay_->DataDir = DataDir;
  if (main_) main_->Overlay = overlay_.get();
}

void DataStore::CloseOverlay() {
  ++generation_;
  if (main_) main_->Overlay = nullptr;
  overlay_.reset();
}

void DataStore::Close() {
  CloseOverlay();
  main_.reset();
  SaveSettings(settings);
}

TCommonStream& DataStore::Container() {
  if (!main_) {
    if (!openError_.empty()) throw Error(openError_);
    throw EStreamError(formatMessage("Cannot open file %s", mainFileName().toStdString()));
  }
  return *main_;
}

}  // namespace chipdex
