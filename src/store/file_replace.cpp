#include "store/file_replace.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace chipdex {

namespace {

bool flushPath(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

}  // namespace

bool FlushFileToDisk(const QString& fileName) { return flushPath(fileName, O_RDONLY); }

bool ReplaceFile(const QString& from, const QString& to) {
  if (!FlushFileToDisk(from)) return false;
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    return false;
  // The rename is done; flushing the directory makes it last through a power cut.
  flushPath(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
  return true;
}

}  // namespace chipdex
