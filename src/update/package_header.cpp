/*
 * Reads, checks and builds the fixed 22-byte header of a package: two signature bytes followed by
 * the 20 bytes that PackageHeader keeps. The accessors read little-endian fields from those bytes
 * by file offset. ReadPackageHeader fills the bytes from the start of a device. Make and
 * PackageHeaderBytes produce the same layout for the builder.
 */
#include "update/package_header.h"

#include "core/error.h"
#include "store/settings.h"

#include <QFile>
#include <QtEndian>

namespace chipdex {

namespace {

constexpr char kSignature[2] = {'\xD4', '\xCE'};  // "ФО" in code page 1251
constexpr char kArchiveMark[3] = {'R', 'F', '1'};

template <typename T>
T at(const std::array<quint8, 20>& bytes, int fileOffset) {
  // Maps a file offset to an array index by subtracting kFirst. For example, offset 10 becomes
  // bytes[8], and the value is read little-endian from there.
  return qFromLittleEndian<T>(bytes.data() + fileOffset - PackageHeader::kFirst);
}

[[noreturn]] void invalidFormat() { throw EInvalidFileFormat("Неверный формат файла"); }

}  // namespace

quint16 PackageHeader::Length() const { return at<quint16>(bytes, 2); }
quint8 PackageHeader::FormatMark() const { return bytes[4 - kFirst]; }
quint8 PackageHeader::VersionByte() const { return bytes[5 - kFirst]; }
quint16 PackageHeader::VersionWord() const { return at<quint16>(bytes, 6); }
quint32 PackageHeader::DataVersion() const { return at<quint32>(bytes, 10); }
qint32 PackageHeader::ArchiveSize() const { return at<qint32>(bytes, 18); }

bool PackageHeader::HasArchiveMark() const {
  // The mark's chars are compared as unsigned bytes, the way the array holds them.
  return std::equal(std::begin(kArchiveMark), std::end(kArchiveMark), bytes.begin() + (14 - kFirst),
                    [](char a, quint8 b) { return static_cast<quint8>(a) == b; });
}

PackageHeader PackageHeader::Make(quint32 dataVersion, qint32 archiveSize) {
  PackageHeader header;
  auto put16 = [&](int offset, quint16 v) { qToLittleEndian(v, header.bytes.data() + offset - kFirst); };
  auto put32 = [&](int offset, quint32 v) { qToLittleEndian(v, header.bytes.data() + offset - kFirst); };
  // 22 - 3 gives L = 19, so ArchiveOffset is 19 + 3 = 22, the first byte after the fixed header.
  put16(2, kFileSize - 3);
  header.bytes[4 - kFirst] = 1;
  header.bytes[5 - kFirst] = 1;
  put16(6, 1);
  put32(10, dataVersion);
  for (int i = 0; i < 3; ++i) header.bytes[14 - kFirst + i] = static_cast<quint8>(kArchiveMark[i]);
  // The signed size is stored bit for bit, and ArchiveSize reads it back as signed.
  put32(18, static_cast<quint32>(archiveSize));
  return header;
}

PackageInfo ReadPackageHeader(QIODevice& package) {
  char first[PackageHeader::kFileSize];
  // Reads from offset 0 whatever the device's position. A short read is a stream error, not a
  // format error.
  if (!package.seek(0) || package.read(first, sizeof first) != qint64{sizeof first})
    throw EStreamError("Stream read error");
  if (first[0] != kSignature[0] || first[1] != kSignature[1]) invalidFormat();
  PackageInfo info;
  std::copy(first + PackageHeader::kFirst, first + sizeof first, info.header.bytes.begin());
  // VersionByte and VersionWord are not checked here. CheckPackageVersion checks them separately,
  // so a wrong version can be reported apart from a bad file.
  if (info.header.Length() == 0 || info.header.FormatMark() != 1) invalidFormat();
  info.versionText = VersionText(info.header.DataVersion());
  return info;
}

PackageInfo ReadPackageHeader(const QString& packageFile) {
  QFile file(packageFile);
  if (!file.open(QIODevice::ReadOnly))
    throw EStreamError(formatMessage("Cannot open file %s", packageFile.toStdString()));
  return ReadPackageHeader(file);
}

bool CheckPackageVersion(const PackageHeader& header) {
  return header.VersionByte() == 1 && header.VersionWord() == 1;
}

QByteArray PackageHeaderBytes(const PackageHeader& header) {
  // The signature comes first, then the 20 stored bytes, for 22 bytes in all.
  QByteArray bytes(kSignature, 2);
  bytes.append(reinterpret_cast<const char*>(header.bytes.data()), static_cast<qsizetype>(header.bytes.size()));
  return bytes;
}

}  // namespace chipdex
