/*
 * Checks two things: that update versions convert between "major.minor" text and the number major
 * × 65536 + minor, and how the settings store is loaded, saved, reset and used to make temporary
 * files. Each fixture test owns a temporary home holding the store file microchips.ini, and its
 * Settings is bound to that file when it is built. Tests first set fields on Settings, then call
 * SaveSettings and LoadSettings, and last inspect either the fields or the file itself through
 * QSettings in INI format.
 */
#include "support/container_fixture.h"
#include "core/error.h"
#include "store/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace chipdex {
namespace {

using test::q;
using test::TempDir;
using test::writeFile;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

// Each test has a settings store and a home for the private directory of its own.
class SettingsStore : public ::testing::Test {
 protected:
  QString storeFile() const { return home.file(q("microchips.ini")); }
  // The trailing slash matters: loaded PrivateDir values are compared with this exact text, and
  // TempDir is expected to be this plus "tmp/".
  QString privateDir() const { return home.file(q("work/")); }
  std::string storeText() const { return test::readFile(storeFile()); }
  void writeStore(const std::string& text) { writeFile(storeFile(), text); }

  TempDir home;
  // `home` is declared before `settings`, so it is built first and storeFile() already has a
  // directory when Settings is constructed; swapping the two members would break this.
  Settings settings{storeFile()};
};

TEST(UpdateVersion, TextAndNumberConvertBothWays) {
  struct Case {
    const char* text;
    quint32 number;
  };
  // Worked values: "1.01" is 1 × 65536 + 1 = 65537, and "65535.65535" fills all 32 bits, giving
  // 0xFFFFFFFF.
  for (const Case& c : {Case{"1.01", 65537}, Case{"2.12", 2 * 65536 + 12}, Case{"3.100", 3 * 65536 + 100},
                        Case{"0.00", 0}, Case{"65535.65535", 0xFFFFFFFF}}) {
    EXPECT_EQ(VersionFromText(q(c.text)), c.number) << c.text;
    EXPECT_EQ(VersionText(c.number), q(c.text)) << c.text;
  }
  // A one-digit minor part is also read, so "1.1" and "1.01" give the same number; this case is
  // not round-tripped.
  EXPECT_EQ(VersionFromText(q("1.1")), 65537u);
  // The minor part is written with at least two digits: 5 × 65536 + 7 comes back as "5.07", not
  // "5.7".
  EXPECT_EQ(VersionText(5 * 65536 + 7), q("5.07"));
}

TEST(UpdateVersion, UnreadableTextIsAConversionError) {
  // Each of these must throw: no dot, an empty part on either side, letters, a part over 65535 in
  // either position, and a sign.
  for (const char* text : {"", "1", "1.", ".5", "a.01", "1.x", "65536.0", "1.65536", "-1.01"}) {
    EXPECT_THROW(VersionFromText(q(text)), EConvertError) << text;
  }
  // The message quotes only the part that failed, here "x", not the whole text.
  EXPECT_THAT([] { VersionFromText(q("2.x")); }, ThrowsMessage<EConvertError>("'x' is not a valid integer value"));
}

TEST_F(SettingsStore, WithoutSectionUpdateEverythingHasItsDefaultAndNothingIsCreated) {
  LoadSettings(settings);
  EXPECT_TRUE(settings.PrivateDir.isEmpty());
  EXPECT_EQ(settings.UpdateVersion, kBaseUpdateVersion);
  EXPECT_FALSE(settings.UpdatePresent);
  EXPECT_TRUE(settings.TempDir.isEmpty());
  // Loading with no store file leaves the home directory empty: neither the store nor any
  // directory is created.
  EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST_F(SettingsStore, SavesTheTwoValuesUnderSectionUpdate) {
  settings.PrivateDir = privateDir();
  settings.UpdateVersion = VersionFromText(q("2.05"));
  ASSERT_TRUE(SaveSettings(settings));
  QSettings store(storeFile(), QSettings::IniFormat);
  // Saving writes exactly one group, Update, and the version goes in as its text form, not as a
  // number.
  EXPECT_EQ(store.childGroups(), QStringList{q("Update")});
  EXPECT_EQ(store.value(q("Update/PrivateDir")).toString(), privateDir());
  EXPECT_EQ(store.value(q("Update/UpdateVersion")).toString(), q("2.05"));
}

TEST_F(SettingsStore, EmptyPrivateDirIsSavedAsAnEmptyString) {
  LoadSettings(settings);
  ASSERT_TRUE(SaveSettings(settings));
  QSettings store(storeFile(), QSettings::IniFormat);
  // The PrivateDir key is written even when empty, and the default version is saved as "1.01".
  EXPECT_TRUE(store.contains(q("Update/PrivateDir")));
  EXPECT_EQ(store.value(q("Update/PrivateDir")).toString(), QString());
  EXPECT_EQ(store.value(q("Update/UpdateVersion")).toString(), q("1.01"));
}

TEST_F(SettingsStore, LoadingAPrivateDirFindsTheUpdateAndCreatesTheTemporaryDirectory) {
  settings.PrivateDir = privateDir();
  settings.UpdateVersion = VersionFromText(q("1.07"));
  SaveSettings(settings);

  Settings loaded(storeFile());
  LoadSettings(loaded);
  EXPECT_EQ(loaded.PrivateDir, privateDir());
  EXPECT_EQ(loaded.UpdateVersion, VersionFromText(q("1.07")));
  EXPECT_FALSE(loaded.UpdatePresent);
  // Loading a non-empty PrivateDir derives TempDir as PrivateDir + "tmp/" and creates that
  // directory on disk.
  EXPECT_EQ(loaded.TempDir, privateDir() + q("tmp/"));
  EXPECT_TRUE(QFileInfo(loaded.TempDir).isDir());

  // UpdatePresent is found again on each LoadSettings call: it becomes true once update.dat exists
  // in the private directory.
  writeFile(privateDir() + q("update.dat"), "");
  LoadSettings(loaded);
  EXPECT_TRUE(loaded.UpdatePresent);
}

TEST_F(SettingsStore, UnreadableVersionOrMissingSlashReadSoundly) {
  QDir().mkpath(privateDir());
  // The store is written by hand, with no trailing slash on PrivateDir and a version that cannot
  // be read. Loading adds the slash and falls back to kBaseUpdateVersion instead of throwing.
  writeStore("[Update]\nPrivateDir=" + (home.path() + q("work")).toStdString() + "\nUpdateVersion=garbage\n");
  LoadSettings(settings);
  EXPECT_EQ(settings.PrivateDir, privateDir());
  EXPECT_EQ(settings.UpdateVersion, kBaseUpdateVersion);
}

TEST_F(SettingsStore, ResetForgetsTheUpdateAndRemovesItsEmptyDirectories) {
  settings.PrivateDir = privateDir();
  settings.UpdateVersion = VersionFromText(q("3.00"));
  SaveSettings(settings);
  LoadSettings(settings);
  writeFile(privateDir() + q("update.dat"), "old update");

  ResetUpdateState(settings);
  EXPECT_TRUE(settings.PrivateDir.isEmpty());
  EXPECT_EQ(settings.UpdateVersion, kBaseUpdateVersion);
  EXPECT_FALSE(settings.UpdatePresent);
  // update.dat held content, yet the private directory is gone, so the reset removed the file
  // along with the emptied directories. The store also loses its Update group.
  EXPECT_FALSE(QFileInfo::exists(privateDir()));
  EXPECT_TRUE(QSettings(storeFile(), QSettings::IniFormat).childGroups().isEmpty());
}

TEST_F(SettingsStore, ResetKeepsAPrivateDirectoryThatHoldsOtherFiles) {
  settings.PrivateDir = privateDir();
  SaveSettings(settings);
  LoadSettings(settings);
  writeFile(privateDir() + q("notes.txt"), "mine");
  writeFile(privateDir() + q("tmp/left.tmp"), "");

  ResetUpdateState(settings);
  EXPECT_TRUE(settings.PrivateDir.isEmpty());
  // When other files are present, both the private directory and its tmp subdirectory stay, with
  // their files. PrivateDir is still cleared.
  EXPECT_TRUE(QFileInfo::exists(privateDir() + q("notes.txt")));
  EXPECT_TRUE(QFileInfo::exists(privateDir() + q("tmp/left.tmp")));
}

TEST(TempFile, IsANewEmptyFileNamedTmpInTheDirectory) {
  TempDir dir;
  const QString first = MakeTempFile(dir.path());
  const QString second = MakeTempFile(dir.path());
  EXPECT_NE(first, second);
  for (const QString& name : {first, second}) {
    const QFileInfo info(name);
    // dir.path() ends with a slash, hence the "/" appended to absolutePath().
    EXPECT_EQ(info.absolutePath() + q("/"), dir.path());
    EXPECT_THAT(info.fileName().toStdString(), StartsWith("tmp"));
    EXPECT_TRUE(IsOwnTempName(info.fileName()));
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.size(), 0);
  }
}

TEST(TempFile, FailureIsAGetTempError) {
  TempDir dir;
  // A directory that does not exist makes MakeTempFile throw EGetTempError carrying this fixed
  // message.
  EXPECT_THAT([&] { MakeTempFile(dir.file(q("missing/"))); },
              ThrowsMessage<EGetTempError>("Невозможно создать временный файл"));
}

}  // namespace
}  // namespace chipdex
