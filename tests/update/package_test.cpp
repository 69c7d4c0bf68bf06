#include "update_fixture.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"
#include "store/data_store.h"
#include "update/package_header.h"
#include "update/package_install.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace chipdex {
namespace {

using test::filesBelow;
using test::packageAround;
using test::packageFiles;
using test::q;
using test::readFile;
using test::sampleArchive;
using test::writeFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

class Package : public ::testing::Test {
 protected:
  QString package(const char* name) const { return private_.dir().file(q(name)); }
  Settings& settings() { return private_.settings(); }

  QString writePackage(const char* name, quint32 version, const std::vector<std::pair<QString, std::string>>& files,
                       const std::string& readme = {}) {
    WritePackage(package(name), version, packageFiles(files), readme);
    return package(name);
  }
  QString rawPackage(const char* name, const QByteArray& bytes) {
    writeFile(package(name), bytes.toStdString());
    return package(name);
  }

  // Installs without asking; the readme the confirmation saw.
  std::vector<std::string> install(const QString& packageFile, const FileLayer& files = {}) {
    std::vector<std::string> shown;
    UpdateFromPackage(settings(), packageFile,
                      [&](const QString&, std::vector<std::string> readme) {
                        shown = std::move(readme);
                        return true;
                      },
                      files);
    return shown;
  }

  // Nothing but update.dat (when installed) and the empty tmp folder.
  void expectNoLeftovers() {
    for (const QString& file : filesBelow(settings().PrivateDir))
      EXPECT_EQ(file, q("update.dat")) << "left behind: " << file.toStdString();
  }

  test::PrivateDirFixture private_;
};

TEST_F(Package, HeaderFieldsAreCheckedWithTheirMessages) {
  const QByteArray sound = packageAround(sampleArchive("test_read_format_rar5_stored.rar"));
  struct Case {
    int offset;
    char value;
    const char* message;
  };
  const std::vector<Case> cases = {
      {0, 'X', "Неверный формат файла"},              // signature
      {1, 'X', "Неверный формат файла"},
      {4, 2, "Неверный формат файла"},                // format mark
      {14, 'X', "Неверный формат файла"},             // "RF1"
      {16, '2', "Неверный формат файла"},
  };
  for (const Case& c : cases) {
    QByteArray bytes = sound;
    bytes[c.offset] = c.value;
    EXPECT_EQ(messageOf([&] { install(rawPackage("bad.up", bytes)); }), c.message) << c.offset;
  }
  QByteArray zeroLength = sound;
  zeroLength[2] = zeroLength[3] = 0;
  EXPECT_EQ(messageOf([&] { install(rawPackage("bad.up", zeroLength)); }), "Неверный формат файла");

  for (int offset : {5, 6}) {
    QByteArray bytes = sound;
    bytes[offset] = 2;
    const QString file = rawPackage("version.up", bytes);
    EXPECT_FALSE(CheckPackageVersion(ReadPackageHeader(file).header));
    EXPECT_EQ(messageOf([&] { install(file); }), "Неверная версия файла " + file.toStdString());
  }

  EXPECT_EQ(messageOf([&] { install(rawPackage("short.up", sound.left(21))); }), "Stream read error");
  EXPECT_EQ(messageOf([&] { install(rawPackage("short.up", sound.left(sound.size() - 1))); }),
            "Stream read error");
  const PackageInfo info = ReadPackageHeader(rawPackage("ok.up", sound));
  EXPECT_EQ(info.versionText, q("1.05"));
  EXPECT_TRUE(CheckPackageVersion(info.header));
  EXPECT_FALSE(QFile::exists(settings().PrivateDir + q("update.dat")));
  expectNoLeftovers();
}

TEST_F(Package, InstallKeepsEntryOrderAndReplacesTheWholePreviousUpdate) {
  const QString a = writePackage("a.up", 0x00020000,
                                 {{q("Element.TXT"), "new element"}, {q("zeta.txt"), "z"}, {q("alpha.bmp"), "a"}},
                                 utf8ToCp1251("первая строка\r\nвторая\r\nтретья"));
  EXPECT_THAT(install(a), ElementsAre(utf8ToCp1251("первая строка"), utf8ToCp1251("вторая"),
                                      utf8ToCp1251("третья")));
  EXPECT_THAT(test::containerMembers(private_.updateFile()),
              ElementsAre(Pair("element.txt", "new element"), Pair("zeta.txt", "z"),
                          Pair("alpha.bmp", "a")));
  EXPECT_EQ(settings().UpdateVersion, 0x00020000u);

  // Any version over any: 1.05 over 2.00.
  EXPECT_THAT(install(writePackage("b.up", 0x00010005, {{q("b.txt"), "only b"}})), IsEmpty());
  EXPECT_THAT(test::containerMembers(private_.updateFile()), ElementsAre(Pair("b.txt", "only b")));
  Settings reloaded(settings().StoreFile);
  LoadSettings(reloaded);
  EXPECT_EQ(VersionText(reloaded.UpdateVersion), q("1.05"));
  EXPECT_TRUE(reloaded.UpdatePresent);
  expectNoLeftovers();
}

TEST_F(Package, InstalledUpdateOverlaysTheMainContainer) {
  test::TempDir program;
  test::writeContainer(program.file(q("data.dat")),
                       {{q("element.txt"), "old element"}, {q("dict.txt"), "old dict"}}, dataDatKey());
  install(writePackage("new.up", 0x00010002, {{q("Element.TXT"), "corrected\r\nrow"}}));
  DataStore store(program.path(), settings());
  store.Open();
  std::vector<std::string> lines;
  store.Container().LoadStrings(q("element.txt"), lines);
  EXPECT_THAT(lines, ElementsAre("corrected", "row"));
  store.Container().LoadStrings(q("dict.txt"), lines);
  EXPECT_THAT(lines, ElementsAre("old dict"));
}

TEST_F(Package, SamplesOfTheRarArchiverInstall) {
  install(rawPackage("rar5.up", packageAround(sampleArchive("test_read_format_rar5_multiple_files.rar"))));
  const auto members = test::containerMembers(private_.updateFile());
  ASSERT_EQ(members.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(members[i].first, "test" + std::to_string(i + 1) + ".bin");
    EXPECT_EQ(members[i].second.size(), 4096u);
  }

  EXPECT_THAT(install(rawPackage("cmt.up", packageAround(sampleArchive("test_read_format_rar_subblock.rar")))),
              ElementsAre("test rar with archive comment"));
  EXPECT_THAT(test::containerMembers(private_.updateFile()),
              ElementsAre(Pair("test.txt", "test text document\r\n")));

  // test.txt and testdir/test.txt would both be stored as test.txt.
  const std::string before = readFile(private_.updateFile());
  EXPECT_EQ(messageOf([&] { install(rawPackage("dup.up", packageAround(sampleArchive("test_read_format_rar.rar")))); }),
            "Неверный формат файла");
  EXPECT_EQ(messageOf([&] {
              install(rawPackage("bad.up", packageAround(sampleArchive("test_read_format_rar_invalid1.rar"))));
            }),
            "Неверный формат файла");
  EXPECT_EQ(readFile(private_.updateFile()), before);
  expectNoLeftovers();
}

TEST_F(Package, HostileEntryNamesNeverWriteOutsideAndRefuseThePackage) {
  for (const char* name : {"../escape.txt", "/tmp/escape.txt", "dir/../../escape.txt"}) {
    EXPECT_EQ(messageOf([&] { install(writePackage("evil.up", 0x00010002, {{q(name), "x"}})); }),
              "Неверный формат файла")
        << name;
  }
  EXPECT_FALSE(QFile::exists(private_.dir().file(q("escape.txt"))));
  EXPECT_FALSE(QFile::exists(settings().PrivateDir + q("escape.txt")));
  EXPECT_FALSE(QFile::exists(private_.updateFile()));
  expectNoLeftovers();
}

TEST_F(Package, DecliningChangesNothing) {
  install(writePackage("a.up", 0x00010002, {{q("a.txt"), "a"}}));
  const std::string before = readFile(private_.updateFile());
  EXPECT_FALSE(UpdateFromPackage(settings(), writePackage("b.up", 0x00010003, {{q("b.txt"), "b"}}),
                                 [](const QString& version, std::vector<std::string>) {
                                   EXPECT_EQ(version, q("1.03"));
                                   return false;
                                 }));
  EXPECT_EQ(readFile(private_.updateFile()), before);
  EXPECT_EQ(settings().UpdateVersion, 0x00010002u);
  expectNoLeftovers();
}

TEST_F(Package, FileLayerFailingAtAnyPointKeepsTheOldUpdateAndLeavesNothing) {
  install(writePackage("a.up", 0x00010002, {{q("a.txt"), "old update"}}));
  const std::string before = readFile(private_.updateFile());
  std::string big(150000, 'b');
  const QString b = writePackage("b.up", 0x00010003, {{q("one.txt"), big}, {q("two.txt"), "2"}, {q("three.bmp"), big}});
  // The archive part, two extracted files and the container: about 900 000 bytes in all.
  for (qint64 budget : {0, 1, 1000, 150100, 300100, 450100, 451000, 600000, 750000, 900000}) {
    const std::string message = messageOf([&] { install(b, test::FailingFileLayer(budget)); });
    EXPECT_NE(message, "no error") << budget;
    EXPECT_EQ(readFile(private_.updateFile()), before) << budget;
    EXPECT_EQ(settings().UpdateVersion, 0x00010002u);
    expectNoLeftovers();
  }
  install(b, test::FailingFileLayer(2000000));
  EXPECT_EQ(test::containerMembers(private_.updateFile()).size(), 3u);
}

}  // namespace
}  // namespace chipdex
