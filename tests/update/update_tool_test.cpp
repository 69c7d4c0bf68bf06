/*
 * Runs the built update tool as a separate process through its build, show, install and reset
 * commands, checking exit status, standard output and error, the container written in the private
 * directory and the settings file. Each test gets a temporary directory with a source folder
 * holding a text file, a binary file with a Cyrillic name and an empty subfolder, plus a two-line
 * readme, and the tool's settings live under that directory.
 */
#include "update_fixture.h"

#include "core/text_encoding.h"
#include "store/container.h"
#include "update/rar_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace chipdex {
namespace {

using test::q;
using test::readFile;
using test::TempDir;
using test::writeFile;
using ::testing::HasSubstr;
using ::testing::Pair;
using ::testing::ElementsAre;

// Exit code of a normal exit, or -1 when the process crashed; out and err hold the whole captured
// streams.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// The tool run with a settings store of its own (XDG_CONFIG_HOME).
class UpdateTool : public ::testing::Test {
 protected:
  // path: the PATH the tool sees, when given.
  Result run(const QStringList& arguments, const QString& path = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps each run's settings apart from the user's and lets tests read config/microchips.ini
    // afterwards.
    environment.insert(q("XDG_CONFIG_HOME"), dir.file(q("config")));
    // An empty path keeps the inherited PATH; a given one replaces it, which lets a test hide an
    // external program.
    if (!path.isEmpty()) environment.insert(q("PATH"), path);
    process.setProcessEnvironment(environment);
    process.start(q(CHIPDEX_UPDATE), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
  }
  QString file(const char* name) const { return dir.file(q(name)); }
  QString source() const { return dir.file(q("src/")); }

  void SetUp() override {
    QDir().mkpath(source());
    // Upper-case name and CRLF: show lists it as element.txt with 8 bytes.
    writeFile(source() + q("Element.TXT"), "chip\\1\r\n");
    // Three bytes including a zero and 0xFF check binary content, and the name checks Cyrillic
    // encoding.
    writeFile(source() + q("схема.bmp"), std::string("\0\x01\xff", 3));
    // Stays empty and is later the source of a package with no files.
    QDir().mkpath(source() + q("folder"));
    writeFile(file("readme.txt"), "Исправлена строка\nНовый термин\n");
  }

  TempDir dir;
};

TEST_F(UpdateTool, BuildShowInstallAndReset) {
  ASSERT_EQ(run({q("build"), source(), file("new.up"), q("--version"), q("1.05"), q("--readme"), file("readme.txt")})
                .status,
            0);
  // Show prints tab-separated lines: the version, one per readme line, then each entry with its
  // lower-cased name and size.
  const Result shown = run({q("show"), file("new.up")});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out,
            "version\t1.05\nreadme\tИсправлена строка\nreadme\tНовый термин\n"
            "entry\telement.txt\t8\nentry\tсхема.bmp\t3\n");

  const Result installed = run({q("install"), file("new.up"), q("--private"), file("micro")});
  EXPECT_EQ(installed.status, 0) << installed.err;
  // The container holds the files in the order show listed them, content byte for byte.
  EXPECT_THAT(test::containerMembers(file("micro/update.dat")),
              ElementsAre(Pair("element.txt", "chip\\1\r\n"), Pair("схема.bmp", std::string("\0\x01\xff", 3))));
  EXPECT_THAT(readFile(file("config/microchips.ini")), HasSubstr("UpdateVersion=1.05"));

  // A second install uses the private directory of the settings; a package
  // without files is refused and the update stays.
  ASSERT_EQ(run({q("build"), file("src/folder"), file("empty.up"), q("--version"), q("2.00")}).status, 0);
  // No --private is given, so the tool uses the directory the previous install saved.
  const Result empty = run({q("install"), file("empty.up")});
  EXPECT_EQ(empty.status, 1);
  EXPECT_THAT(empty.err, HasSubstr("Неверный формат файла"));
  // Still the two members of the first install: the refused package left the container alone.
  EXPECT_EQ(test::containerMembers(file("micro/update.dat")).size(), 2u);
  EXPECT_THAT(readFile(file("config/microchips.ini")), HasSubstr("UpdateVersion=1.05"));

  EXPECT_EQ(run({q("reset")}).status, 0);
  EXPECT_FALSE(QDir(file("micro")).exists());
  EXPECT_THAT(readFile(file("config/microchips.ini")), ::testing::Not(HasSubstr("PrivateDir")));
}

// A valid RAR 3 archive that libarchive 3.6.2 unpacks wrongly installs whole
// through unar; without unar it is refused and the installed update stays.
TEST_F(UpdateTool, ArchiveLibarchiveCantUnpackInstallsThroughUnar) {
  // Skipped rather than failed where unar is absent, since the successful install needs it.
  if (QStandardPaths::findExecutable(q("unar")).isEmpty()) GTEST_SKIP() << "unar is not installed (scripts/setup.sh)";
  writeFile(file("multi.up"), test::packageAround(test::sampleArchive("test_read_format_rar_multi_lzss_blocks.rar"))
                                  .toStdString());
  ASSERT_EQ(run({q("build"), source(), file("old.up"), q("--version"), q("1.05")}).status, 0);
  ASSERT_EQ(run({q("install"), file("old.up"), q("--private"), file("micro")}).status, 0);
  const std::string before = readFile(file("micro/update.dat"));

  TempDir noUnar;
  // An empty folder as PATH hides unar from the tool.
  const Result refused = run({q("install"), file("multi.up")}, noUnar.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("Невозможно прочитать архив"));
  EXPECT_EQ(readFile(file("micro/update.dat")), before);
  // The refused install leaves no stray files beside the old container.
  EXPECT_EQ(test::filesBelow(file("micro/")), std::vector<QString>{q("update.dat")});

  const Result installed = run({q("install"), file("multi.up")});
  ASSERT_EQ(installed.status, 0) << installed.err;
  const auto members = test::containerMembers(file("micro/update.dat"));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].first, "multi_lzss_blocks_test.txt");
  // Expected size and CRC of the single member, checked with the RAR CRC32 routine.
  EXPECT_EQ(members[0].second.size(), 20131111u);
  EXPECT_EQ(rar::Crc32(members[0].second.data(), static_cast<qsizetype>(members[0].second.size())), 0x6BA21570u);
  EXPECT_EQ(test::filesBelow(file("micro/")), std::vector<QString>{q("update.dat")});
}

TEST_F(UpdateTool, FailuresPrintTheMessageAndExitWithOne) {
  ASSERT_EQ(run({q("build"), source(), file("new.up"), q("--version"), q("1.05")}).status, 0);
  std::string broken = readFile(file("new.up"));
  // Changing the fifth byte of a built package makes show and install reject it as malformed.
  broken[4] = 7;
  writeFile(file("broken.up"), broken);
  // One character over 16384, which build refuses and names in its message.
  writeFile(file("long.txt"), std::string(16385, 'x'));
  struct Case {
    QStringList arguments;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{q("install"), file("new.up")}, "Рабочий каталог не выбран"},
      {{q("show"), file("broken.up")}, "Неверный формат файла"},
      {{q("install"), file("broken.up"), q("--private"), file("micro")}, "Неверный формат файла"},
      {{q("show"), file("missing.up")}, "Cannot open file"},
      {{q("build"), source(), file("x.up"), q("--version"), q("one")}, "is not a valid integer value"},
      {{q("build"), source(), file("x.up"), q("--version"), q("1.05"), q("--readme"), file("long.txt")}, "16384"},
      {{q("build"), source(), file("x.up")}, "usage:"},
      {{q("frobnicate")}, "usage:"},
  };
  for (const Case& c : cases) {
    const Result result = run(c.arguments);
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_THAT(result.err, HasSubstr(c.message));
    // Failures write nothing to standard output.
    EXPECT_EQ(result.out, "");
  }
  // No failed build left an output file behind.
  EXPECT_FALSE(QFile::exists(file("x.up")));
  // The failed install forgot the directory it had just chosen, as the program does.
  EXPECT_FALSE(QDir(file("micro")).exists());
}

#ifdef CHIPDEX_SAMPLE_PACKAGE
// The demo's sample package corrects a chip row and adds a dictionary term.
TEST_F(UpdateTool, SamplePackageOfTheDemoInstalls) {
  const Result shown = run({q("show"), q(CHIPDEX_SAMPLE_PACKAGE)});
  EXPECT_EQ(shown.status, 0);
  EXPECT_THAT(shown.out, HasSubstr("version\t1.02\n"));
  EXPECT_THAT(shown.out, HasSubstr("entry\tdict.txt\t"));
  ASSERT_EQ(run({q("install"), q(CHIPDEX_SAMPLE_PACKAGE), q("--private"), file("micro")}).status, 0);
  bool term = false;
  for (const auto& [name, bytes] : test::containerMembers(file("micro/update.dat")))
    if (name == "dict.txt") term = bytes.find(utf8ToCp1251("\r\nКинескоп\\")) != std::string::npos;
  EXPECT_TRUE(term);
}
#endif

}  // namespace
}  // namespace chipdex
