#pragma once
// The block layout of RAR archives of the 1.5 to 4 format (the one this
// system writes), and of the RAR 5 signature: what the archive writer and the
// comment reader share.

#include <QByteArray>
#include <QtGlobal>

#include <string_view>

namespace chipdex::rar {

// "Rar!" 1A 07 00 and "Rar!" 1A 07 01 00.
inline constexpr std::string_view kSignature4{"Rar!\x1a\x07\x00", 7};
inline constexpr std::string_view kSignature5{"Rar!\x1a\x07\x01\x00", 8};

// Block types.
inline constexpr quint8 kMainHead = 0x73;
inline constexpr quint8 kFileHead = 0x74;
inline constexpr quint8 kCommentHead = 0x75;  // the old comment, inside the main header
inline constexpr quint8 kSubBlockHead = 0x7a;  // a service block such as "CMT"
inline constexpr quint8 kEndHead = 0x7b;

// Block flags.
inline constexpr quint16 kLongBlock = 0x8000;      // a 32-bit data size follows the base header
inline constexpr quint16 kMainComment = 0x0002;    // main header: the old comment follows it
inline constexpr quint16 kMainEncrypted = 0x0080;  // main header: the headers are encrypted
inline constexpr quint16 kFileEncrypted = 0x0004;
inline constexpr quint16 kFileLarge = 0x0100;    // 64-bit sizes
inline constexpr quint16 kFileUnicode = 0x0200;  // the name carries a Unicode form

inline constexpr int kBaseHeaderSize = 7;        // CRC, type, flags, size
inline constexpr int kMainHeaderSize = 13;       // base header + reserved 2 + 4 bytes
inline constexpr int kFileHeaderFixedSize = 32;  // base header up to the name
inline constexpr int kCommentHeaderSize = 13;    // the old comment's header before its data

inline constexpr quint8 kHostWin32 = 2;
inline constexpr quint8 kMethodStore = 0x30;
inline constexpr quint32 kAttributeArchive = 0x20;

// The standard CRC-32 (polynomial EDB88320), continued from a previous value.
quint32 Crc32(const char* data, qsizetype size, quint32 previous = 0);
inline quint32 Crc32(const QByteArray& bytes) { return Crc32(bytes.constData(), bytes.size()); }

// The low 16 bits of the CRC-32 of a header from its type byte on: the value
// of a block's first two bytes.
quint16 HeaderCrc(const QByteArray& header);

}  // namespace chipdex::rar
