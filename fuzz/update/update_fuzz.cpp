// The update package reader on arbitrary bytes: the header, the archive part,
// the archive's comment and entry list, and the data of every entry as the
// installer unpacks it. A clear error is a good outcome; a crash, a hang, a
// sanitizer report or an oversized allocation is not.

#include "core/error.h"
#include "update/package_header.h"
#include "update/package_install.h"
#include "update/rar_reader.h"

#include <QBuffer>

#include <cstdint>

namespace {

// Unpacking stops here: enough to reach every decoder path without timeouts.
constexpr qint64 kUnpackLimit = 4 << 20;

void readPackage(const std::uint8_t* data, std::size_t size) {
  using namespace chipdex;
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer package(&bytes);
  package.open(QIODevice::ReadOnly);
  const PackageInfo info = ReadPackageHeader(package);
  CheckPackageVersion(info.header);
  if (info.header.ArchiveSize() < 0 || info.header.ArchiveOffset() + info.header.ArchiveSize() > bytes.size())
    return;  // the installer stops with a read error here
  QByteArray archiveBytes = bytes.mid(info.header.ArchiveOffset(), info.header.ArchiveSize());
  QBuffer archive(&archiveBytes);
  archive.open(QIODevice::ReadOnly);
  const PackageContents contents = ReadPackageContents(archive, info.header);

  archive.seek(0);
  auto reader = RarReader::OpenDevice(archive);
  RarEntry entry;
  qint64 unpacked = 0;
  while (reader->Next(entry)) {
    if (!StoredEntry(entry)) continue;
    reader->ReadData([&](const char*, std::size_t piece) {
      unpacked += static_cast<qint64>(piece);
      if (unpacked > kUnpackLimit) throw Error("enough");
    });
  }
  (void)contents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    readPackage(data, size);
  } catch (const chipdex::Error&) {
    // A refused package: the expected outcome for most inputs.
  }
  return 0;
}
