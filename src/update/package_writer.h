#pragma once
// Writes an update package: the header and a RAR archive of the files,
// stored, with the readme as the archive's comment.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

namespace chipdex {

struct PackageFile {
  QString name;  // as stored in the archive
  QByteArray bytes;
  QDateTime modified;
};

// Writes the package file; the readme (code page 1251) becomes the archive
// comment when it isn't empty. EStreamError on write failures; the file is
// removed then.
void WritePackage(const QString& packageFile, quint32 dataVersion, const std::vector<PackageFile>& files,
                  const std::string& readme);

}  // namespace chipdex
