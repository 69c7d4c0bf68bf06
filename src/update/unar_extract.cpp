/*
 * Runs the external unar program on a package archive, into a fresh temporary folder. Each listed
 * entry is then moved from there into the target directory, but only after checking that it is a
 * regular file inside that folder with the expected size and CRC32. Files already moved are
 * removed again if a later entry fails. FileCrc32 streams a file through rar::Crc32 for these
 * checks.
 */
#include "update/unar_extract.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/temp_files.h"
#include "update/rar_format.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace chipdex {

namespace {

[[noreturn]] void unreadableArchive(const char* reason) {
  throw Error(std::string("Невозможно прочитать архив: ") + reason);
}

void runUnar(const QString& archiveFile, const QString& outDir, std::chrono::milliseconds timeLimit) {
  const QString unar = QStandardPaths::findExecutable(QStringLiteral("unar"));
  if (unar.isEmpty()) unreadableArchive("программа unar не установлена");
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  // Standard input comes from the null device, so unar can never wait on input.
  process.setStandardInputFile(QProcess::nullDevice());
  // Names without a Unicode form are read as code page 1251, as libarchive is told to.
  process.start(unar, {QStringLiteral("-quiet"), QStringLiteral("-no-directory"), QStringLiteral("-force-overwrite"),
                       QStringLiteral("-no-recursion"), QStringLiteral("-encoding"), QStringLiteral("windows-1251"),
                       QStringLiteral("-output-directory"), outDir, archiveFile});
  if (!process.waitForStarted()) unreadableArchive("программа unar не запускается");
  if (!process.waitForFinished(static_cast<int>(timeLimit.count()))) {
    // On a timeout the process is killed and reaped before the error is raised.
    process.kill();
    process.waitForFinished();
    unreadableArchive("распаковка длится слишком долго");
  }
  // The merged output is read only to drain it; its contents are not used.
  process.readAll();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    unreadableArchive("программа unar не смогла его распаковать");
}

// The file unar wrote for the entry: a plain file inside its folder (no link
// leads out of it) with the entry's size and CRC32; else empty.
QString unpackedFile(const QString& outDir, const PackageEntry& entry) {
  // entry.path is UTF-8, and outDir ends in "/", so the two join directly.
  const QString path = outDir + QString::fromUtf8(entry.path);
  const QFileInfo info(path);
  // The cheap checks come first; the CRC needs a full read of the file.
  if (info.isSymLink() || !info.isFile() || info.size() != entry.size) return {};
  const QString inside = QFileInfo(outDir).canonicalFilePath() + QLatin1Char('/');
  // The trailing "/" keeps a sibling folder whose name merely begins with outDir's name from
  // passing the check.
  if (!info.canonicalFilePath().startsWith(inside)) return {};
  if (FileCrc32(path) != entry.crc) return {};
  return path;
}

}  // namespace

std::optional<quint32> FileCrc32(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray piece(65536, '\0');
  // An empty file yields 0.
  quint32 crc = 0;
  for (;;) {
    const qint64 got = file.read(piece.data(), piece.size());
    if (got < 0) return std::nullopt;
    if (got == 0) return crc;
    // Each piece continues from the previous piece's result.
    crc = rar::Crc32(piece.constData(), got, crc);
  }
}

void ExtractWithUnar(const QString& archiveFile, const QString& directory, const std::vector<PackageEntry>& entries,
                     const QString& workDir, std::chrono::milliseconds timeLimit) {
  const QString outDir = MakeTempFolder(workDir);
  // unar's folder goes with whatever it wrote there.
  const RemoveFolderOnExit removeOutDir(outDir);
  runUnar(archiveFile, outDir, timeLimit);
  std::vector<QString> moved;
  try {
    for (const PackageEntry& entry : entries) {
      const QString source = unpackedFile(outDir, entry);
      if (source.isEmpty()) throw Error(formatMessageCp1251("Невозможно прочитать файл %s из архива", entry.name));
      const QString target = directory + fromCp1251(entry.name);
      // QFile::rename refuses to replace an existing target, so a file already at the target makes
      // this fail.
      if (!QFile::rename(source, target)) throw EStreamError(formatMessage("Cannot create file %s", target.toStdString()));
      moved.push_back(target);
    }
  } catch (...) {
    // Rolls back the files already placed, so a failed extraction doesn't leave part of the
    // package in the directory.
    for (const QString& file : moved) QFile::remove(file);
    throw;
  }
}

}  // namespace chipdex
