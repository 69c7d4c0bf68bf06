#pragma once
// Fixtures of the update tests: packages made in code (by the package writer,
// or around any archive bytes), the sample archives, a private directory with
// its settings store, and a file layer that fails after a number of bytes.

#include "store/settings.h"
#include "support/container_fixture.h"
#include "update/package_install.h"
#include "update/package_writer.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace chipdex::test {

// A sample archive made by the RAR archiver (fixtures/).
QByteArray sampleArchive(const char* name);

// A package around the archive bytes: a sound header (L = 19, version 1.05
// unless given) followed by the archive.
QByteArray packageAround(const QByteArray& archive, quint32 dataVersion = 0x00010005);

// Files for the package writer from (name, UTF-8 text) pairs.
std::vector<PackageFile> packageFiles(const std::vector<std::pair<QString, std::string>>& files);

// The members of a container, in the order they were added: (UTF-8 name, bytes).
std::vector<std::pair<std::string, std::string>> containerMembers(const QString& fileName);

// Every file below a folder, as paths relative to it, sorted; the markers of
// the folders the program created are not counted.
std::vector<QString> filesBelow(const QString& folder);

// A private directory chosen in a settings store of its own.
class PrivateDirFixture {
 public:
  PrivateDirFixture();
  Settings& settings() { return settings_; }
  QString updateFile() const { return settings_.PrivateDir + QStringLiteral("update.dat"); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  Settings settings_;
};

// Writes real files, but all of them together stop after `budget` bytes.
class FailingFileLayer : public FileLayer {
 public:
  explicit FailingFileLayer(qint64 budget) : budget_(std::make_shared<qint64>(budget)) {}
  std::unique_ptr<QIODevice> OpenForWriting(const QString& fileName) const override;

 private:
  std::shared_ptr<qint64> budget_;
};

}  // namespace chipdex::test
