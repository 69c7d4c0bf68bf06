/*
 * Tests for DataStore, which opens data.dat from the program folder with the fixed data key. When
 * the settings name a private directory holding update.dat, it also opens that unkeyed container
 * as an overlay on top. Reads go through Container(), and settings live in an INI file that Close
 * writes back. A missing update resets the update state in both the settings and the private
 * directory.
 */
#include "support/container_fixture.h"
#include "core/error.h"
#include "store/data_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace chipdex {
namespace {

using test::q;
using test::TempDir;
using test::writeContainer;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// A program folder with "data.dat", a private directory and a settings store.
class DataStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(dataDir());
    writeContainer(dataDir() + q("data.dat"),
                   {{q("both.txt"), "from data"}, {q("only-data.txt"), "data alone"}}, dataDatKey());
  }

  QString dataDir() const { return home.file(q("program/")); }
  QString privateDir() const { return home.file(q("work/")); }
  QString storeFile() const { return home.file(q("microchips.ini")); }

  // Writes the private directory and version to the settings file, so DataStore finds them on
  // Open; the update container has no key.
  void installUpdate(const std::vector<test::Member>& members) {
    Settings settings(storeFile());
    settings.PrivateDir = privateDir();
    settings.UpdateVersion = VersionFromText(q("2.00"));
    SaveSettings(settings);
    QDir().mkpath(privateDir());
    writeContainer(privateDir() + q("update.dat"), members, "");
  }

  std::vector<std::string> lines(const char* name) {
    std::vector<std::string> result;
    // The name carries the DataDir path, which the name rule strips before lookup.
    store.Container().LoadStrings(store.DataDir + q(name), result);
    return result;
  }

  TempDir home;
  // Built before SetUp and installUpdate run, yet Open sees their settings and files, so those are
  // read when Open runs.
  DataStore store{dataDir(), Settings(storeFile())};
};

TEST_F(DataStoreTest, OpensDataWithItsFixedKeyAndLaysTheUpdateOverIt) {
  installUpdate({{q("both.txt"), "from update"}, {q("only-update.txt"), "update alone"}});
  store.Open();
  // Open marks the update as present and keeps the version taken from the settings.
  EXPECT_TRUE(store.settings.UpdatePresent);
  EXPECT_EQ(store.settings.UpdateVersion, VersionFromText(q("2.00")));
  EXPECT_THAT(lines("both.txt"), ElementsAre("from update"));
  EXPECT_THAT(lines("only-data.txt"), ElementsAre("data alone"));
  EXPECT_THAT(lines("only-update.txt"), ElementsAre("update alone"));
}

TEST_F(DataStoreTest, WithoutUpdateDatTheUpdateStateIsReset) {
  installUpdate({{q("only-update.txt"), "update alone"}});
  QFile::remove(privateDir() + q("update.dat"));
  store.Open();
  EXPECT_EQ(store.OverlayContainer(), nullptr);
  // Without update.dat, the private directory setting is cleared.
  EXPECT_TRUE(store.settings.PrivateDir.isEmpty());
  // The program made "tmp/" and removes it; the folder itself it didn't make.
  EXPECT_TRUE(QFileInfo(privateDir()).isDir());
  EXPECT_TRUE(QDir(privateDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  // No group is left in the INI file, so the update entries are removed rather than blanked.
  EXPECT_TRUE(QSettings(storeFile(), QSettings::IniFormat).childGroups().isEmpty());
  EXPECT_THAT(lines("both.txt"), ElementsAre("from data"));
}

TEST_F(DataStoreTest, AfterAResetMembersOfTheUpdateAreGone) {
  installUpdate({{q("only-update.txt"), "update alone"}});
  store.Open();
  // The overlay is closed before ResetUpdateState and reopened after it, so the reopened overlay
  // follows the reset state.
  store.CloseOverlay();
  ResetUpdateState(store.settings);
  store.OpenOverlay();
  EXPECT_THAT([&] { lines("only-update.txt"); }, ThrowsMessage<Error>("Файл only-update.txt не существует"));
}

TEST_F(DataStoreTest, MissingDataIsReportedOnOpeningAndOnEveryRead) {
  QFile::remove(dataDir() + q("data.dat"));
  const std::string message = "Cannot open file " + (dataDir() + q("data.dat")).toStdString();
  EXPECT_THAT([&] { store.Open(); }, ThrowsMessage<EStreamError>(message));
  EXPECT_FALSE(store.IsOpen());
  // The open failure is kept and re-raised by Container(), so every later read reports the same
  // message.
  EXPECT_THAT([&] { store.Container(); }, ThrowsMessage<Error>(message));
}

TEST_F(DataStoreTest, DamagedUpdateIsReportedAndDataStaysReadable) {
  installUpdate({{q("both.txt"), "from update"}});
  test::writeFile(privateDir() + q("update.dat"), "damaged");
  EXPECT_THAT([&] { store.Open(); }, ThrowsMessage<EInvalidFileFormat>("Файл испорчен"));
  // The damaged update is dropped while data stays open, so its error does not block reads.
  EXPECT_EQ(store.OverlayContainer(), nullptr);
  EXPECT_THAT(lines("both.txt"), ElementsAre("from data"));
}

TEST_F(DataStoreTest, ClosingSavesTheSettings) {
  store.Open();
  store.settings.UpdateVersion = VersionFromText(q("4.02"));
  store.Close();
  EXPECT_FALSE(store.IsOpen());
  // Versions are saved as text under the Update group.
  EXPECT_EQ(QSettings(storeFile(), QSettings::IniFormat).value(q("Update/UpdateVersion")).toString(), q("4.02"));
}

}  // namespace
}  // namespace chipdex
