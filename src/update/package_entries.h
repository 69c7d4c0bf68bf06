#pragma once
// Which entries of a package's archive become members of the new container,
// and under what names. An archive is a file from outside: a name that could
// write outside the extraction folder, that has no code page 1251 form, or
// that would collide with another refuses the whole package.

#include "update/rar_reader.h"

#include <QtGlobal>

#include <optional>
#include <string>
#include <vector>

namespace chipdex {

// One file of a package as it will be stored.
struct PackageEntry {
  std::string name;  // member name: the file name, A-Z lower-cased, code page 1251, at most 29 characters
  qint64 size = 0;   // unpacked size as the archive gives it
  std::string path;  // the entry's path in the archive (UTF-8)
  quint32 crc = 0;   // CRC32 of the unpacked data, as the archive's header gives it
};

// The member name an archive entry is stored under, or none for an entry that
// is skipped (a directory, a link, anything but a plain file). An entry inside
// a folder is stored under its file name. EInvalidFileFormat "Неверный формат
// файла" for a name that is absolute, contains "..", holds a control character
// or ":", has no code page 1251 form, or is empty, and for a file whose size
// the archive doesn't give.
std::optional<PackageEntry> StoredEntry(const RarEntry& entry);

// The size of the container that holds these entries.
qint64 ContainerSize(const std::vector<PackageEntry>& entries);

// Checks a package's entries as a whole: no entries at all, or two entries
// stored under the same name (as the container compares names), refuse it
// with "Неверный формат файла"; more entries or bytes than one container holds with "Обновление
// слишком велико".
void CheckPackageEntries(const std::vector<PackageEntry>& entries);

}  // namespace chipdex
