// chipdex-update: makes, inspects and installs update packages without the program.
//   chipdex-update build DIR OUT --version X.YY [--readme FILE]
//   chipdex-update show PACKAGE
//   chipdex-update install PACKAGE [--private DIR]
//   chipdex-update reset
// install and reset work on the current user's settings, as the program's
// "Обновление" and "Деинсталяция" do.

#include "command_line.h"
#include "core/error.h"
#include "core/text_encoding.h"
#include "store/settings.h"
#include "tool_main.h"
#include "update/package_install.h"
#include "update/package_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace chipdex {
namespace {

// Printed on --help, and after every usage error, which this tool raises with no reason text.
const ToolText kUpdate = {"chipdex-update",
                          "usage: chipdex-update build DIR OUT --version X.YY [--readme FILE]\n"
                          "       chipdex-update show PACKAGE\n"
                          "       chipdex-update install PACKAGE [--private DIR]\n"
                          "       chipdex-update reset\n"};

struct Command {
  std::string name;
  std::vector<QString> operands;
  std::map<std::string, QString> options;  // "--version" -> "1.05"
};

// The first word chooses the command. Only that command's options are accepted, all of them
// valued, under strict rules, so an unknown "--" word, a repeat or a missing value is a bare usage
// error. Example: "show a.pkg --private d" fails because show allows no options. The operand count
// must match exactly, and build also needs --version.
Command parseArguments(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("");
  Command command;
  command.name = args[0];
  const std::map<std::string, std::set<std::string>> allowed = {
      {"build", {"--version", "--readme"}}, {"show", {}}, {"install", {"--private"}}, {"reset", {}}};
  const std::map<std::string, std::size_t> operandCount = {{"build", 2}, {"show", 1}, {"install", 1}, {"reset", 0}};
  const auto known = allowed.find(command.name);
  if (known == allowed.end()) throw UsageError("");
  const CommandLine line = SplitCommandLine({args.begin() + 1, args.end()}, {.valued = known->second, .strict = true});
  for (const std::string& operand : line.operands) command.operands.push_back(QString::fromStdString(operand));
  for (const auto& [option, value] : line.options) command.options[option] = QString::fromStdString(value);
  if (command.operands.size() != operandCount.at(command.name)) throw UsageError("");
  if (command.name == "build" && command.options.count("--version") == 0) throw UsageError("");
  return command;
}

// Written through stdio. A short fwrite or a failed fflush throws EStreamError, so the exit status
// reports a failed write.
void writeStdout(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    throw EStreamError("Stream write error");
}

QByteArray readWholeFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EStreamError(formatMessage("Cannot open file %s", fileName.toStdString()));
  return file.readAll();
}

// The readme file (UTF-8) as the comment text in code page 1251.
std::string readmeText(const QString& fileName) {
  const QString text = QString::fromUtf8(readWholeFile(fileName));
  const std::string cp1251 = toCp1251(text);
  // Text that does not survive conversion to code page 1251 and back holds characters outside that
  // page. The length limit is checked afterwards, in bytes of the converted text.
  if (fromCp1251(cp1251) != text)
    throw Error(formatMessage("В файле %s есть знаки вне кодовой страницы 1251", fileName.toStdString()));
  if (static_cast<qint64>(cp1251.size()) > kMaxReadmeLength)
    throw Error(formatMessage("Файл %s длиннее 16384 байт", fileName.toStdString()));
  return cp1251;
}

// The plain files of the folder, ordered as the catalogue orders names.
std::vector<PackageFile> folderFiles(const QString& directory, const QString& output) {
  if (!QFileInfo(directory).isDir())
    throw EStreamError(formatMessage("Cannot open file %s", directory.toStdString()));
  const QString outputPath = QFileInfo(output).absoluteFilePath();
  std::vector<PackageFile> files;
  for (const QFileInfo& info : QDir(directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    // Skips the output package when it lies inside the folder being packed, so a rebuild into the
    // same folder does not pack its previous output.
    if (info.absoluteFilePath() == outputPath) continue;
    // The same round-trip test as readmeText, applied to file names. Hidden files are included and
    // symbolic links are left out.
    if (fromCp1251(toCp1251(info.fileName())) != info.fileName())
      throw Error(formatMessage("Недопустимое имя файла %s", info.fileName().toStdString()));
    files.push_back({info.fileName(), readWholeFile(info.filePath()), info.lastModified()});
  }
  // lessText compares the code page 1251 names. stable_sort keeps the listing order for names that
  // lessText ranks equal.
  std::stable_sort(files.begin(), files.end(), [](const PackageFile& a, const PackageFile& b) {
    return lessText(toCp1251(a.name), toCp1251(b.name));
  });
  return files;
}

void build(const Command& command) {
  // The version is parsed and the readme read before the folder, so a bad version or a bad readme
  // fails before any file is read or written.
  const quint32 version = VersionFromText(command.options.at("--version"));
  const auto readme = command.options.find("--readme");
  const std::string comment = readme == command.options.end() ? std::string() : readmeText(readme->second);
  WritePackage(command.operands[1], version, folderFiles(command.operands[0], command.operands[1]), comment);
}

void show(const QString& packageFile) {
  const PackageInfo info = ReadPackageHeader(packageFile);
  // The header version is checked before anything is extracted. QTemporaryDir removes the
  // extraction folder when temp goes out of scope.
  if (!CheckPackageVersion(info.header)) throw Error("Неверная версия файла " + packageFile.toStdString());
  QTemporaryDir temp;
  if (!temp.isValid()) throw EGetTempError("Невозможно создать временный файл");
  const QString archive = ExtractArchivePart(temp.path() + QLatin1Char('/'), packageFile, info.header);
  const PackageContents contents = ReadPackageContents(archive, info.header);
  // Output is one version line, then one readme line per comment line, then one entry line with
  // name and size per packed file.
  std::string text = "version\t" + info.versionText.toStdString() + '\n';
  for (const std::string& line : contents.readme) text += "readme\t" + cp1251ToUtf8(line) + '\n';
  for (const PackageEntry& entry : contents.entries)
    text += "entry\t" + cp1251ToUtf8(entry.name) + '\t' + std::to_string(entry.size) + '\n';
  writeStdout(text);
}

void install(const Command& command) {
  Settings settings;
  LoadSettings(settings);
  const auto privateDir = command.options.find("--private");
  // --private replaces the settings' private folder before the check below. Without it, a folder
  // already saved in the settings is used.
  if (privateDir != command.options.end() && !ChoosePrivateDir(settings, privateDir->second))
    throw Error(formatMessage("Невозможно создать каталог %s", privateDir->second.toStdString()));
  if (settings.PrivateDir.isEmpty())
    throw Error("Рабочий каталог не выбран: укажите его в --private DIR");
  // As the program does after an update attempt: without "update.dat" the
  // update state goes back to the start.
  auto settle = [&] {
    LoadSettings(settings);
    if (!settings.UpdatePresent) ResetUpdateState(settings);
  };
  try {
    // The callback returns true whatever it is passed.
    UpdateFromPackage(settings, command.operands[0], [](const QString&, std::vector<std::string>) { return true; });
  } catch (...) {
    settle();
    throw;
  }
  settle();
  writeStdout("Обновление завершено\t" + VersionText(settings.UpdateVersion).toStdString() + '\n');
}

void run(const Command& command) {
  if (command.name == "build") {
    build(command);
  } else if (command.name == "show") {
    show(command.operands[0]);
  } else if (command.name == "install") {
    install(command);
  } else {
    Settings settings;
    LoadSettings(settings);
    ResetUpdateState(settings);
  }
}

}  // namespace
}  // namespace chipdex

int main(int argc, char** argv) {
  // The argument list is built once and used both by RunTool's --help check and by parseArguments.
  const std::vector<std::string> args = chipdex::ToolArguments(argc, argv);
  return chipdex::RunTool(chipdex::kUpdate, args, std::cout, std::cerr, [&] {
    chipdex::run(chipdex::parseArguments(args));
    return 0;
  });
}
