#include "update/rar_comment.h"

#include "update/rar_format.h"
#include "update/rar_reader.h"
#include "update/rar_writer.h"

#include "core/error.h"

#include <QBuffer>
#include <QtEndian>

#include <optional>

namespace chipdex {

namespace {

using State = ArchiveComment::State;

template <typename T>
T field(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<T>(bytes.constData() + at);
}

// Bounded reads from the archive.
class Source {
 public:
  explicit Source(QIODevice& device) : device_(device), size_(device.size()) {}

  qint64 size() const { return size_; }

  // Exactly count bytes at offset, or nothing when they run past the end.
  std::optional<QByteArray> read(qint64 offset, qint64 count) {
    if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset) return std::nullopt;
    if (!device_.seek(offset)) return std::nullopt;
    QByteArray bytes = device_.read(count);
    if (bytes.size() != count) return std::nullopt;
    return bytes;
  }

 private:
  QIODevice& device_;
  qint64 size_;
};

// What a packed comment needs to be unpacked.
struct PackedData {
  QByteArray data;
  quint32 unpackedSize = 0;
  quint8 version = 0;
  quint8 method = 0;
  std::optional<quint32> crc;  // the CRC-32 of the text, when the block gives it whole
};

// A RAR archive holding one file: the comment data under a file header
// carrying its method, version, sizes and check sum.
QByteArray oneFileArchive(const PackedData& packed) {
  QByteArray archive;
  QBuffer out(&archive);
  out.open(QIODevice::WriteOnly);
  RarWriter writer(out);
  writer.AddPackedFile(QStringLiteral("cmt"), packed.data, packed.unpackedSize, packed.crc.value_or(0),
                       packed.version, packed.method);
  writer.Finish();
  return archive;
}

// The comment text, unpacked by libarchive. The check: libarchive's own when
// the whole CRC-32 is known, else the 16 bits the old comment block keeps.
ArchiveComment unpack(const PackedData& packed, std::optional<quint16> crc16) {
  try {
    const QByteArray archive = oneFileArchive(packed);
    auto reader = RarReader::OpenMemory(archive);
    RarEntry entry;
    if (!reader->Next(entry)) return {State::Unreadable, {}};
    QByteArray text;
    if (crc16) {
      text = reader->ReadDataUnchecked(packed.unpackedSize);
      if (text.size() != static_cast<qsizetype>(packed.unpackedSize) ||
          (rar::Crc32(text) & 0xFFFF) != *crc16)
        return {State::Unreadable, {}};
    } else {
      reader->ReadData([&](const char* data, std::size_t size) {
        const qsizetype room = static_cast<qsizetype>(packed.unpackedSize) - text.size();
        text.append(data, std::min<qsizetype>(room, static_cast<qsizetype>(size)));
      });
      if (text.size() != static_cast<qsizetype>(packed.unpackedSize)) return {State::Unreadable, {}};
    }
    return {State::Read, text.toStdString()};
  } catch (const Error&) {
    return {State::Unreadable, {}};
  }
}

// A stored comment's text after its check.
ArchiveComment stored(const QByteArray& data, bool sound) {
  if (!sound) return {State::Unreadable, {}};
  return {State::Read, data.toStdString()};
}

// The old comment block at the given offset, within the main header that ends at mainEnd.
ArchiveComment oldComment(Source& source, qint64 offset, qint64 mainEnd, qint64 maxLength) {
  const auto header = source.read(offset, rar::kCommentHeaderSize);
  if (!header || static_cast<quint8>(header->at(2)) != rar::kCommentHead)
    return {State::Unreadable, {}};
  const quint16 blockSize = field<quint16>(*header, 5);
  if (blockSize < rar::kCommentHeaderSize || offset + blockSize > mainEnd) return {State::Unreadable, {}};
  PackedData packed;
  packed.unpackedSize = field<quint16>(*header, 7);
  packed.version = static_cast<quint8>(header->at(9));
  packed.method = static_cast<quint8>(header->at(10));
  const quint16 crc16 = field<quint16>(*header, 11);
  if (packed.unpackedSize > maxLength) return {State::TooLong, {}};
  const auto data = source.read(offset + rar::kCommentHeaderSize, blockSize - rar::kCommentHeaderSize);
  if (!data) return {State::Unreadable, {}};
  if (packed.method == rar::kMethodStore)
    return stored(*data, data->size() <= maxLength && (rar::Crc32(*data) & 0xFFFF) == crc16);
  packed.data = *data;
  return unpack(packed, crc16);
}

// The "CMT" service block whose header (type, flags, sizes, name) is given.
ArchiveComment serviceComment(Source& source, const QByteArray& header, qint64 dataOffset,
                              qint64 packedSize, qint64 maxLength) {
  const quint16 flags = field<quint16>(header, 3);
  if (flags & rar::kFileEncrypted) return {State::Unreadable, {}};
  const qint64 unpackedSize = field<quint32>(header, 11);
  if (unpackedSize > maxLength) return {State::TooLong, {}};
  if (packedSize > maxLength * 2 + 1024) return {State::Unreadable, {}};
  const auto data = source.read(dataOffset, packedSize);
  if (!data) return {State::Unreadable, {}};
  PackedData packed;
  packed.unpackedSize = static_cast<quint32>(unpackedSize);
  packed.crc = field<quint32>(header, 16);
  packed.version = static_cast<quint8>(header.at(24));
  packed.method = static_cast<quint8>(header.at(25));
  if (packed.method == rar::kMethodStore)
    return stored(*data, data->size() == unpackedSize && rar::Crc32(*data) == *packed.crc);
  packed.data = *data;
  return unpack(packed, std::nullopt);
}

}  // namespace

ArchiveComment ReadArchiveComment(QIODevice& archive, qint64 maxLength) {
  Source source(archive);
  const auto signature = source.read(0, static_cast<qint64>(rar::kSignature4.size()));
  if (!signature || signature->toStdString() != rar::kSignature4) return {};

  const qint64 mainOffset = static_cast<qint64>(rar::kSignature4.size());
  const auto main = source.read(mainOffset, rar::kMainHeaderSize);
  if (!main || static_cast<quint8>(main->at(2)) != rar::kMainHead) return {};
  const quint16 mainFlags = field<quint16>(*main, 3);
  const quint16 mainSize = field<quint16>(*main, 5);
  if (mainSize < rar::kMainHeaderSize || (mainFlags & rar::kMainEncrypted)) return {};
  if (mainFlags & rar::kMainComment)
    return oldComment(source, mainOffset + rar::kMainHeaderSize, mainOffset + mainSize, maxLength);

  // The blocks after the main header, up to the end block, looking for "CMT".
  // Each step moves on by at least a base header, so the walk ends.
  qint64 offset = mainOffset + mainSize;
  for (;;) {
    const auto base = source.read(offset, rar::kBaseHeaderSize);
    if (!base) return {};
    const quint8 type = static_cast<quint8>(base->at(2));
    const quint16 flags = field<quint16>(*base, 3);
    const quint16 headerSize = field<quint16>(*base, 5);
    if (type == rar::kEndHead || headerSize < rar::kBaseHeaderSize) return {};
    qint64 dataSize = 0;
    const auto header = source.read(offset, headerSize);
    if (!header) return {};
    if (flags & rar::kLongBlock) {
      if (headerSize < rar::kBaseHeaderSize + 4) return {};
      dataSize = field<quint32>(*header, 7);
    }
    const bool fileLike = type == rar::kFileHead || type == rar::kSubBlockHead;
    if (fileLike && headerSize >= rar::kFileHeaderFixedSize) {
      qint64 nameAt = rar::kFileHeaderFixedSize;
      if (flags & rar::kFileLarge) {
        if (headerSize < rar::kFileHeaderFixedSize + 8) return {};
        dataSize += qint64{field<quint32>(*header, rar::kFileHeaderFixedSize)} << 32;
        nameAt += 8;
      }
      const quint16 nameSize = field<quint16>(*header, 26);
      if (type == rar::kSubBlockHead && nameAt + nameSize <= headerSize &&
          header->mid(nameAt, nameSize) == QByteArrayLiteral("CMT"))
        return serviceComment(source, *header, offset + headerSize, dataSize, maxLength);
    }
    if (dataSize > source.size()) return {};
    offset += headerSize + dataSize;
  }
}

}  // namespace chipdex
