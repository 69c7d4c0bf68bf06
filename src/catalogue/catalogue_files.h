#pragma once
// Where catalogue files come from: the open main container (with its overlay)
// and the data directory whose file names the container looks members up by.

#include "store/container.h"
#include "store/data_store.h"

#include <QImage>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

struct CatalogueFiles {
  TCommonStream& container;
  QString dataDir;  // ends in "/"

  // The data directory followed by the file name (code page 1251).
  QString path(std::string_view name) const;
  // LoadStrings of the named member.
  std::vector<std::string> lines(std::string_view name) const;
  // LoadPicture of the named member (the container's placeholder when it fails).
  QImage picture(std::string_view name) const;
  // The member is in the overlay or in the main container.
  bool has(std::string_view name) const;
};

// The store's open main container and data directory; the container's open
// error again when "data.dat" could not be opened.
inline CatalogueFiles CatalogueFilesOf(DataStore& store) { return {store.Container(), store.DataDir}; }

}  // namespace chipdex
