/*
 * Reads and writes the private directory and the update version in an INI store through QSettings,
 * and derives UpdatePresent and TempDir from the directory on each load. ResetUpdateState and
 * ChoosePrivateDir both end by reloading, so the derived fields follow what the store now holds.
 */
#include "store/settings.h"

#include "core/error.h"
#include "store/temp_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace chipdex {

namespace {

const QString kSection = QStringLiteral("Update");
const QString kPrivateDirValue = QStringLiteral("PrivateDir");
const QString kUpdateVersionValue = QStringLiteral("UpdateVersion");
const QString kBaseVersionText = QStringLiteral("1.01");

quint32 versionPart(const QString& text) {
  bool ok = false;
  const uint value = text.toUInt(&ok, 10);
  // Empty text fails here too, so "1" with no dot throws; the 0xFFFF bound keeps the minor part
  // out of the major's bits.
  if (!ok || value > 0xFFFF)
    throw EConvertError(formatMessage("'%s' is not a valid integer value", text.toStdString()));
  return value;
}

}  // namespace

Settings::Settings(QString storeFile) : StoreFile(std::move(storeFile)) {}

QString Settings::DefaultStoreFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/microchips.ini");
}

quint32 VersionFromText(const QString& text) {
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  const QString major = dot < 0 ? text : text.left(dot);
  const QString minor = dot < 0 ? QString() : text.mid(dot + 1);
  // Example: "1.01" gives major 1 and minor 1, 0x10001 = kBaseUpdateVersion; "1.1" gives the same
  // value.
  return (versionPart(major) << 16) | versionPart(minor);
}

QString VersionText(quint32 version) {
  // The minor part is padded to two digits: 0x20005 is written as "2.05", which reads back as
  // 0x20005.
  return QStringLiteral("%1.%2").arg(version >> 16).arg(version & 0xFFFF, 2, 10, QLatin1Char('0'));
}

void LoadSettings(Settings& settings) {
  QSettings store(settings.StoreFile, QSettings::IniFormat);
  store.beginGroup(kSection);
  settings.PrivateDir = store.value(kPrivateDirValue, QString()).toString();
  try {
    settings.UpdateVersion = VersionFromText(store.value(kUpdateVersionValue, kBaseVersionText).toString());
  } catch (const EConvertError&) {
    // An unreadable stored version falls back to the base instead of failing the whole load.
    settings.UpdateVersion = kBaseUpdateVersion;
  }
  // Derived fields are cleared before the empty check, so values from an earlier private directory
  // don't survive.
  settings.UpdatePresent = false;
  settings.TempDir.clear();
  if (settings.PrivateDir.isEmpty()) return;
  if (!settings.PrivateDir.endsWith(QLatin1Char('/'))) settings.PrivateDir += QLatin1Char('/');
  settings.UpdatePresent = QFile::exists(settings.PrivateDir + QStringLiteral("update.dat"));
  settings.TempDir = settings.PrivateDir + QStringLiteral("tmp/");
  MakeOwnFolder(settings.TempDir);
}

bool SaveSettings(const Settings& settings) {
  QSettings store(settings.StoreFile, QSettings::IniFormat);
  store.beginGroup(kSection);
  store.setValue(kPrivateDirValue, settings.PrivateDir);
  store.setValue(kUpdateVersionValue, VersionText(settings.UpdateVersion));
  store.endGroup();
  store.sync();
  return store.status() == QSettings::NoError;
}

void ResetUpdateState(Settings& settings) {
  if (!settings.PrivateDir.isEmpty()) {
    // Only what the program made goes: its update, its temporary files, and
    // the two folders when it created them and they hold nothing else.
    QFile::remove(settings.PrivateDir + QStringLiteral("update.dat"));
    const QString tempDir = settings.PrivateDir + QStringLiteral("tmp/");
    RemoveOwnLeftovers(tempDir);
    RemoveOwnFolder(tempDir);
    // tmp/ goes first, because the private folder is removed only when it holds nothing but its
    // marker.
    RemoveOwnFolder(settings.PrivateDir);
  }
  {
    // The scope destroys this QSettings, which writes out the removal, before LoadSettings opens
    // the store again; the reload then sees no private directory.
    QSettings store(settings.StoreFile, QSettings::IniFormat);
    store.remove(kSection);
  }
  LoadSettings(settings);
}

bool ChoosePrivateDir(Settings& settings, const QString& directory) {
  if (directory.trimmed().isEmpty()) return false;
  if (!MakeOwnFolder(directory)) return false;
  // The folder is made first so that a failure changes nothing; cleanPath drops any trailing
  // slash, which the next line restores.
  settings.PrivateDir = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
  if (!settings.PrivateDir.endsWith(QLatin1Char('/'))) settings.PrivateDir += QLatin1Char('/');
  SaveSettings(settings);
  LoadSettings(settings);
  return true;
}

}  // namespace chipdex
