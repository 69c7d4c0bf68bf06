/*
 * Finds and reads the comment of a RAR archive while bounding every size taken from the file.
 * ReadArchiveComment tests the RAR 5 signature first and passes such archives to rar5Archive. For
 * a RAR 4 signature it reads the main header, uses the old comment block inside it when the
 * comment flag is set, and otherwise walks the blocks looking for a "CMT" sub-block. Source
 * performs every read and returns nothing, instead of throwing, when a range leaves the device. A
 * walk that breaks off or reaches the end without a comment yields Absent. Stored comments are
 * checked by CRC; packed ones are wrapped as the only file of a small archive by oneFileArchive or
 * oneFileArchive5 and unpacked through RarReader.
 */
#include "update/rar_comment.h"

#include "update/rar_format.h"
#include "update/rar_reader.h"
#include "update/rar_writer.h"

#include "core/error.h"
#include "core/text_encoding.h"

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
    // offset is tested against size_ first so that size_ - offset stays non-negative and count is
    // compared without any addition that could overflow.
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
  // When no full CRC is known the header gets 0, and unpack then reads the data unchecked and
  // compares the low 16 bits itself.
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
    // No entry means the wrapped archive could not be opened as a file.
    if (!reader->Next(entry)) return {State::Unreadable, {}};
    QByteArray text;
    if (crc16) {
      // The old block keeps only 16 bits of the check, so they are compared with the low half of
      // the CRC-32 of the text; for example, a CRC-32 of 0x1234ABCD must match 0xABCD.
      text = reader->ReadDataUnchecked(packed.unpackedSize);
      if (text.size() != static_cast<qsizetype>(packed.unpackedSize) ||
          (rar::Crc32(text) & 0xFFFF) != *crc16)
        return {State::Unreadable, {}};
    } else {
      reader->ReadData([&](const char* data, std::size_t size) {
        // At most unpackedSize bytes are appended in total, so output past the declared size is
        // dropped and memory stays bounded; a short result is caught below.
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
  // The main header said a comment follows, so anything other than a comment block here is
  // Unreadable, not Absent.
  const auto header = source.read(offset, rar::kCommentHeaderSize);
  if (!header || static_cast<quint8>(header->at(2)) != rar::kCommentHead)
    return {State::Unreadable, {}};
  const quint16 blockSize = field<quint16>(*header, 5);
  // The comment block has to end inside the main header, whose size includes it.
  if (blockSize < rar::kCommentHeaderSize || offset + blockSize > mainEnd) return {State::Unreadable, {}};
  PackedData packed;
  packed.unpackedSize = field<quint16>(*header, 7);
  packed.version = static_cast<quint8>(header->at(9));
  packed.method = static_cast<quint8>(header->at(10));
  const quint16 crc16 = field<quint16>(*header, 11);
  // The limit is checked before any data is read, so nothing is read for an oversized comment.
  if (packed.unpackedSize > maxLength) return {State::TooLong, {}};
  // The data is the rest of the block after its fixed header, at most 65535 bytes since blockSize
  // is 16-bit.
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
  // Encrypted comment data cannot be read.
  if (flags & rar::kFileEncrypted) return {State::Unreadable, {}};
  const qint64 unpackedSize = field<quint32>(header, 11);
  if (unpackedSize > maxLength) return {State::TooLong, {}};
  // Packed data may be up to twice the limit plus 1 KB; for example, a limit of 4096 admits 9216
  // packed bytes, and anything larger is treated as damage without being read.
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

// ------------------------------------------------------------ RAR 5

template <typename T>
void append(QByteArray& out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian<T>(value, bytes);
  out.append(bytes, sizeof(T));
}

// Header types and flags of the RAR 5 format.
constexpr quint64 kRar5Main = 1;
constexpr quint64 kRar5File = 2;
constexpr quint64 kRar5Service = 3;
constexpr quint64 kRar5Encryption = 4;
constexpr quint64 kRar5End = 5;
constexpr quint64 kRar5HasExtra = 0x1;
constexpr quint64 kRar5HasData = 0x2;
constexpr quint64 kRar5FileHasTime = 0x2;
constexpr quint64 kRar5FileHasCrc = 0x4;
constexpr int kMaxVintLength = 10;
// The most UTF-8 bytes one character of code page 1251 takes ("№", "€").
constexpr qint64 kMaxUtf8PerCp1251 = 3;

// Reads the variable-length integers of a RAR 5 header.
class VintReader {
 public:
  explicit VintReader(const QByteArray& bytes, qsizetype at = 0) : bytes_(bytes), at_(at) {}
  std::optional<quint64> next() {
    quint64 value = 0;
    for (int i = 0; i < kMaxVintLength && at_ < bytes_.size(); ++i) {
      const quint8 byte = static_cast<quint8>(bytes_[at_++]);
      value |= quint64{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  std::optional<quint32> next32() {
    if (at_ + 4 > bytes_.size()) return std::nullopt;
    const quint32 value = field<quint32>(bytes_, at_);
    at_ += 4;
    return value;
  }
  qsizetype position() const { return at_; }
  std::optional<QByteArray> take(quint64 count) {
    if (count > static_cast<quint64>(bytes_.size() - at_)) return std::nullopt;
    const QByteArray part = bytes_.mid(at_, static_cast<qsizetype>(count));
    at_ += static_cast<qsizetype>(count);
    return part;
  }

 private:
  const QByteArray& bytes_;
  qsizetype at_;
};

// Writes seven bits per byte, low bits first, setting the high bit while more follow; 300 becomes
// 0xAC 0x02, and 0 still takes one byte because of the do-while.
void appendVint(QByteArray& out, quint64 value) {
  do {
    const quint8 low = value & 0x7F;
    value >>= 7;
    out.append(static_cast<char>(low | (value != 0 ? 0x80 : 0)));
  } while (value != 0);
}

// A RAR 5 block: CRC-32, size, then the header from its type on.
QByteArray rar5Block(const QByteArray& header) {
  QByteArray sized;
  appendVint(sized, static_cast<quint64>(header.size()));
  sized += header;
  QByteArray block;
  // The CRC-32 covers the size vint and the header fields, but not the CRC itself.
  append<quint32>(block, rar::Crc32(sized));
  return block + sized;
}

// A RAR 5 archive holding one file: packed comment data under a file header
// with the comment's compression information, for libarchive to unpack.
QByteArray oneFileArchive5(const QByteArray& packed, quint64 unpackedSize, std::optional<quint32> crc,
                           quint64 compression) {
  QByteArray main;
  appendVint(main, kRar5Main);
  appendVint(main, 0);  // header flags
  appendVint(main, 0);  // archive flags
  QByteArray file;
  appendVint(file, kRar5File);
  appendVint(file, kRar5HasData);
  // The data size is the packed length, since the packed bytes follow this block directly.
  appendVint(file, static_cast<quint64>(packed.size()));
  appendVint(file, crc ? kRar5FileHasCrc : 0);
  appendVint(file, unpackedSize);
  appendVint(file, rar::kAttributeArchive);
  if (crc) append<quint32>(file, *crc);
  // The comment's own compression information is copied over so that libarchive unpacks with the
  // same method.
  appendVint(file, compression);
  appendVint(file, 0);  // host: Windows
  // The name length, followed by the name's three bytes.
  appendVint(file, 3);
  file.append("cmt", 3);
  QByteArray end;
  appendVint(end, kRar5End);
  appendVint(end, 0);
  appendVint(end, 0);
  return QByteArray(rar::kSignature5.data(), static_cast<qsizetype>(rar::kSignature5.size())) + rar5Block(main) +
         rar5Block(file) + packed + rar5Block(end);
}

// The RAR 5 service header "CMT": its data is the comment in UTF-8, stored or
// packed; the text comes back in code page 1251.
ArchiveComment rar5Comment(Source& source, const QByteArray& header, qsizetype fieldsAt, qint64 dataOffset,
                           qint64 dataSize, qint64 maxLength) {
  VintReader fields(header, fieldsAt);
  const auto fileFlags = fields.next();
  const auto unpackedSize = fields.next();
  // The file flags, unpacked size and attributes must all be present.
  if (!fileFlags || !unpackedSize || !fields.next()) return {State::Unreadable, {}};
  if ((*fileFlags & kRar5FileHasTime) && !fields.next32()) return {State::Unreadable, {}};
  std::optional<quint32> crc;
  if (*fileFlags & kRar5FileHasCrc) {
    crc = fields.next32();
    if (!crc) return {State::Unreadable, {}};
  }
  const auto compression = fields.next();
  if (!compression) return {State::Unreadable, {}};
  // The limit counts code page 1251 bytes; in UTF-8 each of them takes up to 3.
  const qint64 maxUtf8Length = maxLength * kMaxUtf8PerCp1251;
  if (*unpackedSize > static_cast<quint64>(maxUtf8Length)) return {State::TooLong, {}};
  // Packed data may be up to twice the UTF-8 limit plus 1 KB; for example, a limit of 1000 gives
  // 3000 UTF-8 bytes and 7024 packed bytes.
  if (dataSize > maxUtf8Length * 2 + 1024) return {State::Unreadable, {}};
  const auto data = source.read(dataOffset, dataSize);
  if (!data) return {State::Unreadable, {}};
  // Bits 7 to 9 of the compression information hold the method, and zero means stored.
  const bool storedData = ((*compression >> 7) & 7) == 0;
  QByteArray text;
  if (storedData) {
    // Stored data must match its size, and also its CRC-32 when the header gives one.
    if (static_cast<quint64>(data->size()) != *unpackedSize || (crc && rar::Crc32(*data) != *crc))
      return {State::Unreadable, {}};
    text = *data;
  } else {
    try {
      const QByteArray archive = oneFileArchive5(*data, *unpackedSize, crc, *compression);
      auto reader = RarReader::OpenMemory(archive);
      RarEntry entry;
      if (!reader->Next(entry)) return {State::Unreadable, {}};
      // The same cap as in unpack: output beyond unpackedSize is dropped.
      reader->ReadData([&](const char* piece, std::size_t size) {
        text.append(piece, std::min<qsizetype>(static_cast<qsizetype>(*unpackedSize) - text.size(),
                                                static_cast<qsizetype>(size)));
      });
    } catch (const Error&) {
      return {State::Unreadable, {}};
    }
    if (static_cast<quint64>(text.size()) != *unpackedSize) return {State::Unreadable, {}};
  }
  // The text is limited again after conversion, because the earlier check allowed three UTF-8
  // bytes for each character.
  std::string cp1251 = toCp1251(QString::fromUtf8(text));
  if (static_cast<qint64>(cp1251.size()) > maxLength) return {State::TooLong, {}};
  return {State::Read, std::move(cp1251)};
}

// The name of a service header whose file fields begin at fieldsAt.
QByteArray serviceName(const QByteArray& header, qsizetype fieldsAt) {
  VintReader fields(header, fieldsAt);
  const auto fileFlags = fields.next();
  // Any missing field yields an empty name, which cannot match "CMT".
  if (!fileFlags || !fields.next() || !fields.next()) return {};
  if ((*fileFlags & kRar5FileHasTime) && !fields.next32()) return {};
  if ((*fileFlags & kRar5FileHasCrc) && !fields.next32()) return {};
  if (!fields.next() || !fields.next()) return {};  // compression, host
  const auto nameLength = fields.next();
  if (!nameLength) return {};
  return fields.take(*nameLength).value_or(QByteArray());
}

// The blocks of a RAR 5 archive up to the end block, looking for "CMT".
ArchiveComment rar5Archive(Source& source, qint64 maxLength) {
  qint64 offset = static_cast<qint64>(rar::kSignature5.size());
  constexpr qint64 kMaxHeaderSize = 2 * 1024 * 1024;
  for (;;) {
    // Reads the CRC and up to ten size bytes; fewer than five bytes cannot hold both, and the walk
    // ends as Absent.
    const auto start = source.read(offset, std::min<qint64>(4 + kMaxVintLength, source.size() - offset));
    if (!start || start->size() < 5) return {};
    VintReader sizeReader(*start, 4);
    const auto headerSize = sizeReader.next();
    if (!headerSize || *headerSize == 0 || *headerSize > kMaxHeaderSize) return {};
    const qint64 fieldsStart = sizeReader.position();
    const auto header = source.read(offset, fieldsStart + static_cast<qint64>(*headerSize));
    if (!header) return {};
    VintReader fields(*header, fieldsStart);
    const auto type = fields.next();
    const auto flags = fields.next();
    if (!type || !flags) return {};
    if ((*flags & kRar5HasExtra) && !fields.next()) return {};
    std::optional<quint64> dataSize = quint64{0};
    if (*flags & kRar5HasData) dataSize = fields.next();
    // A size larger than the whole device stops the walk; smaller overruns fail at the next
    // source.read.
    if (!dataSize || *dataSize > static_cast<quint64>(source.size())) return {};
    const qint64 dataOffset = offset + header->size();
    // An end header closes the walk without a comment, and encrypted headers cannot be walked, so
    // both give Absent.
    if (*type == kRar5End || *type == kRar5Encryption) return {};
    // The name is parsed from the same position where rar5Comment later reads the file fields.
    if (*type == kRar5Service && serviceName(*header, fields.position()) == QByteArrayLiteral("CMT"))
      return rar5Comment(source, *header, fields.position(), dataOffset, static_cast<qint64>(*dataSize), maxLength);
    offset = dataOffset + static_cast<qint64>(*dataSize);
  }
}

}  // namespace

ArchiveComment ReadArchiveComment(QIODevice& archive, qint64 maxLength) {
  Source source(archive);
  const auto signature5 = source.read(0, static_cast<qint64>(rar::kSignature5.size()));
  if (signature5 && signature5->toStdString() == rar::kSignature5) return rar5Archive(source, maxLength);
  const auto signature = source.read(0, static_cast<qint64>(rar::kSignature4.size()));
  // An archive with neither signature gives Absent, not an error.
  if (!signature || signature->toStdString() != rar::kSignature4) return {};

  const qint64 mainOffset = static_cast<qint64>(rar::kSignature4.size());
  const auto main = source.read(mainOffset, rar::kMainHeaderSize);
  if (!main || static_cast<quint8>(main->at(2)) != rar::kMainHead) return {};
  const quint16 mainFlags = field<quint16>(*main, 3);
  const quint16 mainSize = field<quint16>(*main, 5);
  if (mainSize < rar::kMainHeaderSize || (mainFlags & rar::kMainEncrypted)) return {};
  // With the comment flag set, the old comment block follows the fixed main header and lies within
  // mainSize.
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
    // A header shorter than the base header would stall the walk, so the search stops there.
    if (type == rar::kEndHead || headerSize < rar::kBaseHeaderSize) return {};
    qint64 dataSize = 0;
    const auto header = source.read(offset, headerSize);
    if (!header) return {};
    // Long blocks keep a 32-bit data size after the base header, so the header needs four more
    // bytes to hold it.
    if (flags & rar::kLongBlock) {
      if (headerSize < rar::kBaseHeaderSize + 4) return {};
      dataSize = field<quint32>(*header, 7);
    }
    const bool fileLike = type == rar::kFileHead || type == rar::kSubBlockHead;
    if (fileLike && headerSize >= rar::kFileHeaderFixedSize) {
      qint64 nameAt = rar::kFileHeaderFixedSize;
      if (flags & rar::kFileLarge) {
        if (headerSize < rar::kFileHeaderFixedSize + 8) return {};
        // Large entries add the high 32 bits after the fixed part, which moves the name 8 bytes
        // further on.
        dataSize += qint64{field<quint32>(*header, rar::kFileHeaderFixedSize)} << 32;
        nameAt += 8;
      }
      // The name has to lie inside the header before it is compared.
      const quint16 nameSize = field<quint16>(*header, 26);
      if (type == rar::kSubBlockHead && nameAt + nameSize <= headerSize &&
          header->mid(nameAt, nameSize) == QByteArrayLiteral("CMT"))
        return serviceComment(source, *header, offset + headerSize, dataSize, maxLength);
    }
    // A data size beyond the device ends the walk; smaller overruns fail at the next read.
    if (dataSize > source.size()) return {};
    offset += headerSize + dataSize;
  }
}

}  // namespace chipdex
