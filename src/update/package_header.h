#pragma once
// The header of an update package (a ".up" file): a signature, the data
// version the package brings and where its RAR archive lies.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>

namespace chipdex {

// The 20 header bytes at file offsets 2 to 21, read as they stand; the
// accessors name the fields by their file offset.
struct PackageHeader {
  static constexpr int kFirst = 2;        // file offset of bytes[0]
  static constexpr int kFileSize = 22;    // the fixed header with the signature
  static constexpr int kRestOffset = 22;  // where the uninterpreted rest begins

  std::array<quint8, 20> bytes{};

  quint16 Length() const;          // L at offset 2: the archive starts at L + 3
  quint8 FormatMark() const;       // offset 4
  quint8 VersionByte() const;      // offset 5
  quint16 VersionWord() const;     // offset 6
  quint32 DataVersion() const;     // offset 10
  bool HasArchiveMark() const;     // "RF1" at offsets 14 to 16
  qint32 ArchiveSize() const;      // offset 18
  qint64 ArchiveOffset() const { return qint64{Length()} + 3; }

  // A header for a package that the builder writes: L = 19, every check
  // passed, the archive right after it.
  static PackageHeader Make(quint32 dataVersion, qint32 archiveSize);
};

struct PackageInfo {
  QString versionText;  // the data version as text, "1.05"
  PackageHeader header;
};

// Opens the package, checks the signature "ФО", L not 0 and the format mark
// 1 (EInvalidFileFormat "Неверный формат файла"; a file too short for its
// header: EStreamError "Stream read error"), and returns the header.
PackageInfo ReadPackageHeader(const QString& packageFile);
PackageInfo ReadPackageHeader(QIODevice& package);

// The format version byte and word are both 1.
bool CheckPackageVersion(const PackageHeader& header);

// The whole fixed header, signature included, as the builder writes it.
QByteArray PackageHeaderBytes(const PackageHeader& header);

}  // namespace chipdex
