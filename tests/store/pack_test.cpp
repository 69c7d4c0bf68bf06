/*
 * Tests for the chipdex-pack command-line tool, run as a separate process on a folder of files and
 * on containers built by the test helpers. The build, extract, cat and list commands are checked
 * against the container classes and the hand layout. Every failure must print its message to
 * standard error and exit with status 1.
 */
#include "support/container_fixture.h"
#include "core/text_encoding.h"
#include "store/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace chipdex {
namespace {

using test::codeBytes;
using test::layoutContainer;
using test::readFile;
using test::q;
using test::TempDir;
using test::writeContainer;
using test::writeFile;
using ::testing::ElementsAre;

struct Result {
  int status;
  std::string out;
  std::string err;
};

// A process that does not exit normally reports -1, so a crash cannot pass as a real status; the
// wait is capped at 60 seconds.
Result pack(const QStringList& arguments) {
  QProcess process;
  process.start(q(CHIPDEX_PACK), arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// A folder of catalogue files, one with an upper-case name.
class PackTool : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(source());
    writeFile(source() + q("Element.TXT"), "chip\\1\r\nchip\\2\r\n");
    // The file is 200002 bytes ending in NUL and 0xff, so the build must carry binary bytes
    // through a large record.
    writeFile(source() + q("bigger.bin"), std::string(200000, '\x5a') + std::string("\0\xff", 2));
    writeFile(source() + q("empty.txt"), "");
    writeFile(source() + q("схема.txt"), "cyrillic name");
    // The subfolder must not become a member; the expected plain layout lists only the four files.
    QDir().mkpath(source() + q("subfolder"));
  }

  QString source() const { return dir.file(q("src/")); }
  QString file(const char* name) const { return dir.file(q(name)); }

  TempDir dir;
};

TEST_F(PackTool, BuiltContainerReadsBackByteForByte) {
  ASSERT_EQ(pack({q("build"), source(), file("data.dat")}).status, 0);
  // Without --plain, build uses the data key.
  auto container = TCommonStream::OpenContainer(file("data.dat"), dataDatKey());
  container->FromContainer = true;
  EXPECT_EQ(container->LoadBytes(q("element.txt")).toStdString(), readFile(source() + q("Element.TXT")));

  ASSERT_EQ(pack({q("extract"), file("data.dat"), file("out")}).status, 0);
  for (const char* name : {"bigger.bin", "empty.txt", "схема.txt"}) {
    EXPECT_EQ(readFile(file("out/") + q(name)), readFile(source() + q(name))) << name;
    // cat applies the name rule, so a drive path in upper case still finds the member.
    const Result cat = pack({q("cat"), file("data.dat"), q("C:\\any\\") + q(name).toUpper()});
    EXPECT_EQ(cat.status, 0);
    EXPECT_EQ(cat.out, readFile(source() + q(name))) << name;
  }
  // Extract writes each member under its stored lower-case name.
  EXPECT_EQ(readFile(file("out/element.txt")), readFile(source() + q("Element.TXT")));
}

TEST_F(PackTool, PlainBuildAddsLowerCasedNamesInOrder) {
  ASSERT_EQ(pack({q("build"), source(), file("update.dat"), q("--plain")}).status, 0);
  const std::vector<test::Member> expected = {
      {q("bigger.bin"), readFile(source() + q("bigger.bin"))},
      {q("element.txt"), readFile(source() + q("Element.TXT"))},
      {q("empty.txt"), ""},
      {q("схема.txt"), "cyrillic name"}};
  // Names are lower-cased and added in sorted order, and with --plain the file equals the unkeyed
  // hand layout.
  EXPECT_EQ(readFile(file("update.dat")), layoutContainer(expected));
}

TEST_F(PackTool, KeyTextIsTakenAsUtf8AndCodedInCp1251) {
  // The key argument arrives as UTF-8 and is converted to cp1251, so the library opens the file
  // with the cp1251 bytes.
  ASSERT_EQ(pack({q("build"), source(), file("c.dat"), q("--key"), q("ключ")}).status, 0);
  EXPECT_NO_THROW(TCommonStream::OpenContainer(file("c.dat"), utf8ToCp1251("ключ")));
  EXPECT_EQ(pack({q("list"), file("c.dat"), q("--key"), q("ключ")}).status, 0);
}

TEST_F(PackTool, ListShowsNameSizeAndOffsetWithEitherDefaultKey) {
  const std::vector<test::Member> members = {{q("b.txt"), "bb"}, {q("a.txt"), "a"}};
  writeContainer(file("data.dat"), members, dataDatKey());
  writeContainer(file("update.dat"), members, "");
  for (const char* name : {"data.dat", "update.dat"}) {
    // Without --key, the tool reads both the data-keyed file and the unkeyed one.
    const Result result = pack({q("list"), file(name)});
    EXPECT_EQ(result.status, 0) << result.err;
    // Each line gives name, size and offset, sorted by name. With two entries the directory ends
    // at 8 + 2 × 34 = 76, where b.txt, laid out first, starts. a.txt follows b.txt's 4-byte size
    // and 2 bytes, at 82.
    EXPECT_EQ(result.out, "a.txt\t1\t82\nb.txt\t2\t76\n") << name;
  }
}

TEST_F(PackTool, FailuresPrintTheMessageAndExitWithOne) {
  writeContainer(file("data.dat"), {{q("a.txt"), "a"}}, dataDatKey());
  writeFile(file("broken.dat"), "not a container");
  std::string evil = layoutContainer({{q("../evil.txt"), "x"}});
  writeFile(file("evil.dat"), evil);
  struct Case {
    QStringList arguments;
    std::string message;
  };
  // Listing data.dat with --plain reads it without its key, which shows up as a broken file. A
  // member name holding ../ is refused on extract.
  const Case cases[] = {
      {{q("cat"), file("data.dat"), q("b.txt")}, "Файл b.txt не существует\n"},
      {{q("list"), file("broken.dat")}, "Файл испорчен\n"},
      {{q("list"), file("data.dat"), q("--plain")}, "Файл испорчен\n"},
      {{q("list"), file("none.dat")}, "Cannot open file " + file("none.dat").toStdString() + "\n"},
      {{q("build"), file("none"), file("x.dat")}, "Cannot open file " + file("none").toStdString() + "\n"},
      {{q("extract"), file("evil.dat"), file("out")}, "Недопустимое имя файла ../evil.txt\n"},
  };
  for (const Case& c : cases) {
    const Result result = pack(c.arguments);
    EXPECT_EQ(result.status, 1) << c.arguments.join(q(" ")).toStdString();
    EXPECT_EQ(result.err, c.message);
  }
  // The refused name leaves nothing outside the output folder.
  EXPECT_FALSE(QFile::exists(dir.file(q("evil.txt"))));
  // Missing arguments, an unknown command and --key without a value all print the usage text
  // instead.
  for (const QStringList& arguments : {QStringList{}, QStringList{q("list")}, QStringList{q("frob"), q("x")},
                                       QStringList{q("list"), file("data.dat"), q("--key")}}) {
    const Result result = pack(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, ::testing::StartsWith("usage: chipdex-pack"));
  }
}

}  // namespace
}  // namespace chipdex
