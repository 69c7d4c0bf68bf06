/*
 * Decides, one archive entry at a time, whether it becomes a container member and under which
 * name, then checks the finished list as a whole. StoredEntry refuses any name that is unsafe or
 * has no code page 1251 form. ContainerSize adds up the container's bytes. CheckPackageEntries,
 * run once on the full list, refuses an empty list, duplicate names and a package too large for
 * one container.
 */
#include "update/package_entries.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"

#include <QString>

#include <limits>
#include <set>

namespace chipdex {

namespace {

[[noreturn]] void invalidFormat() { throw EInvalidFileFormat("Неверный формат файла"); }

// Whether the UTF-8 text is well-formed UTF-8 (QString would replace faults silently).
bool isUtf8(const std::string& text) {
  // A malformed sequence decodes to a replacement character, so re-encoding cannot give back the
  // same bytes and the comparison fails.
  const QString decoded = QString::fromUtf8(text);
  return decoded.toUtf8().toStdString() == text;
}

}  // namespace

std::optional<PackageEntry> StoredEntry(const RarEntry& entry) {
  if (entry.kind != RarEntry::Kind::File) return std::nullopt;
  const std::string& path = entry.path;
  if (path.empty() || path.front() == '/' || path.front() == '\\') invalidFormat();
  // Any "..", even inside a name such as "a..b", refuses the whole package.
  if (path.find("..") != std::string::npos || path.find(':') != std::string::npos) invalidFormat();
  for (const char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') invalidFormat();
  if (!isUtf8(path)) invalidFormat();
  // Both '/' and '\\' count as separators, so "docs\\a.txt" and "docs/a.txt" are both stored as
  // "a.txt".
  const std::size_t slash = path.find_last_of("/\\");
  const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  if (fileName.empty() || fileName == ".") invalidFormat();
  const QString unicode = QString::fromUtf8(fileName);
  const std::string cp1251 = toCp1251(unicode);
  // A character with no code page 1251 form does not come back unchanged from toCp1251 and
  // fromCp1251.
  if (fromCp1251(cp1251) != unicode) invalidFormat();
  if (entry.size < 0) invalidFormat();
  // The name is cut only after lower-casing. Two long names that share their beginning become
  // duplicates, and CheckPackageEntries refuses them.
  return PackageEntry{lowerAscii(cp1251).substr(0, TCommonStream::kNameLength), entry.size, path};
}

qint64 ContainerSize(const std::vector<PackageEntry>& entries) {
  // The sum is exact only up to the qint32 limit. Past it the loop returns early, so callers may
  // only compare the result with that limit.
  qint64 size = 8 + qint64{TCommonStream::kSlotSize} * static_cast<qint64>(entries.size());
  for (const PackageEntry& entry : entries) {
    if (entry.size > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint64>::max();
    size += 4 + entry.size;
    if (size > std::numeric_limits<qint32>::max()) return size;
  }
  return size;
}

void CheckPackageEntries(const std::vector<PackageEntry>& entries) {
  // A package without files would replace the update with an empty one.
  if (entries.empty()) invalidFormat();
  std::set<std::string, decltype(&lessText)> names(&lessText);
  for (const PackageEntry& entry : entries)
    if (!names.insert(entry.name).second) invalidFormat();
  if (entries.size() > std::size_t{TCommonStream::kMaxCapacity} ||
      ContainerSize(entries) > std::numeric_limits<qint32>::max())
    throw Error("Обновление слишком велико");
}

}  // namespace chipdex
