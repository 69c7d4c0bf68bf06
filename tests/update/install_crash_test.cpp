// Installs killed at many points: after every kill the next start must find the
// old update or the new one, complete; never none and never a broken one.

#include "update_fixture.h"

#include "store/container.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace chipdex {
namespace {

using test::q;
using test::TempDir;

using Members = std::vector<std::pair<std::string, std::string>>;

class InstallCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(q("XDG_CONFIG_HOME"), dir_.file(q("config")));
    std::vector<std::pair<QString, std::string>> oldFiles = {{q("element.txt"), "old"}, {q("a.txt"), "a"}};
    std::vector<std::pair<QString, std::string>> newFiles;
    for (int i = 0; i < 300; ++i)
      newFiles.emplace_back(q("file%1.bin").arg(i), std::string(20000, static_cast<char>('a' + i % 26)));
    WritePackage(dir_.file(q("old.up")), 0x00010002, test::packageFiles(oldFiles), "old");
    WritePackage(dir_.file(q("new.up")), 0x00010003, test::packageFiles(newFiles), "new");
    for (const auto& [name, bytes] : oldFiles) oldMembers_.emplace_back(name.toStdString(), bytes);
    for (const auto& [name, bytes] : newFiles) newMembers_.emplace_back(name.toStdString(), bytes);
  }

  // Starts an install; kills it after `delayMs` unless it has ended; true when it ran to its end.
  bool install(const char* package, int delayMs) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(q(CHIPDEX_UPDATE), {q("install"), dir_.file(q(package)), q("--private"), dir_.file(q("micro"))});
    process.waitForStarted();
    if (delayMs >= 0 && !process.waitForFinished(delayMs)) {
      process.kill();
      process.waitForFinished();
      return false;
    }
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }

  Members installed() { return test::containerMembers(dir_.file(q("micro/update.dat"))); }

  TempDir dir_;
  QProcessEnvironment environment_;
  Members oldMembers_;
  Members newMembers_;
};

TEST_F(InstallCrash, EveryKillLeavesTheOldUpdateOrTheNewOneWhole) {
  ASSERT_TRUE(install("old.up", -1));
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(install("new.up", -1));
  const int fullRun = static_cast<int>(timer.elapsed()) + 1;
  ASSERT_EQ(installed(), newMembers_);

  // Half of the kills spread over the whole run, half around its end, where
  // the new container is put in place.
  constexpr int kKills = 40;
  auto delay = [&](int k) {
    return k < kKills / 2 ? fullRun * k / (kKills / 2) : fullRun * (80 + 6 * (k - kKills / 2)) / 100;
  };
  int sawOld = 0;
  int sawNew = 0;
  for (int k = 0; k < kKills; ++k) {
    ASSERT_TRUE(install("old.up", -1));
    install("new.up", delay(k));
    Members found;
    ASSERT_NO_THROW(found = installed()) << "kill " << k;
    if (found == oldMembers_) {
      ++sawOld;
    } else {
      EXPECT_EQ(found, newMembers_) << "kill " << k;
      ++sawNew;
    }
  }
  // The kills reached both sides of the replace: the first ones before the new
  // container was in place, the last ones after.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  // The next update clears whatever the killed ones left in the temporary directory.
  ASSERT_TRUE(install("new.up", -1));
  EXPECT_EQ(test::filesBelow(dir_.file(q("micro/"))), std::vector<QString>{q("update.dat")});
  std::printf("kills: %d, old update found %d times, new %d times (full install %d ms)\n", kKills, sawOld,
              sawNew, fullRun);
}

}  // namespace
}  // namespace chipdex
