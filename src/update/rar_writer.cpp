/*
 * Builds a RAR 4 archive block by block on an output device. The constructor writes the signature
 * and a main header. AddComment, AddFile and AddPackedFile each write one file-type header
 * followed by its data, and Finish writes the end block. Every header is assembled little-endian
 * with a zero placeholder in its first two bytes, which writeBlock overwrites with the header CRC
 * just before writing. Nothing is buffered between calls, so the blocks appear in the file in the
 * order of the calls.
 */
#include "update/rar_writer.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "update/rar_format.h"

#include <QtEndian>

#include <limits>

namespace chipdex {

namespace {

template <typename T>
void append(QByteArray& out, T value) {
  // qToLittleEndian fills sizeof(T) bytes in little-endian order whatever the host byte order is.
  char bytes[sizeof(T)];
  qToLittleEndian<T>(value, bytes);
  out.append(bytes, sizeof(T));
}

// The date and time in the MS-DOS form RAR headers keep.
quint32 dosTime(const QDateTime& moment) {
  const QDateTime local = moment.isValid() ? moment.toLocalTime() : QDateTime();
  const QDate date = local.date();
  const QTime time = local.time();
  // Invalid moments, and years that the 7-bit offset from 1980 can't hold, fall back to 1 January
  // 1980 00:00: month 1 in bits 21 to 24 and day 1 in bits 16 to 20.
  if (!date.isValid() || date.year() < 1980 || date.year() > 2107) return (1u << 21) | (1u << 16);
  return (quint32(date.year() - 1980) << 25) | (quint32(date.month()) << 21) |
         (quint32(date.day()) << 16) | (quint32(time.hour()) << 11) | (quint32(time.minute()) << 5) |
         quint32(time.second() / 2);
}

// The name field: the plain name, or for a name beyond ASCII its 8-bit form,
// a zero byte and its UTF-16 form in RAR's encoding (every character taken as
// a whole 16-bit value: flag bits 2, low byte, high byte).
QByteArray nameField(const QString& name, bool& unicode) {
  unicode = false;
  for (const QChar c : name)
    if (c.unicode() >= 0x80) unicode = true;
  // Pure ASCII names are stored as they are, and the Unicode flag stays off.
  if (!unicode) return name.toLatin1();
  std::string plain = toCp1251(name);
  for (char& c : plain)
    if (c == '\0') c = '_';
  QByteArray field(plain.data(), static_cast<qsizetype>(plain.size()));
  field.append('\0');
  field.append('\0');  // the high byte shared by short codes (unused)
  for (qsizetype i = 0; i < name.size(); i += 4) {
    const qsizetype group = std::min<qsizetype>(4, name.size() - i);
    quint8 flags = 0;
    // Each of up to four characters in a group gets a 2-bit code, the first character in the
    // highest bits. For example, a group of three gives 0x80 | 0x20 | 0x08 = 0xA8, followed by six
    // bytes.
    for (qsizetype k = 0; k < group; ++k) flags |= quint8(2u << (6 - 2 * k));
    field.append(static_cast<char>(flags));
    for (qsizetype k = 0; k < group; ++k) {
      const char16_t c = name[i + k].unicode();
      field.append(static_cast<char>(c & 0xFF));
      field.append(static_cast<char>(c >> 8));
    }
  }
  return field;
}

}  // namespace

RarWriter::RarWriter(QIODevice& out) : out_(out) {
  QByteArray signature(rar::kSignature4.data(), static_cast<qsizetype>(rar::kSignature4.size()));
  if (out_.write(signature) != signature.size()) throw EStreamError("Stream write error");
  QByteArray main;
  append<quint16>(main, 0);
  append<quint8>(main, rar::kMainHead);
  append<quint16>(main, 0);
  append<quint16>(main, rar::kMainHeaderSize);
  append<quint16>(main, 0);
  append<quint32>(main, 0);
  writeBlock(main, {});
}

QByteArray RarWriter::fileHeader(const FileFields& fields) const {
  // The header has only a 32-bit packed-size field, so larger data is refused before anything is
  // written.
  if (fields.packedSize > std::numeric_limits<qint32>::max()) throw Error("Файл слишком велик");
  const qsizetype size = rar::kFileHeaderFixedSize + fields.name.size();
  // The header size field is 16 bits. For example, a 65504-byte name field makes 65536 and is
  // refused.
  if (size > 0xFFFF) throw Error("Недопустимое имя файла");
  QByteArray header;
  append<quint16>(header, 0);
  append<quint8>(header, fields.type);
  // kLongBlock is always set, because packed data follows every header built here.
  append<quint16>(header, fields.flags | rar::kLongBlock);
  append<quint16>(header, static_cast<quint16>(size));
  append<quint32>(header, static_cast<quint32>(fields.packedSize));
  append<quint32>(header, fields.unpackedSize);
  append<quint8>(header, rar::kHostWin32);
  append<quint32>(header, fields.crc);
  append<quint32>(header, fields.dosTime);
  append<quint8>(header, fields.version);
  append<quint8>(header, fields.method);
  append<quint16>(header, static_cast<quint16>(fields.name.size()));
  // Only ordinary files get the archive attribute; the CMT service block gets 0.
  append<quint32>(header, fields.type == rar::kFileHead ? rar::kAttributeArchive : 0);
  header.append(fields.name);
  return header;
}

void RarWriter::AddComment(const std::string& text) {
  const QByteArray data(text.data(), static_cast<qsizetype>(text.size()));
  // The comment is stored uncompressed with version 29. dosTime of an invalid moment gives the
  // 1980 fallback date.
  writeBlock(fileHeader({rar::kSubBlockHead, QByteArrayLiteral("CMT"), 0, data.size(),
                         static_cast<quint32>(data.size()), rar::Crc32(data), dosTime({}), 29, rar::kMethodStore}),
             data);
}

void RarWriter::AddFile(const QString& name, const QByteArray& bytes, const QDateTime& modified) {
  bool unicode = false;
  const QByteArray field = nameField(name, unicode);
  writeBlock(fileHeader({rar::kFileHead, field, unicode ? rar::kFileUnicode : quint16{0}, bytes.size(),
                         static_cast<quint32>(bytes.size()), rar::Crc32(bytes), dosTime(modified), 20,
                         rar::kMethodStore}),
             bytes);
}

void RarWriter::AddPackedFile(const QString& name, const QByteArray& packed, quint32 unpackedSize, quint32 crc,
                              quint8 version, quint8 method) {
  bool unicode = false;
  const QByteArray field = nameField(name, unicode);
  writeBlock(fileHeader({rar::kFileHead, field, unicode ? rar::kFileUnicode : quint16{0}, packed.size(),
                         unpackedSize, crc, dosTime({}), version, method}),
             packed);
}

void RarWriter::Finish() {
  QByteArray end;
  append<quint16>(end, 0);
  append<quint8>(end, rar::kEndHead);
  append<quint16>(end, 0x4000);
  // The end block is only the base header, so its size field equals kBaseHeaderSize.
  append<quint16>(end, rar::kBaseHeaderSize);
  writeBlock(end, {});
}

void RarWriter::writeBlock(QByteArray header, const QByteArray& data) {
  // The CRC covers the header from byte 2 on, so the zero placeholder doesn't affect it. The
  // header is a copy taken by value, so writing into it changes no caller's data.
  qToLittleEndian<quint16>(rar::HeaderCrc(header), header.data());
  // On a short write the exception leaves in place whatever was already written.
  if (out_.write(header) != header.size() || out_.write(data) != data.size())
    throw EStreamError("Stream write error");
}

}  // namespace chipdex
