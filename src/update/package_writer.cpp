/*
 * Writes an update package by first skipping room for the fixed-size header, then writing the RAR
 * archive after it, and finally seeking back to fill in the header, because the archive size is
 * known only once the archive is finished. Any failure after the file is opened closes and deletes
 * it before rethrowing.
 */
#include "update/package_writer.h"

#include "core/error.h"
#include "update/package_header.h"
#include "update/rar_writer.h"

#include <QFile>

#include <limits>

namespace chipdex {

void WritePackage(const QString& packageFile, quint32 dataVersion, const std::vector<PackageFile>& files,
                  const std::string& readme) {
  QFile out(packageFile);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EStreamError(formatMessage("Cannot create file %s", packageFile.toStdString()));
  try {
    const qint64 archiveStart = PackageHeader::kFileSize;
    if (!out.seek(archiveStart)) throw EStreamError("Stream write error");
    RarWriter archive(out);
    if (!readme.empty()) archive.AddComment(readme);
    for (const PackageFile& file : files) archive.AddFile(file.name, file.bytes, file.modified);
    archive.Finish();
    const qint64 archiveSize = out.pos() - archiveStart;
    // The header stores the archive size as a signed 32-bit value, so a larger archive is refused.
    if (archiveSize > std::numeric_limits<qint32>::max()) throw Error("Обновление слишком велико");
    const QByteArray header =
        PackageHeaderBytes(PackageHeader::Make(dataVersion, static_cast<qint32>(archiveSize)));
    if (!out.seek(0) || out.write(header) != header.size() || !out.flush())
      throw EStreamError("Stream write error");
  } catch (...) {
    out.close();
    QFile::remove(packageFile);
    throw;
  }
}

}  // namespace chipdex
