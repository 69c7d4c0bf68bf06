/*
 * Creates temporary files and folders named from one pattern that IsOwnTempName recognises, and
 * writes marker files into the folders it creates, so a clean-up can tell its own entries apart.
 * The removal functions act only on names matching the pattern, or on folders whose sole entry is
 * the marker.
 */
#include "store/temp_files.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace chipdex {

namespace {

const QString kTempPattern = QStringLiteral("tmpchipdex-XXXXXX");
const QString kFolderMarker = QString::fromLatin1(kOwnFolderMarker);

// Hidden and system entries are included so that the dot-named marker, and any other entry, is
// counted.
constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString withSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

QString MakeTempFile(const QString& directory) {
  QTemporaryFile file(directory + kTempPattern);
  // The file is kept after the QTemporaryFile object is destroyed; only its name is returned.
  file.setAutoRemove(false);
  if (!file.open()) throw EGetTempError("Невозможно создать временный файл");
  return file.fileName();
}

QString MakeTempFolder(const QString& directory) {
  QTemporaryDir folder(directory + kTempPattern);
  if (!folder.isValid()) throw EGetTempError("Невозможно создать временный файл");
  folder.setAutoRemove(false);
  return withSlash(folder.path());
}

RemoveFolderOnExit::~RemoveFolderOnExit() { QDir(path_).removeRecursively(); }

bool IsOwnTempName(const QString& fileName) {
  static const QRegularExpression own(QStringLiteral("^tmpchipdex-[A-Za-z0-9]{6}$"));
  return own.match(fileName).hasMatch();
}

void RemoveOwnLeftovers(const QString& directory) {
  if (directory.isEmpty()) return;
  const QDir dir(directory);
  for (const QFileInfo& info : dir.entryInfoList(kEverything)) {
    if (!IsOwnTempName(info.fileName())) continue;
    // A symlink to a folder is removed as a link, not followed into its target.
    if (info.isDir() && !info.isSymLink())
      QDir(info.absoluteFilePath()).removeRecursively();
    else
      QFile::remove(info.absoluteFilePath());
  }
}

bool MakeOwnFolder(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  // The folders of the path that don't exist yet, outermost first.
  QStringList created;
  // Walks up from the absolute path to the first folder that exists: for "/a/b/c" with only "/a"
  // present this collects "/a/b" and then "/a/b/c". A root's parent is itself, which ends the
  // walk.
  for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);) {
    created.prepend(folder);
    const QString parent = QFileInfo(folder).path();
    if (parent == folder) break;
    folder = parent;
  }
  if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) return false;
  for (const QString& folder : created) {
    QFile marker(withSlash(folder) + kFolderMarker);
    if (marker.open(QIODevice::WriteOnly)) marker.close();
  }
  return true;
}

void RemoveOwnFolder(const QString& path) {
  if (path.isEmpty()) return;
  const QDir dir(path);
  // An empty folder has no marker and stays as well; removal needs exactly the marker, and rmdir
  // runs only after the marker is gone.
  if (dir.entryList(kEverything) != QStringList{kFolderMarker}) return;
  if (QFile::remove(withSlash(path) + kFolderMarker)) QDir().rmdir(path);
}

}  // namespace chipdex
