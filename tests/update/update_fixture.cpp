/*
 * Builds the inputs and readers the update tests share: fixture archives, packages made by
 * prefixing a generated header to archive bytes, writer input files, and listings of a container's
 * members or a folder's files. PrivateDirFixture gives each test its own saved settings with an
 * existing private directory, and FailingFileLayer's files all draw on one byte budget.
 */
#include "update_fixture.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"
#include "update/package_header.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace chipdex::test {

QByteArray sampleArchive(const char* name) {
  QFile file(QStringLiteral(CHIPDEX_UPDATE_FIXTURES "/") + QString::fromUtf8(name));
  // A missing fixture throws, so the test fails at setup instead of building a package from empty
  // bytes.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing fixture ") + name);
  return file.readAll();
}

QByteArray packageAround(const QByteArray& archive, quint32 dataVersion) {
  // The header records the archive's size, and the archive follows it unchanged.
  return PackageHeaderBytes(PackageHeader::Make(dataVersion, static_cast<qint32>(archive.size()))) + archive;
}

std::vector<PackageFile> packageFiles(const std::vector<std::pair<QString, std::string>>& files) {
  std::vector<PackageFile> result;
  for (const auto& [name, text] : files)
    result.push_back({name, QByteArray::fromStdString(text), QDateTime(QDate(2024, 5, 17), QTime(10, 30))});
  return result;
}

std::vector<std::pair<std::string, std::string>> containerMembers(const QString& fileName) {
  auto container = TCommonStream::OpenContainer(fileName, {});
  container->FromContainer = true;
  std::vector<TCommonStream::DirectoryEntry> entries = container->Directory();
  // Sorting by offset gives the members in the order they were written, not directory order.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& entry : entries)
    members.emplace_back(cp1251ToUtf8(entry.name), container->EntryBytes(entry).toStdString());
  return members;
}

std::vector<QString> filesBelow(const QString& folder) {
  std::vector<QString> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // Marker files the program leaves in folders it created are skipped, so such a folder counts
    // as empty.
    if (QFileInfo(file).fileName() != QLatin1String(kOwnFolderMarker))
      files.push_back(QDir(folder).relativeFilePath(file));
  }
  std::sort(files.begin(), files.end());
  return files;
}

PrivateDirFixture::PrivateDirFixture() : settings_(dir_.file(QStringLiteral("microchips.ini"))) {
  settings_.PrivateDir = dir_.file(QStringLiteral("micro/"));
  QDir().mkpath(settings_.PrivateDir);
  SaveSettings(settings_);
  LoadSettings(settings_);
}

namespace {

// A file whose writes stop once the shared budget is spent.
class BudgetFile : public QFile {
 public:
  BudgetFile(const QString& name, std::shared_ptr<qint64> budget) : QFile(name), budget_(std::move(budget)) {}

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    // With 10 bytes left, a 16-byte write writes 10 and returns 10; the next write returns -1.
    const qint64 allowed = std::min(size, *budget_);
    if (allowed <= 0) return -1;
    *budget_ -= allowed;
    return QFile::writeData(data, allowed);
  }

 private:
  // Shared by the layer and every file it opened, so one budget covers all files together.
  std::shared_ptr<qint64> budget_;
};

}  // namespace

std::unique_ptr<QIODevice> FailingFileLayer::OpenForWriting(const QString& fileName) const {
  auto file = std::make_unique<BudgetFile>(fileName, budget_);
  // Unbuffered, so each write reaches writeData and meets the budget at once rather than at a
  // later flush.
  if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
    throw EStreamError("Cannot create file");
  return file;
}

}  // namespace chipdex::test
