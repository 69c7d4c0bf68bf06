#pragma once
// The block structure of a RAR archive (RAR 1.5 to 4 and RAR 5), walked by
// our own code because libarchive 3.6.2 leaves it partly unchecked: a block
// cut short inside its header or its data, a RAR 5 archive without its end
// header, and the CRC32 of stored entries. The walk gives, for every file
// header in order, what the installer checks each entry against.

#include <QIODevice>

#include <optional>
#include <vector>

namespace chipdex {

// One file header of the archive (libarchive gives one entry for each).
struct RarFileBlock {
  std::optional<quint32> crc;  // CRC32 of the unpacked data, when the header gives it
  bool encrypted = false;
};

// Walks the archive on the device (it starts at offset 0) from its signature
// to its end. Every header and its data must lie whole within the device; a
// RAR 5 archive must end with its end-of-archive header (a RAR 4 archive may
// lack the end marker, as older archivers omit it, when every block is
// whole). Damage, encrypted headers and entries split across volumes raise
// EInvalidFileFormat "Неверный формат файла". Reads one header at a time.
std::vector<RarFileBlock> ReadFileBlocks(QIODevice& archive);

}  // namespace chipdex
