/*
 * Carries an update package from its file to an installed container. UpdateFromPackage runs the
 * steps in order: it reads and checks the header and version, copies the archive part into the
 * temporary directory, and lists the entries, pairing them with raw file blocks to get CRC32s. It
 * then asks for confirmation and calls InstallPackage. InstallPackage extracts into a folder of
 * its own, builds a new container from those files and swaps it in for "update.dat". Temporary
 * files and folders are held by scope guards, so a throw at any step removes them. The archive
 * copy, the extracted files and the container are opened through FileLayer.
 */
#include "update/package_install.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"
#include "store/file_replace.h"
#include "update/rar_blocks.h"
#include "update/rar_comment.h"
#include "update/rar_format.h"
#include "update/unar_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <limits>

namespace chipdex {

namespace {

[[noreturn]] void invalidFormat() { throw EInvalidFileFormat("Неверный формат файла"); }

// Removes a file when the scope ends, unless released.
class RemoveOnExit {
 public:
  explicit RemoveOnExit(QString fileName) : fileName_(std::move(fileName)) {}
  // An empty name means the guard was released, and the file stays.
  ~RemoveOnExit() {
    if (!fileName_.isEmpty()) QFile::remove(fileName_);
  }
  RemoveOnExit(const RemoveOnExit&) = delete;
  RemoveOnExit& operator=(const RemoveOnExit&) = delete;
  void Release() { fileName_.clear(); }

 private:
  QString fileName_;
};

QString diskName(const PackageEntry& entry) { return fromCp1251(entry.name); }

void writeAll(QIODevice& device, const char* data, qint64 size) {
  // A short write counts as a failure, so a full disk shows up as "Stream write error".
  if (device.write(data, size) != size) throw EStreamError("Stream write error");
}

}  // namespace

std::unique_ptr<QIODevice> FileLayer::OpenForWriting(const QString& fileName) const {
  auto file = std::make_unique<QFile>(fileName);
  // Truncate makes sure a reused temporary name starts empty.
  if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate))
    throw EStreamError(formatMessage("Cannot create file %s", fileName.toStdString()));
  return file;
}

QString ExtractArchivePart(const QString& tempDir, const QString& packageFile,
                           const PackageHeader& header, const FileLayer& files) {
  if (header.ArchiveSize() < 0) invalidFormat();
  QFile package(packageFile);
  if (!package.open(QIODevice::ReadOnly))
    throw EStreamError(formatMessage("Cannot open file %s", packageFile.toStdString()));
  const QStorageInfo disk(tempDir);
  // When the storage cannot be queried, the copy goes ahead without the space check.
  if (disk.isValid() && disk.bytesAvailable() < header.ArchiveSize()) throw Error("Недостаточно места на диске");
  const QString archiveFile = MakeTempFile(tempDir);
  RemoveOnExit removeArchive(archiveFile);
  {
    const auto out = files.OpenForWriting(archiveFile);
    if (!package.seek(header.ArchiveOffset())) throw EStreamError("Stream read error");
    QByteArray piece(TCommonStream::kCopyPiece, '\0');
    // Copies kCopyPiece bytes at a time. A package that ends before ArchiveSize bytes have been
    // read fails with a read error rather than leaving a short archive.
    for (qint64 left = header.ArchiveSize(); left > 0;) {
      const qint64 want = std::min<qint64>(left, piece.size());
      if (package.read(piece.data(), want) != want) throw EStreamError("Stream read error");
      writeAll(*out, piece.constData(), want);
      left -= want;
    }
  }
  removeArchive.Release();
  return archiveFile;
}

PackageContents ReadPackageContents(QIODevice& archive, const PackageHeader& header) {
  if (!header.HasArchiveMark()) invalidFormat();
  PackageContents contents;
  // A comment that is missing or too long just leaves the readme empty; only a comment in the Read
  // state is split into lines.
  const ArchiveComment comment = ReadArchiveComment(archive, kMaxReadmeLength);
  if (comment.state == ArchiveComment::State::Read) SplitLines(comment.text, contents.readme);
  // libarchive gives one entry for each file header, in the same order.
  const std::vector<RarFileBlock> blocks = ReadFileBlocks(archive);
  // ReadFileBlocks reads the file headers directly and moves the position, so the device is
  // rewound before libarchive opens it.
  if (!archive.seek(0)) invalidFormat();
  const auto reader = RarReader::OpenDevice(archive);
  RarEntry entry;
  std::size_t index = 0;
  while (reader->Next(entry)) {
    // Each libarchive entry consumes one block, including entries of skipped kinds. More entries
    // than blocks means the two readings disagree.
    if (index >= blocks.size()) invalidFormat();
    const RarFileBlock& block = blocks[index++];
    // The package is refused if either reading reports encryption.
    if (entry.encrypted || block.encrypted) invalidFormat();
    if (auto stored = StoredEntry(entry)) {
      // This CRC32 is what extraction later checks the unpacked data against, so a file block
      // without one is refused.
      if (!block.crc) invalidFormat();
      stored->crc = *block.crc;
      contents.entries.push_back(std::move(*stored));
    }
  }
  // Fewer entries than blocks is refused as well.
  if (index != blocks.size()) invalidFormat();
  CheckPackageEntries(contents.entries);
  return contents;
}

PackageContents ReadPackageContents(const QString& archiveFile, const PackageHeader& header) {
  QFile archive(archiveFile);
  if (!archive.open(QIODevice::ReadOnly)) invalidFormat();
  return ReadPackageContents(archive, header);
}

namespace {

// An entry whose data libarchive can't unpack, or unpacks to the wrong size or CRC32.
struct UnreadableEntry {};

// Extraction through libarchive; UnreadableEntry when it can't unpack an entry.
void extractWithLibarchive(const QString& archiveFile, const QString& directory,
                           const std::vector<PackageEntry>& entries, const FileLayer& files) {
  QFile archive(archiveFile);
  std::unique_ptr<RarReader> reader;
  try {
    // The empty message is replaced at once: any failure to open the file or the archive reads as
    // "Невозможно открыть файл".
    if (!archive.open(QIODevice::ReadOnly)) throw Error("");
    reader = RarReader::OpenDevice(archive);
  } catch (const Error&) {
    throw Error("Невозможно открыть файл");
  }
  std::vector<QString> written;
  try {
    std::size_t index = 0;
    RarEntry entry;
    for (;;) {
      std::optional<PackageEntry> stored;
      try {
        if (!reader->Next(entry)) break;
        stored = StoredEntry(entry);
      } catch (const Error&) {
        invalidFormat();
      }
      if (!stored) continue;
      // The archive must yield the listed entries, matched by name in the same order as the
      // earlier ReadPackageContents pass.
      if (index >= entries.size() || stored->name != entries[index].name) invalidFormat();
      const PackageEntry& listed = entries[index++];
      const QString fileName = directory + diskName(listed);
      // The name is recorded before the file is opened, so a partly written file is removed too.
      written.push_back(fileName);
      bool sound = true;
      try {
        const auto out = files.OpenForWriting(fileName);
        qint64 total = 0;
        quint32 crc = 0;
        reader->ReadData([&](const char* data, std::size_t size) {
          total += static_cast<qint64>(size);
          // Stops unpacking as soon as the data pass the listed size, instead of writing the
          // excess. The exception is caught below as an unreadable entry.
          if (total > listed.size) throw EUnpackError("Неверный формат файла");
          crc = rar::Crc32(data, static_cast<qsizetype>(size), crc);
          writeAll(*out, data, static_cast<qint64>(size));
        });
        // For example, a listed size of 100 with 90 bytes unpacked leaves sound false, and so does
        // a CRC32 mismatch.
        sound = total == listed.size && crc == listed.crc;
      } catch (const EUnpackError&) {
        sound = false;
      } catch (const Error&) {
        // Any other error, such as a failed write, ends extraction with the entry's name in the
        // message.
        throw Error("Error extracting file " + cp1251ToUtf8(listed.name));
      }
      if (!sound) throw UnreadableEntry{};
    }
    if (index != entries.size()) invalidFormat();
  } catch (...) {
    // This also runs for UnreadableEntry, so unar starts with none of libarchive's files left in
    // the directory.
    for (const QString& fileName : written) QFile::remove(fileName);
    throw;
  }
}

}  // namespace

void ExtractArchive(const QString& archiveFile, const QString& directory,
                    const std::vector<PackageEntry>& entries, const FileLayer& files) {
  // Only UnreadableEntry falls through to unar; every other error reaches the caller.
  try {
    extractWithLibarchive(archiveFile, directory, entries, files);
    return;
  } catch (const UnreadableEntry&) {
  }
  // libarchive 3.6.2 unpacks some valid RAR 3 archives wrongly (several LZSS
  // blocks): unar gets the archive once more, working beside the directory.
  ExtractWithUnar(archiveFile, directory, entries, QFileInfo(QDir::cleanPath(directory)).path() + QLatin1Char('/'));
}

QString BuildContainer(std::string_view key, const QString& directory,
                       const std::vector<PackageEntry>& entries, const QString& containerDir,
                       const FileLayer& files) {
  const QString containerFile = MakeTempFile(containerDir);
  // Declared before container, so the container and its device are destroyed before the partial
  // file is removed.
  RemoveOnExit removeContainer(containerFile);
  auto container = TCommonStream::CreateContainer(files.OpenForWriting(containerFile),
                                                  static_cast<int>(entries.size()), key);
  QByteArray piece(TCommonStream::kCopyPiece, '\0');
  for (const PackageEntry& entry : entries) {
    QFile source(directory + diskName(entry));
    // A missing extracted file gives an empty result, and the guard removes the partial container.
    if (!source.open(QIODevice::ReadOnly)) return {};
    // The bytes actually copied are checked against the same limit again after the loop.
    if (source.size() > std::numeric_limits<qint32>::max()) throw Error("Обновление слишком велико");
    container->AddMember(fromCp1251(entry.name));
    qint64 total = 0;
    for (;;) {
      const qint64 got = source.read(piece.data(), piece.size());
      if (got < 0) throw EStreamError("Stream read error");
      if (got == 0) break;
      container->WriteBuffer(piece.constData(), got);
      total += got;
    }
    if (total > std::numeric_limits<qint32>::max()) throw Error("Обновление слишком велико");
    // The member's size is set only after its data are written, once the total is known.
    container->SetMemberSize(static_cast<qint32>(total));
    // Each extracted file is deleted as soon as it is copied into the container.
    source.remove();
  }
  // The container is released to the caller only once it is finished.
  container->FinishContainer();
  removeContainer.Release();
  return containerFile;
}

void InstallPackage(const QString& archiveFile, const QString& versionText,
                    const std::vector<PackageEntry>& entries, const PackageHeader& header,
                    Settings& settings, const FileLayer& files) {
  if (!header.HasArchiveMark()) invalidFormat();
  // Checked again because the entries come from the caller. It also refuses anything over the
  // qint32 limit, which keeps ContainerSize below exact.
  CheckPackageEntries(entries);
  const quint32 version = VersionFromText(versionText);

  // The extracted files and the new container exist side by side at the peak.
  qint64 extracted = 0;
  // For example, entries of 1000 and 500 bytes need 1500 bytes for the extracted files, plus
  // ContainerSize for the container.
  for (const PackageEntry& entry : entries) extracted += entry.size;
  const QStorageInfo disk(settings.PrivateDir);
  if (disk.isValid() && disk.bytesAvailable() < extracted + ContainerSize(entries))
    throw Error("Недостаточно места на диске");

  // A folder of its own, so that no entry name can meet the archive part or
  // anything else in the temporary directory; removed with whatever is left.
  const QString directory = MakeTempFolder(settings.TempDir);
  const RemoveFolderOnExit removeDirectory(directory);

  ExtractArchive(archiveFile, directory, entries, files);
  // The new container is written beside the extracted files, so that what a
  // stopped update leaves is all in the temporary directory, cleared by the
  // next update; the rename into the private directory stays one step.
  const QString built = BuildContainer({}, directory, entries, settings.TempDir, files);
  if (built.isEmpty()) throw Error("Ошибка");
  // If the new container cannot take the place of "update.dat", it is deleted, and the old update
  // stays.
  if (!ReplaceFile(built, settings.PrivateDir + QStringLiteral("update.dat"))) {
    QFile::remove(built);
    throw Error("Ошибка");
  }
  // The settings change only after the new container is in place.
  settings.UpdateVersion = version;
  settings.UpdatePresent = true;
  if (!SaveSettings(settings)) throw Error("Невозможно сохранить настройки");
}

bool UpdateFromPackage(Settings& settings, const QString& packageFile, const ConfirmInstall& confirm,
                       const FileLayer& files) {
  if (settings.PrivateDir.isEmpty()) throw Error("Не выбран рабочий каталог");
  const PackageInfo info = ReadPackageHeader(packageFile);
  if (!CheckPackageVersion(info.header))
    throw EPackageVersion("Неверная версия файла " + packageFile.toStdString());
  // Creates the temporary directory, with its parents, when it is missing.
  QDir().mkpath(settings.TempDir);
  // Whatever a stopped update left in the temporary directory is cleared before this attempt adds
  // its own files.
  RemoveOwnLeftovers(settings.TempDir);
  const QString archiveFile = ExtractArchivePart(settings.TempDir, packageFile, info.header, files);
  // The guard removes the archive part whether confirmation is declined, installation throws or
  // the update succeeds.
  RemoveOnExit removeArchive(archiveFile);
  PackageContents contents = ReadPackageContents(archiveFile, info.header);
  // Declining returns false, with nothing written outside the temporary directory.
  if (!confirm(info.versionText, std::move(contents.readme))) return false;
  InstallPackage(archiveFile, info.versionText, contents.entries, info.header, settings, files);
  return true;
}

}  // namespace chipdex
