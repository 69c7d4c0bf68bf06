#pragma once
// Reads RAR archives (RAR 1.5 to 4 and RAR 5, stored or compressed, solid or
// not) through libarchive: the entries in order and the data of each.
// Names come out as UTF-8 whatever the process locale is. libarchive checks
// neither the CRC32 of stored entries nor blocks cut short: the installer
// checks those against the archive's own blocks (rar_blocks.h).

#include "core/error.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <string>

struct archive;

namespace chipdex {

struct LibArchiveApi;

struct RarEntry {
  enum class Kind { File, Directory, Other };
  std::string path;  // UTF-8, as the archive names it ("/" between folders)
  Kind kind = Kind::Other;
  qint64 size = -1;  // unpacked size; -1 when the archive doesn't say
  bool encrypted = false;
};

// An entry's data that libarchive can't unpack.
class EUnpackError : public EInvalidFileFormat {
 public:
  using EInvalidFileFormat::EInvalidFileFormat;
};

class RarReader {
 public:
  // Opens the archive on a device open for reading (from its current
  // position on), or bytes in memory; either must outlive the reader.
  // EInvalidFileFormat "Неверный формат файла" when it is no RAR archive;
  // Error "Невозможно прочитать архив: ..." when libarchive can't be loaded.
  static std::unique_ptr<RarReader> OpenDevice(QIODevice& device);
  static std::unique_ptr<RarReader> OpenMemory(const QByteArray& bytes);
  ~RarReader();

  RarReader(const RarReader&) = delete;
  RarReader& operator=(const RarReader&) = delete;

  // The next entry; false at the end. A damaged header, or a name that can't
  // be read, raises "Неверный формат файла".
  bool Next(RarEntry& entry);
  // The current entry's data, piece by piece; EUnpackError "Неверный формат
  // файла" when libarchive can't unpack it or finds its check sum wrong.
  void ReadData(const std::function<void(const char* data, std::size_t size)>& sink);
  // The same, stopping quietly at the first failure: the bytes unpacked up to
  // there (the check sum is not looked at).
  QByteArray ReadDataUnchecked(qint64 limit);

 private:
  struct DeviceSource;

  RarReader();

  const LibArchiveApi* api_;  // the libarchive functions
  archive* archive_ = nullptr;
  std::unique_ptr<DeviceSource> source_;
};

}  // namespace chipdex
