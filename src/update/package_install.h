#pragma once
// Installing an update package: the archive part copied out of the package,
// its readme and entries listed, its files extracted and written into a new
// container that replaces "update.dat" in the private directory in one step.
// Whatever fails and whenever the machine stops, the private directory holds
// the old update or the new one, complete, and no files of the attempt.

#include "core/error.h"
#include "store/settings.h"
#include "update/package_entries.h"
#include "update/package_header.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// The longest archive comment shown as the readme.
inline constexpr qint64 kMaxReadmeLength = 16384;

// Opens the files the installer writes. Tests put in one that fails after a
// number of bytes.
class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // The file created (or emptied) and open for reading and writing;
  // EStreamError "Cannot create file %s" when it can't be.
  virtual std::unique_ptr<QIODevice> OpenForWriting(const QString& fileName) const;
};

struct PackageContents {
  std::vector<std::string> readme;  // the comment's lines (code page 1251); empty without a comment
  std::vector<PackageEntry> entries;
};

// A new temporary file in the temporary directory holding the package's
// archive (archive size bytes from offset L + 3); its name. A package shorter
// than its header says: "Stream read error"; a negative size: "Неверный
// формат файла"; no room for the copy: "Недостаточно места на диске". The
// file is removed when the copy fails.
QString ExtractArchivePart(const QString& tempDir, const QString& packageFile,
                           const PackageHeader& header, const FileLayer& files = {});

// Checks "RF1", lists the archive and reads its comment. Every failure is
// "Неверный формат файла", except a package too large for one container.
PackageContents ReadPackageContents(const QString& archiveFile, const PackageHeader& header);
PackageContents ReadPackageContents(QIODevice& archive, const PackageHeader& header);

// Extracts the plain files of the archive into the directory (ending in "/")
// under their stored names; they must be the listed entries, each of the
// listed size and CRC32. When libarchive can't unpack an entry or gets its
// CRC32 wrong, unar extracts the archive again (unar_extract.h), working in
// the directory's parent folder, and its messages say why the archive can't
// be read. "Невозможно открыть файл" when the archive can't be opened;
// "Error extracting file <name>" when an entry can't be written. On failure
// the files written so far are removed.
void ExtractArchive(const QString& archiveFile, const QString& directory,
                    const std::vector<PackageEntry>& entries, const FileLayer& files = {});

// Writes a new container (under a temporary name in containerDir) holding the
// extracted files of the entries in order, deleting each once copied; its
// file name, or empty when an extracted file is missing. On any failure the
// partial container is removed.
QString BuildContainer(std::string_view key, const QString& directory,
                       const std::vector<PackageEntry>& entries, const QString& containerDir,
                       const FileLayer& files = {});

// Extracts, builds and puts the new container in place of private directory +
// "update.dat" atomically; then the update version becomes the package's and
// the settings are saved. Refused before anything is written when the disk
// hasn't room for the extracted files and the container ("Недостаточно места
// на диске"). "Ошибка" when the container can't be built or put in place.
void InstallPackage(const QString& archiveFile, const QString& versionText,
                    const std::vector<PackageEntry>& entries, const PackageHeader& header,
                    Settings& settings, const FileLayer& files = {});

// A package of a format version this program doesn't read: "Неверная версия
// файла " and its file name, a notice rather than a failure.
class EPackageVersion : public Error {
 public:
  using Error::Error;
};

// Asked before installing: the package's data version text and readme; true to install.
using ConfirmInstall = std::function<bool(const QString& versionText, std::vector<std::string> readme)>;

// The whole update from one package file into the private directory of the
// settings (which must be set): header, version check (EPackageVersion),
// archive part, contents, confirmation, installation.
// The archive part is deleted in every case. True when the package was installed.
bool UpdateFromPackage(Settings& settings, const QString& packageFile, const ConfirmInstall& confirm,
                       const FileLayer& files = {});

}  // namespace chipdex
