/*
 * Tests installing update packages: a package wraps a RAR archive in a header (packageAround,
 * WritePackage), and UpdateFromPackage checks that header, lists the entries and the readme,
 * passes the readme to a confirmation callback, then replaces update.dat in the private directory
 * with a container of the entries. The Package fixture tests feed it hostile headers and damaged,
 * cut, encrypted or misnamed archives. Each of these must be refused with a given message while
 * the installed update, the stored version and the private folder stay as they were.
 * ExtractWithUnar is run against shell scripts put first on PATH. The UsersOwnFolder tests check
 * that installs, refusals and ResetUpdateState leave alone the files in a folder the user chose.
 */
#include "update_fixture.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"
#include "store/data_store.h"
#include "update/package_header.h"
#include "update/package_install.h"
#include "update/rar_format.h"
#include "update/rar_writer.h"
#include "update/unar_extract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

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
using ::testing::StartsWith;

// Returns the what() of an Error thrown by the action, or the text "no error" when the action
// returns normally; exceptions of other types are not caught here and reach the test itself.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// Packages are written into the fixture's private folder next to update.dat, and settings() is the
// same Settings object the installs change, so UpdateVersion read after an install shows what that
// install stored.
class Package : public ::testing::Test {
 protected:
  QString package(const char* name) const { return private_.dir().file(q(name)); }
  Settings& settings() { return private_.settings(); }

  // Builds a well-formed package with the real writer, the files going through packageFiles; a
  // second call with the same name overwrites the earlier package.
  QString writePackage(const char* name, quint32 version, const std::vector<std::pair<QString, std::string>>& files,
                       const std::string& readme = {}) {
    WritePackage(package(name), version, packageFiles(files), readme);
    return package(name);
  }
  // Stores the given bytes unchanged as a package, for hand-altered headers and wrapped sample
  // archives; names such as "bad.up" are reused, each call overwriting the file.
  QString rawPackage(const char* name, const QByteArray& bytes) {
    writeFile(package(name), bytes.toStdString());
    return package(name);
  }

  // Installs without asking; the readme the confirmation saw.
  std::vector<std::string> install(const QString& packageFile, const FileLayer& files = {}) {
    std::vector<std::string> shown;
    // The callback accepts every package, so these installs never decline; an Error from
    // UpdateFromPackage passes through install to messageOf.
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
    // filesBelow reports files only, so an empty tmp folder passes, while any file left by
    // extraction or by a half-written container fails with its name.
    for (const QString& file : filesBelow(settings().PrivateDir))
      EXPECT_EQ(file, q("update.dat")) << "left behind: " << file.toStdString();
  }

  test::PrivateDirFixture private_;
};

TEST_F(Package, HeaderFieldsAreCheckedWithTheirMessages) {
  // The unaltered package built from the stored RAR5 sample; every case copies it before changing
  // one byte, so each refusal comes from a single field.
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
  // Bytes 2 and 3 cleared together are refused with the same message as the single-byte cases.
  zeroLength[2] = zeroLength[3] = 0;
  EXPECT_EQ(messageOf([&] { install(rawPackage("bad.up", zeroLength)); }), "Неверный формат файла");

  // Setting byte 5 or 6 to 2 passes the format checks but not the version check: ReadPackageHeader
  // still succeeds, CheckPackageVersion says no, and the install's message names the package file.
  for (int offset : {5, 6}) {
    QByteArray bytes = sound;
    bytes[offset] = 2;
    const QString file = rawPackage("version.up", bytes);
    EXPECT_FALSE(CheckPackageVersion(ReadPackageHeader(file).header));
    EXPECT_EQ(messageOf([&] { install(file); }), "Неверная версия файла " + file.toStdString());
  }

  // A package cut to 21 bytes, or missing only its final byte, fails as a short read with the
  // stream's message, not with the format message.
  EXPECT_EQ(messageOf([&] { install(rawPackage("short.up", sound.left(21))); }), "Stream read error");
  EXPECT_EQ(messageOf([&] { install(rawPackage("short.up", sound.left(sound.size() - 1))); }),
            "Stream read error");
  // Reading the header of the intact package installs nothing: after all the refused installs and
  // this read, update.dat still does not exist.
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
  // The readme is split at CRLF and handed over in code page 1251, one string per line.
  EXPECT_THAT(install(a), ElementsAre(utf8ToCp1251("первая строка"), utf8ToCp1251("вторая"),
                                      utf8ToCp1251("третья")));
  // Member names are stored in lower case and kept in archive order (zeta before alpha), not
  // sorted.
  EXPECT_THAT(test::containerMembers(private_.updateFile()),
              ElementsAre(Pair("element.txt", "new element"), Pair("zeta.txt", "z"),
                          Pair("alpha.bmp", "a")));
  EXPECT_EQ(settings().UpdateVersion, 0x00020000u);

  // Any version over any: 1.05 over 2.00.
  EXPECT_THAT(install(writePackage("b.up", 0x00010005, {{q("b.txt"), "only b"}})), IsEmpty());
  // A package without a readme gives the callback no lines, and the new container holds only
  // b.txt: nothing of the previous update is kept.
  EXPECT_THAT(test::containerMembers(private_.updateFile()), ElementsAre(Pair("b.txt", "only b")));
  // A fresh Settings loaded from the same store file shows that the version and the present flag
  // were written to the file, not only kept in memory.
  Settings reloaded(settings().StoreFile);
  LoadSettings(reloaded);
  EXPECT_EQ(VersionText(reloaded.UpdateVersion), q("1.05"));
  EXPECT_TRUE(reloaded.UpdatePresent);
  expectNoLeftovers();
}

TEST_F(Package, InstalledUpdateOverlaysTheMainContainer) {
  test::TempDir program;
  // The main container is written with dataDatKey, as the DataStore below expects to find it in
  // the program folder.
  test::writeContainer(program.file(q("data.dat")),
                       {{q("element.txt"), "old element"}, {q("dict.txt"), "old dict"}}, dataDatKey());
  install(writePackage("new.up", 0x00010002, {{q("Element.TXT"), "corrected\r\nrow"}}));
  DataStore store(program.path(), settings());
  store.Open();
  std::vector<std::string> lines;
  // element.txt comes from the installed update, split at its CRLF, while dict.txt, absent from
  // the update, still comes from data.dat.
  store.Container().LoadStrings(q("element.txt"), lines);
  EXPECT_THAT(lines, ElementsAre("corrected", "row"));
  // The same vector is reused; the expectation shows that LoadStrings replaces its content rather
  // than appending to it.
  store.Container().LoadStrings(q("dict.txt"), lines);
  EXPECT_THAT(lines, ElementsAre("old dict"));
}

TEST_F(Package, SamplesOfTheRarArchiverInstall) {
  // This sample holds four 4096-byte files named test1.bin to test4.bin, which are stored in that
  // order.
  install(rawPackage("rar5.up", packageAround(sampleArchive("test_read_format_rar5_multiple_files.rar"))));
  const auto members = test::containerMembers(private_.updateFile());
  ASSERT_EQ(members.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(members[i].first, "test" + std::to_string(i + 1) + ".bin");
    EXPECT_EQ(members[i].second.size(), 4096u);
  }

  // The archive comment of this sample becomes the single readme line shown to the callback.
  EXPECT_THAT(install(rawPackage("cmt.up", packageAround(sampleArchive("test_read_format_rar_subblock.rar")))),
              ElementsAre("test rar with archive comment"));
  EXPECT_THAT(test::containerMembers(private_.updateFile()),
              ElementsAre(Pair("test.txt", "test text document\r\n")));

  // test.txt and testdir/test.txt would both be stored as test.txt.
  const std::string before = readFile(private_.updateFile());
  // Refused after the earlier install, so update.dat must stay byte for byte as it was, which the
  // comparison with before checks.
  EXPECT_EQ(messageOf([&] { install(rawPackage("dup.up", packageAround(sampleArchive("test_read_format_rar.rar")))); }),
            "Неверный формат файла");
  EXPECT_EQ(messageOf([&] {
              install(rawPackage("bad.up", packageAround(sampleArchive("test_read_format_rar_invalid1.rar"))));
            }),
            "Неверный формат файла");
  EXPECT_EQ(readFile(private_.updateFile()), before);
  expectNoLeftovers();
}

// A RAR 4 archive of the package writer with its file headers at hand.
class WrittenArchive {
 public:
  // The archive is written through a QBuffer onto the bytes member; Finish ends it.
  explicit WrittenArchive(const std::vector<std::pair<QString, std::string>>& files) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RarWriter writer(buffer);
    for (const PackageFile& file : packageFiles(files)) writer.AddFile(file.name, file.bytes, file.modified);
    writer.Finish();
  }
  // Where the first file header starts: after the signature and the main header.
  static constexpr int kFirstFile = 7 + 13;
  // Reads the 16-bit little-endian header size at offset 5 of a block; dataAt adds it, giving
  // where the file's data follows its header.
  int headerSize(int at) const { return qFromLittleEndian<quint16>(bytes.constData() + at + 5); }
  int dataAt(int at) const { return at + headerSize(at); }
  // Sets the header's CRC after a change to it.
  void fixHeaderCrc(int at) {
    // The CRC of the whole header goes little-endian into its first two bytes, so an altered
    // header still passes its own check and the damage under test is the one the reader meets.
    qToLittleEndian<quint16>(rar::HeaderCrc(bytes.mid(at, headerSize(at))), bytes.data() + at);
  }

  QByteArray bytes;
};

TEST_F(Package, DamagedEntriesAreRefusedAndTheInstalledUpdateStays) {
  install(writePackage("a.up", 0x00010002, {{q("a.txt"), "old update"}}));
  const std::string before = readFile(private_.updateFile());
  // libarchive's failure sends the archive to unar, which can't read it either.
  const auto unreadable = StartsWith("Невозможно прочитать");

  WrittenArchive flipped({{q("tcolor.txt"), "red green blue"}});
  // One bit of the stored data's fifth byte is flipped while every header stays intact, so only
  // the data check can notice.
  flipped.bytes[flipped.dataAt(WrittenArchive::kFirstFile) + 4] ^= 0x01;
  EXPECT_THAT(messageOf([&] { install(rawPackage("flip4.up", packageAround(flipped.bytes))); }), unreadable);

  WrittenArchive wrongCrc({{q("tcolor.txt"), "red green blue"}});
  wrongCrc.bytes[WrittenArchive::kFirstFile + 16] ^= 0x01;  // FILE_CRC
  // The header CRC is refreshed after the change to the file CRC field, so the only disagreement
  // left is between the data and its stated CRC.
  wrongCrc.fixHeaderCrc(WrittenArchive::kFirstFile);
  EXPECT_THAT(messageOf([&] { install(rawPackage("crc4.up", packageAround(wrongCrc.bytes))); }), unreadable);

  QByteArray rar5 = sampleArchive("test_read_format_rar5_stored.rar");
  // The sample stores its text as plain bytes; one letter in it is changed to upper case, which
  // only the data CRC can catch.
  const qsizetype text = rar5.indexOf("hello li");
  ASSERT_GT(text, 0);
  rar5[text + 2] = 'L';
  EXPECT_THAT(messageOf([&] { install(rawPackage("flip5.up", packageAround(rar5))); }), unreadable);

  // After all three refusals, update.dat and the stored version are still those of a.up.
  EXPECT_EQ(readFile(private_.updateFile()), before);
  EXPECT_EQ(settings().UpdateVersion, 0x00010002u);
  expectNoLeftovers();
}

TEST_F(Package, CutOrEmptyArchivesAreRefusedAndTheInstalledUpdateStays) {
  install(writePackage("a.up", 0x00010002, {{q("a.txt"), "old update"}}));
  const std::string before = readFile(private_.updateFile());
  // True only for the exact format message; any other message, such as a read error, counts as a
  // failure.
  auto refused = [&](const QByteArray& archive) {
    return messageOf([&] { install(rawPackage("cut.up", packageAround(archive))); }) == "Неверный формат файла";
  };

  // RAR 5 ends with its end-of-archive header: any cut before the end is damage.
  const QByteArray rar5 = sampleArchive("test_read_format_rar5_stored.rar");
  // Every prefix, from the empty archive up to one byte short of the whole.
  for (qsizetype cut = 0; cut < rar5.size(); ++cut) EXPECT_TRUE(refused(rar5.left(cut))) << cut;

  // RAR 4: a block cut in its header or its data is damage; without the end
  // marker alone every block is whole, as older archivers leave it.
  const WrittenArchive two({{q("dict.txt"), "dictionary"}, {q("tcolor.txt"), "colours"}});
  // The first file's data is the 10 bytes of "dictionary", so second is where the second file
  // header starts. The cuts fall 1 and 6 bytes into that header, 20 bytes past its start, and 3
  // bytes into the 7 bytes of "colours".
  const int second = two.dataAt(WrittenArchive::kFirstFile) + 10;
  for (int cut : {second + 1, second + 6, second + 20, two.dataAt(second) + 3})
    EXPECT_TRUE(refused(two.bytes.left(cut))) << cut;
  EXPECT_EQ(readFile(private_.updateFile()), before);

  // An archive with no entries at all is refused with the same message and leaves the update
  // alone.
  EXPECT_TRUE(refused(WrittenArchive(std::vector<std::pair<QString, std::string>>{}).bytes));
  EXPECT_EQ(readFile(private_.updateFile()), before);
  expectNoLeftovers();

  // Dropping only the last 7 bytes, the end marker, leaves every block whole, and the package
  // installs both files.
  install(rawPackage("whole.up", packageAround(two.bytes.left(two.bytes.size() - 7))));
  EXPECT_THAT(test::containerMembers(private_.updateFile()),
              ElementsAre(Pair("dict.txt", "dictionary"), Pair("tcolor.txt", "colours")));
}

TEST_F(Package, EightBitNamesOfOlderArchiversAreReadAsCodePage1251) {
  WrittenArchive archive({{q("abcde.txt"), "scheme"}});
  const std::string name = utf8ToCp1251("схема");
  // Offset 32 of the first file header is where the writer put the 5-byte name "abcde". Its
  // replacement is also 5 bytes in code page 1251, so the length fields stay right and only the
  // header CRC needs redoing.
  archive.bytes.replace(WrittenArchive::kFirstFile + 32, 5, QByteArray::fromStdString(name));
  archive.fixHeaderCrc(WrittenArchive::kFirstFile);
  install(rawPackage("cp1251.up", packageAround(archive.bytes)));
  EXPECT_THAT(test::containerMembers(private_.updateFile()), ElementsAre(Pair("схема.txt", "scheme")));
}

TEST_F(Package, EncryptedEntriesAreRefused) {
  // 16 bytes: a size that ciphertext could have.
  WrittenArchive encrypted({{q("tcolor.txt"), "0123456789abcdef"}});
  // The flags sit at offset 3 of the file header; bit 0x04 is set there and the header CRC redone,
  // so the header is otherwise valid.
  const int flagsAt = WrittenArchive::kFirstFile + 3;
  encrypted.bytes[flagsAt] = static_cast<char>(encrypted.bytes[flagsAt] | 0x04);
  encrypted.fixHeaderCrc(WrittenArchive::kFirstFile);
  EXPECT_EQ(messageOf([&] { install(rawPackage("enc.up", packageAround(encrypted.bytes))); }),
            "Неверный формат файла");

  // RAR 5: the file header's extra record (at 0x3d, after the name) made an
  // encryption record, the header's CRC32 (at 0x17, over 0x1b to 0x48) set.
  QByteArray rar5 = sampleArchive("test_read_format_rar5_stored.rar");
  // Guards the offset: if the sample's layout differed, this fails instead of the test altering an
  // unrelated byte.
  ASSERT_EQ(rar5[0x3e], '\x03');
  rar5[0x3e] = '\x01';
  // The header CRC32 is recomputed over the range given above, so the reader gets a consistent
  // header whose only change is the record type.
  qToLittleEndian<quint32>(rar::Crc32(rar5.mid(0x1b, 0x48 - 0x1b)), rar5.data() + 0x17);
  EXPECT_EQ(messageOf([&] { install(rawPackage("enc5.up", packageAround(rar5))); }), "Неверный формат файла");
  // No update was installed in this test, and the refusal did not create one.
  EXPECT_FALSE(QFile::exists(private_.updateFile()));
  expectNoLeftovers();
}

TEST_F(Package, HostileEntryNamesNeverWriteOutsideAndRefuseThePackage) {
  for (const char* name : {"../escape.txt", "/tmp/escape.txt", "dir/../../escape.txt"}) {
    // Each package is built by the real writer, so only the entry name is hostile; each one is
    // refused with the format message.
    EXPECT_EQ(messageOf([&] { install(writePackage("evil.up", 0x00010002, {{q(name), "x"}})); }),
              "Неверный формат файла")
        << name;
  }
  // Neither the packages' folder nor the private folder got the escaped file, and nothing was
  // installed.
  EXPECT_FALSE(QFile::exists(private_.dir().file(q("escape.txt"))));
  EXPECT_FALSE(QFile::exists(settings().PrivateDir + q("escape.txt")));
  EXPECT_FALSE(QFile::exists(private_.updateFile()));
  expectNoLeftovers();
}

TEST_F(Package, DecliningChangesNothing) {
  install(writePackage("a.up", 0x00010002, {{q("a.txt"), "a"}}));
  const std::string before = readFile(private_.updateFile());
  // Declining makes UpdateFromPackage return false; the callback receives the version as text,
  // 0x00010003 shown as "1.03".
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
  // Two 150 000-byte files make the budgets below fall at different stages of the install.
  std::string big(150000, 'b');
  const QString b = writePackage("b.up", 0x00010003, {{q("one.txt"), big}, {q("two.txt"), "2"}, {q("three.bmp"), big}});
  // The archive part, two extracted files and the container: about 900 000 bytes in all.
  for (qint64 budget : {0, 1, 1000, 150100, 300100, 450100, 451000, 600000, 750000, 900000}) {
    // Each budget lets the file layer run out at another point; the install must throw, keep
    // update.dat and the version, and remove what it had written.
    const std::string message = messageOf([&] { install(b, test::FailingFileLayer(budget)); });
    EXPECT_NE(message, "no error") << budget;
    EXPECT_EQ(readFile(private_.updateFile()), before) << budget;
    EXPECT_EQ(settings().UpdateVersion, 0x00010002u);
    expectNoLeftovers();
  }
  // A budget above the whole install lets the same package through, with all three members stored.
  install(b, test::FailingFileLayer(2000000));
  EXPECT_EQ(test::containerMembers(private_.updateFile()).size(), 3u);
}

// A stand-in for unar, first on PATH while the object lives: a shell script
// that gets unar's arguments ("$8" is the output folder).
class FakeUnar {
 public:
  // Saves PATH, writes the script owner-executable into a temporary bin folder, and puts that
  // folder first on PATH. The destructor puts the saved PATH back, and copying is deleted so that
  // only one object restores it.
  explicit FakeUnar(const std::string& script) : path_(qgetenv("PATH")) {
    const QString program = bin_.file(q("unar"));
    writeFile(program, "#!/bin/sh\n" + script + "\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", (bin_.path() + q(":") + QString::fromLocal8Bit(path_)).toLocal8Bit());
  }
  ~FakeUnar() { qputenv("PATH", path_); }
  FakeUnar(const FakeUnar&) = delete;
  FakeUnar& operator=(const FakeUnar&) = delete;

 private:
  test::TempDir bin_;
  QByteArray path_;
};

// Describes an entry as the archive listing would: name and path alike, with the size and CRC32 of
// the bytes the extraction must produce.
PackageEntry listedEntry(const std::string& name, const std::string& bytes) {
  PackageEntry entry;
  entry.name = name;
  entry.path = name;
  entry.size = static_cast<qint64>(bytes.size());
  entry.crc = rar::Crc32(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return entry;
}

TEST(UnarExtraction, TakesOnlyTheListedEntriesWholeAndLeavesNothingElse) {
  test::TempDir work;
  const QString directory = work.file(q("extracted/"));
  QDir().mkpath(directory);
  // The script writes the listed file, an unlisted file, a symbolic link to /etc/hostname and a
  // file in a subfolder, all into the output folder.
  const FakeUnar unar(
      "printf abc > \"$8/a.txt\"; printf more > \"$8/extra.txt\"; ln -s /etc/hostname \"$8/link.txt\"; "
      "mkdir \"$8/sub\"; printf xyz > \"$8/sub/b.txt\"");
  // Only the listed a.txt may stay: the unlisted file, the link and the subfolder are removed.
  ExtractWithUnar(q("archive"), directory, {listedEntry("a.txt", "abc")}, work.path());
  EXPECT_THAT(filesBelow(work.path()), ElementsAre(q("extracted/a.txt")));

  auto refusal = [&](const std::vector<PackageEntry>& entries) {
    return messageOf([&] { ExtractWithUnar(q("archive"), directory, entries, work.path()); });
  };
  QFile::remove(directory + q("a.txt"));
  PackageEntry inFolder = listedEntry("b.txt", "xyz");
  // The first refusal lists a.txt and sub/b.txt with correct bytes, so it fails only at extra.txt,
  // whose CRC is off by one bit; the message names that entry.
  inFolder.path = "sub/b.txt";
  PackageEntry wrongCrc = listedEntry("extra.txt", "more");
  wrongCrc.crc ^= 1;
  // The expected size of 5 bytes differs from the 4 bytes "more" the script writes.
  PackageEntry wrongSize = listedEntry("extra.txt", "more!");
  QFile hostname(q("/etc/hostname"));
  ASSERT_TRUE(hostname.open(QIODevice::ReadOnly));
  // The expected bytes are those of the link's target, so content and size match and the refusal
  // comes from the entry being a link.
  const PackageEntry throughLink = listedEntry("link.txt", hostname.readAll().toStdString());
  EXPECT_EQ(refusal({listedEntry("a.txt", "abc"), inFolder, wrongCrc}), "Невозможно прочитать файл extra.txt из архива");
  EXPECT_EQ(refusal({wrongSize}), "Невозможно прочитать файл extra.txt из архива");
  EXPECT_EQ(refusal({throughLink}), "Невозможно прочитать файл link.txt из архива");
  // An entry that unar never wrote is refused as unreadable too.
  EXPECT_EQ(refusal({listedEntry("missing.txt", "")}), "Невозможно прочитать файл missing.txt из архива");
  // After every refusal no file is left anywhere in the work folder, not even the correctly
  // written ones.
  EXPECT_THAT(filesBelow(work.path()), IsEmpty());
}

TEST(UnarExtraction, FailureOrTimeOutRefusesTheArchive) {
  test::TempDir work;
  {
    // A script that sleeps for 30 seconds against a 300 ms limit ends in the time-out message.
    const FakeUnar unar("exec sleep 30");
    EXPECT_EQ(messageOf([&] {
                ExtractWithUnar(q("archive"), work.path(), {listedEntry("a.txt", "")}, work.path(),
                                std::chrono::milliseconds(300));
              }),
              "Невозможно прочитать архив: распаковка длится слишком долго");
  }
  {
    // The output is right but the exit code is 1: a failing unar refuses the archive, and the file
    // it wrote is removed.
    const FakeUnar unar("printf abc > \"$8/a.txt\"; exit 1");
    EXPECT_THAT(messageOf([&] { ExtractWithUnar(q("archive"), work.path(), {listedEntry("a.txt", "abc")}, work.path()); }),
                StartsWith("Невозможно прочитать архив: "));
  }
  EXPECT_THAT(filesBelow(work.path()), IsEmpty());
}

// A user's own folder chosen as the private directory, with a "tmp" folder of
// their own holding files whose names start with "tmp".
class UsersOwnFolder : public ::testing::Test {
 protected:
  // The user's tmp folder holds files named with "tmp", one of them starting with "tmpchipdex", as
  // the install's own leftovers do. good_ is a valid package and bad_ wraps the invalid sample.
  UsersOwnFolder() {
    QDir().mkpath(home_.file(q("tmp/tmpproject")));
    writeFile(home_.file(q("tmp/tmpnotes.txt")), "notes");
    writeFile(home_.file(q("tmp/tmpproject/main.c")), "int main;");
    writeFile(home_.file(q("tmp/tmpchipdex-notes")), "looks alike");
    EXPECT_TRUE(ChoosePrivateDir(settings_, home_.path()));
    good_ = home_.file(q("good.up"));
    WritePackage(good_, 0x00010002, packageFiles({{q("a.txt"), "a"}}), {});
    bad_ = home_.file(q("bad.up"));
    writeFile(bad_, packageAround(sampleArchive("test_read_format_rar_invalid1.rar")).toStdString());
  }

  void expectUserFilesKept(const char* after) {
    EXPECT_EQ(readFile(home_.file(q("tmp/tmpnotes.txt"))), "notes") << after;
    EXPECT_EQ(readFile(home_.file(q("tmp/tmpproject/main.c"))), "int main;") << after;
    EXPECT_EQ(readFile(home_.file(q("tmp/tmpchipdex-notes"))), "looks alike") << after;
  }

  // With confirm false the callback declines, so UpdateFromPackage returns false.
  bool install(const QString& package, bool confirm = true) {
    return UpdateFromPackage(settings_, package, [&](const QString&, std::vector<std::string>) { return confirm; });
  }

  test::TempDir home_;
  // Declared after home_, so the folder exists when the path of the settings file is taken from
  // it.
  Settings settings_{home_.file(q("microchips.ini"))};
  QString good_;
  QString bad_;
};

TEST_F(UsersOwnFolder, InstallRefusalDeclineAndResetKeepTheUsersFilesAndFolders) {
  EXPECT_TRUE(install(good_));
  expectUserFilesKept("install");
  EXPECT_EQ(messageOf([&] { install(bad_); }), "Неверный формат файла");
  expectUserFilesKept("refusal");
  EXPECT_FALSE(install(good_, false));
  expectUserFilesKept("decline");
  ResetUpdateState(settings_);
  expectUserFilesKept("reset");
  EXPECT_FALSE(QFile::exists(home_.file(q("update.dat"))));
  // Reset removed update.dat; what remains is only the user's files, the two packages and the
  // settings file.
  EXPECT_THAT(filesBelow(home_.path()),
              ElementsAre(q("bad.up"), q("good.up"), q("microchips.ini"), q("tmp/tmpchipdex-notes"),
                          q("tmp/tmpnotes.txt"), q("tmp/tmpproject/main.c")));
}

TEST_F(UsersOwnFolder, LeftoversOfAStoppedInstallGoAtTheNextStartOrInstall) {
  auto leaveLeftovers = [&] {
    // Leftovers shaped like an interrupted install, a folder with a file in it and a loose file,
    // each "tmpchipdex-" plus six characters, inside the TempDir from the settings.
    QDir().mkpath(settings_.TempDir + q("tmpchipdex-Ef34Gh"));
    writeFile(settings_.TempDir + q("tmpchipdex-Ab12Cd"), std::string(1000, 'x'));
    writeFile(settings_.TempDir + q("tmpchipdex-Ef34Gh/extracted.txt"), "half");
  };
  leaveLeftovers();
  EXPECT_TRUE(install(good_));
  expectUserFilesKept("install");
  // The install removed both leftovers while keeping "tmpchipdex-notes", which shares their
  // prefix.
  EXPECT_FALSE(QFileInfo::exists(settings_.TempDir + q("tmpchipdex-Ab12Cd")));
  EXPECT_FALSE(QFileInfo::exists(settings_.TempDir + q("tmpchipdex-Ef34Gh")));

  leaveLeftovers();
  test::TempDir program;
  test::writeContainer(program.file(q("data.dat")), {{q("a.txt"), "data"}}, dataDatKey());
  // Opening a DataStore at start removes the same leftovers, again without touching the user's
  // files.
  DataStore store(program.path(), Settings(settings_.StoreFile));
  store.Open();
  expectUserFilesKept("start");
  EXPECT_FALSE(QFileInfo::exists(settings_.TempDir + q("tmpchipdex-Ab12Cd")));
  EXPECT_FALSE(QFileInfo::exists(settings_.TempDir + q("tmpchipdex-Ef34Gh")));
}

TEST(OwnFolders, ResetRemovesTheFoldersTheProgramMadeOnlyWhenNothingElseIsInThem) {
  test::TempDir home;
  Settings settings(home.file(q("microchips.ini")));
  // The chosen folder and its parents do not exist yet; after reset the folder that was made for
  // it is gone.
  ASSERT_TRUE(ChoosePrivateDir(settings, home.file(q("made/by/program"))));
  ResetUpdateState(settings);
  EXPECT_FALSE(QFileInfo::exists(home.file(q("made/by/program"))));

  ASSERT_TRUE(ChoosePrivateDir(settings, home.file(q("made/by/program"))));
  // With a user's file inside, reset keeps both the folder and the file.
  writeFile(settings.PrivateDir + q("mine.txt"), "user's");
  ResetUpdateState(settings);
  EXPECT_EQ(readFile(home.file(q("made/by/program/mine.txt"))), "user's");
}

}  // namespace
}  // namespace chipdex
