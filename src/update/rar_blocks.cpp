/*
 * Walks the blocks of a RAR archive from the signature to its end header and returns one
 * RarFileBlock for each file header, in order. ReadFileBlocks chooses the format by signature,
 * testing RAR 5 first, and passes the device to rar4Blocks or rar5Blocks. Both walks read one
 * header at a time through readAt and check every header size and data size against the device
 * size before moving on. Any breach of those bounds, an encrypted header or a split entry throws
 * EInvalidFileFormat through damaged(). Fields decodes RAR 5 variable-length integers and fixed
 * fields within one header's bounds.
 */
#include "update/rar_blocks.h"

#include "core/error.h"
#include "update/rar_format.h"

#include <QtEndian>

#include <algorithm>

#include <string_view>

namespace chipdex {

namespace {

[[noreturn]] void damaged() { throw EInvalidFileFormat("Неверный формат файла"); }

// Exactly count bytes at offset; damage when they run past the end.
QByteArray readAt(QIODevice& device, qint64 offset, qint64 count) {
  // Writing the test as count > size - offset keeps offset + count from overflowing, and a
  // negative room (offset past the end) fails it too.
  if (offset < 0 || count < 0 || count > device.size() - offset || !device.seek(offset)) damaged();
  QByteArray bytes = device.read(count);
  if (bytes.size() != count) damaged();
  return bytes;
}

template <typename T>
T field(const QByteArray& bytes, qsizetype at) {
  // The bounds check turns a header that is too short into damage instead of a read past the
  // array.
  if (at < 0 || at + qsizetype{sizeof(T)} > bytes.size()) damaged();
  return qFromLittleEndian<T>(bytes.constData() + at);
}

bool startsWith(const QByteArray& bytes, std::string_view signature) {
  return bytes.size() >= static_cast<qsizetype>(signature.size()) &&
         std::string_view(bytes.constData(), signature.size()) == signature;
}

// ------------------------------------------------------------ RAR 1.5 to 4

constexpr quint16 kSplitBefore = 0x0001;
constexpr quint16 kSplitAfter = 0x0002;

std::vector<RarFileBlock> rar4Blocks(QIODevice& device) {
  std::vector<RarFileBlock> files;
  const qint64 end = device.size();
  // The walk starts right after the RAR 4 signature, and the first block it meets must be an
  // unencrypted main header.
  qint64 offset = static_cast<qint64>(rar::kSignature4.size());
  bool first = true;
  // Each step moves on by at least a base header, so the walk ends.
  while (offset < end) {
    const QByteArray base = readAt(device, offset, rar::kBaseHeaderSize);
    // The base header holds the type at byte 2, the flags at byte 3 and the header size at byte 5.
    const quint8 type = static_cast<quint8>(base.at(2));
    const quint16 flags = field<quint16>(base, 3);
    const quint16 headerSize = field<quint16>(base, 5);
    // A header size below the base size would let offset stall or move too little, so it counts as
    // damage.
    if (headerSize < rar::kBaseHeaderSize) damaged();
    if (first && (type != rar::kMainHead || (flags & rar::kMainEncrypted))) damaged();
    first = false;
    if (type == rar::kEndHead) return files;
    const QByteArray header = readAt(device, offset, headerSize);
    qint64 dataSize = 0;
    if (type == rar::kFileHead || type == rar::kSubBlockHead) {
      if (headerSize < rar::kFileHeaderFixedSize) damaged();
      dataSize = field<quint32>(header, 7);
      // Large entries keep the high 32 bits of the packed size right after the fixed part; for
      // example, a low part of 0x10 with a high part of 1 gives 0x100000010.
      if (flags & rar::kFileLarge) dataSize += qint64{field<quint32>(header, rar::kFileHeaderFixedSize)} << 32;
      if (type == rar::kFileHead) {
        if (flags & (kSplitBefore | kSplitAfter)) damaged();
        // The unpacked CRC is read from byte 16 of every file header, so each RAR 4 entry gets a
        // CRC.
        files.push_back({field<quint32>(header, 16), (flags & rar::kFileEncrypted) != 0});
      }
    } else if (flags & rar::kLongBlock) {
      dataSize = field<quint32>(header, rar::kBaseHeaderSize);
    }
    // Comparing against the room left keeps a huge dataSize from overflowing offset, because
    // readAt has already placed offset + headerSize within end.
    if (dataSize > end - offset - headerSize) damaged();
    offset += headerSize + dataSize;
  }
  // This point is reached when the device runs out before an end header; no block at all is
  // damage, and otherwise the list stands.
  if (first) damaged();
  return files;
}

// ------------------------------------------------------------ RAR 5

constexpr quint64 kRar5File = 2;
constexpr quint64 kRar5Encryption = 4;
constexpr quint64 kRar5End = 5;
constexpr quint64 kRar5HasExtra = 0x01;
constexpr quint64 kRar5HasData = 0x02;
constexpr quint64 kRar5SplitBefore = 0x08;
constexpr quint64 kRar5SplitAfter = 0x10;
constexpr quint64 kRar5FileHasTime = 0x02;
constexpr quint64 kRar5FileHasCrc = 0x04;
constexpr quint64 kRar5ExtraEncryption = 0x01;
constexpr int kMaxVintLength = 10;
// RAR 5 headers are at most 2 MB long.
constexpr quint64 kMaxHeaderSize = 2 * 1024 * 1024;

// Reads the fields of one RAR 5 header; damage when one runs past its end.
class Fields {
 public:
  Fields(const QByteArray& bytes, qsizetype at, qsizetype end) : bytes_(bytes), at_(at), end_(end) {}
  // Takes seven bits per byte, least significant first, while the high bit is set; for example,
  // 0x96 0x01 gives 22 + 128 = 150. More than ten bytes, or reaching the header's end, is damage.
  quint64 vint() {
    quint64 value = 0;
    for (int i = 0; i < kMaxVintLength && at_ < end_; ++i) {
      const quint8 byte = static_cast<quint8>(bytes_[at_++]);
      value |= quint64{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) return value;
    }
    damaged();
  }
  quint32 u32() {
    if (end_ - at_ < 4) damaged();
    const quint32 value = qFromLittleEndian<quint32>(bytes_.constData() + at_);
    at_ += 4;
    return value;
  }
  void skip(quint64 count) {
    if (count > static_cast<quint64>(end_ - at_)) damaged();
    at_ += static_cast<qsizetype>(count);
  }
  qsizetype position() const { return at_; }
  bool atEnd() const { return at_ >= end_; }

 private:
  const QByteArray& bytes_;
  qsizetype at_;
  qsizetype end_;
};

// Whether the extra area holds a file encryption record.
bool hasEncryptionRecord(const QByteArray& header, qsizetype from, qsizetype to) {
  // Each record is a size vint followed by that many bytes that begin with the record type; a zero
  // or oversized size is damage, which also keeps the loop advancing.
  Fields records(header, from, to);
  while (!records.atEnd()) {
    const quint64 size = records.vint();
    const qsizetype start = records.position();
    if (size == 0 || size > static_cast<quint64>(to - start)) damaged();
    Fields record(header, start, start + static_cast<qsizetype>(size));
    if (record.vint() == kRar5ExtraEncryption) return true;
    records.skip(size);
  }
  return false;
}

std::vector<RarFileBlock> rar5Blocks(QIODevice& device) {
  std::vector<RarFileBlock> files;
  const qint64 end = device.size();
  qint64 offset = static_cast<qint64>(rar::kSignature5.size());
  for (;;) {
    // CRC32, then the header size as a variable-length integer.
    const QByteArray start = readAt(device, offset, std::min<qint64>(4 + 3, end - offset));
    Fields sizeField(start, 4, start.size());
    const quint64 headerSize = sizeField.vint();
    if (headerSize == 0 || headerSize > kMaxHeaderSize) damaged();
    const qsizetype fieldsAt = sizeField.position();
    // The whole header covers the CRC, the size vint and headerSize bytes of fields, so the header
    // ends at fieldsAt + headerSize.
    const QByteArray header = readAt(device, offset, fieldsAt + static_cast<qint64>(headerSize));
    Fields fields(header, fieldsAt, header.size());
    const quint64 type = fields.vint();
    const quint64 flags = fields.vint();
    const quint64 extraSize = (flags & kRar5HasExtra) ? fields.vint() : 0;
    const quint64 dataSize = (flags & kRar5HasData) ? fields.vint() : 0;
    if (extraSize > headerSize) damaged();
    if (type == kRar5End) return files;
    if (type == kRar5Encryption) damaged();
    if (type == kRar5File) {
      if (flags & (kRar5SplitBefore | kRar5SplitAfter)) damaged();
      const quint64 fileFlags = fields.vint();
      fields.vint();  // unpacked size
      fields.vint();  // attributes
      // The file time is a fixed four-byte field and is skipped.
      if (fileFlags & kRar5FileHasTime) fields.u32();
      RarFileBlock file;
      if (fileFlags & kRar5FileHasCrc) file.crc = fields.u32();
      // The extra area is the last extraSize bytes of the header and must not begin before the
      // fields already read.
      const qsizetype extraAt = header.size() - static_cast<qsizetype>(extraSize);
      if (extraAt < fields.position()) damaged();
      file.encrypted = hasEncryptionRecord(header, extraAt, header.size());
      files.push_back(file);
    }
    const qint64 next = offset + header.size();
    // Checking against the room after the header keeps the sum from overflowing; the next header
    // begins right after the data.
    if (dataSize > static_cast<quint64>(end - next)) damaged();
    offset = next + static_cast<qint64>(dataSize);
  }
}

}  // namespace

std::vector<RarFileBlock> ReadFileBlocks(QIODevice& archive) {
  const QByteArray signature = readAt(archive, 0, std::min<qint64>(archive.size(), rar::kSignature5.size()));
  if (startsWith(signature, rar::kSignature5)) return rar5Blocks(archive);
  if (startsWith(signature, rar::kSignature4)) return rar4Blocks(archive);
  damaged();
}

}  // namespace chipdex
