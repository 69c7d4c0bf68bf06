#pragma once
// The little state kept between runs: the private working directory, where an
// installed update lives, and the data version that update brings. It is kept
// in the per-user settings store "microchips.ini", section "Update".

#include "store/temp_files.h"

#include <QString>

namespace chipdex {

// The version of a catalogue without an installed update, "1.01".
inline constexpr quint32 kBaseUpdateVersion = 0x00010001;

struct Settings {
  // The store used by the program: "microchips.ini" in the user's
  // configuration folder. Tests pass a file of their own.
  explicit Settings(QString storeFile = DefaultStoreFile());

  static QString DefaultStoreFile();

  QString StoreFile;
  // The private working directory with a trailing "/", or empty when none is chosen.
  QString PrivateDir;
  // Major version in the high 16 bits, minor in the low 16 bits.
  quint32 UpdateVersion = kBaseUpdateVersion;
  // The private directory is set and holds "update.dat".
  bool UpdatePresent = false;
  // PrivateDir + "tmp/" when the private directory is set, else empty.
  QString TempDir;
};

// Reads "PrivateDir" and "UpdateVersion" (a missing or unreadable value reads
// as its default) and derives the rest; creates the temporary directory when
// the private directory is set.
void LoadSettings(Settings& settings);
// Writes both values into section "Update"; false when the store can't be written.
bool SaveSettings(const Settings& settings);
// Back to data from "data.dat" alone: removes "update.dat" and the program's
// temporary files, then the temporary and the private directory when the
// program created them and they are empty; forgets section "Update", reloads.
void ResetUpdateState(Settings& settings);

// Makes the directory (with any missing parents, marked as the program's own)
// the private directory: saves it in the store and reloads, which creates its
// "tmp/". False, with nothing changed, when the directory can't be created.
bool ChoosePrivateDir(Settings& settings, const QString& directory);

// "1.01" <-> 1 x 65536 + 1. The text is major "." minor, each a decimal
// number from 0 to 65535; otherwise EConvertError.
quint32 VersionFromText(const QString& text);
QString VersionText(quint32 version);

}  // namespace chipdex
