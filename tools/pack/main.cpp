// chipdex-pack: makes and inspects container files without the program.
//   chipdex-pack build DIR OUT [--key TEXT | --plain]
//   chipdex-pack list FILE [--key TEXT | --plain]
//   chipdex-pack cat FILE NAME [--key TEXT | --plain]
//   chipdex-pack extract FILE DIR [--key TEXT | --plain]
// The default key is that of "data.dat"; list, cat and extract without a key
// take whichever of that key and the empty one opens the file as a container.

#include "command_line.h"
#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"
#include "tool_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace chipdex {
namespace {

const ToolText kPack = {"chipdex-pack",
                        "usage: chipdex-pack build DIR OUT [--key TEXT | --plain]\n"
                        "       chipdex-pack list FILE [--key TEXT | --plain]\n"
                        "       chipdex-pack cat FILE NAME [--key TEXT | --plain]\n"
                        "       chipdex-pack extract FILE DIR [--key TEXT | --plain]\n"};

struct Command {
  std::string name;
  std::vector<QString> operands;
  std::optional<std::string> key;  // code page 1251; none: the default
};

Command parseArguments(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("");
  const CommandLine line =
      SplitCommandLine({args.begin() + 1, args.end()}, {.flags = {"--plain"}, .valued = {"--key"}, .strict = true});
  if (line.has("--plain") && line.has("--key")) throw UsageError("");
  Command command;
  command.name = args[0];
  if (line.has("--plain")) command.key = std::string();
  if (const auto key = line.value("--key")) command.key = utf8ToCp1251(*key);
  for (const std::string& operand : line.operands) command.operands.push_back(QString::fromStdString(operand));
  const std::size_t wanted = command.name == "list" ? 1 : 2;
  if (command.operands.size() != wanted) throw UsageError("");
  return command;
}

// A file name as a member name: code page 1251, A-Z lower-cased.
QString memberNameOf(const QString& fileName) {
  const std::string name = toCp1251(fileName);
  if (fromCp1251(name) != fileName)
    throw Error(formatMessage("Недопустимое имя файла %s", fileName.toStdString()));
  return fromCp1251(lowerAscii(name));
}

void copyFileInto(TCommonStream& container, const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EStreamError(formatMessage("Cannot open file %s", fileName.toStdString()));
  if (file.size() > std::numeric_limits<qint32>::max()) throw Error("Файл слишком велик");
  std::string piece(TCommonStream::kCopyPiece, '\0');
  qint64 total = 0;
  for (;;) {
    const qint64 got = file.read(piece.data(), TCommonStream::kCopyPiece);
    if (got < 0) throw EStreamError("Stream read error");
    if (got == 0) break;
    container.WriteBuffer(piece.data(), got);
    total += got;
  }
  if (total > std::numeric_limits<qint32>::max()) throw Error("Файл слишком велик");
  container.SetMemberSize(static_cast<qint32>(total));
}

void build(const QString& directory, const QString& output, const std::string& key) {
  if (!QFileInfo(directory).isDir())
    throw EStreamError(formatMessage("Cannot open file %s", directory.toStdString()));
  struct Source {
    QString path;
    QString member;
    std::string order;
  };
  const QString outputPath = QFileInfo(output).absoluteFilePath();
  std::vector<Source> sources;
  for (const QFileInfo& info : QDir(directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    if (info.absoluteFilePath() == outputPath) continue;
    const QString member = memberNameOf(info.fileName());
    sources.push_back({info.filePath(), member, toCp1251(member)});
  }
  sortByCollation(sources, [](const Source& source) -> std::string_view { return source.order; });
  try {
    auto container = TCommonStream::CreateContainer(output, static_cast<int>(sources.size()), key);
    for (const Source& source : sources) {
      container->AddMember(source.member);
      copyFileInto(*container, source.path);
    }
    container->FinishContainer();
  } catch (...) {
    QFile::remove(output);
    throw;
  }
}

std::unique_ptr<TCommonStream> open(const QString& fileName, const std::optional<std::string>& key) {
  std::unique_ptr<TCommonStream> container;
  if (key) {
    container = TCommonStream::OpenContainer(fileName, *key);
  } else {
    try {
      container = TCommonStream::OpenContainer(fileName, dataDatKey());
    } catch (const EInvalidFileFormat&) {
      container = TCommonStream::OpenContainer(fileName, {});
    }
  }
  container->FromContainer = true;
  return container;
}

void writeStdout(const QByteArray& bytes) {
  if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
          static_cast<std::size_t>(bytes.size()) ||
      std::fflush(stdout) != 0)
    throw EStreamError("Stream write error");
}

void list(TCommonStream& container) {
  QByteArray text;
  for (const auto& entry : container.Directory()) {
    container.LocateEntry(entry);
    text += QByteArray::fromStdString(cp1251ToUtf8(entry.name) + '\t' + std::to_string(container.MemberSize) +
                                      '\t' + std::to_string(entry.offset) + '\n');
  }
  writeStdout(text);
}

// A stored name that is a plain file name, safe to create inside the folder.
QString extractedName(const std::string& memberName) {
  const QString name = fromCp1251(memberName);
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
    throw Error(formatMessageCp1251("Недопустимое имя файла %s", memberName));
  return name;
}

void extract(TCommonStream& container, const QString& directory) {
  if (!QDir().mkpath(directory))
    throw EStreamError(formatMessage("Cannot create file %s", directory.toStdString()));
  for (const auto& entry : container.Directory()) {
    const QString fileName = QDir(directory).filePath(extractedName(entry.name));
    const QByteArray bytes = container.EntryBytes(entry);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw EStreamError(formatMessage("Cannot create file %s", fileName.toStdString()));
    if (file.write(bytes) != bytes.size() || !file.flush()) throw EStreamError("Stream write error");
  }
}

void run(const Command& command) {
  const auto& operands = command.operands;
  if (command.name == "build") {
    build(operands[0], operands[1], command.key.value_or(dataDatKey()));
  } else if (command.name == "list") {
    list(*open(operands[0], command.key));
  } else if (command.name == "cat") {
    writeStdout(open(operands[0], command.key)->LoadBytes(operands[1]));
  } else if (command.name == "extract") {
    extract(*open(operands[0], command.key), operands[1]);
  } else {
    throw UsageError("");
  }
}

}  // namespace
}  // namespace chipdex

int main(int argc, char** argv) {
  const std::vector<std::string> args = chipdex::ToolArguments(argc, argv);
  return chipdex::RunTool(chipdex::kPack, args, std::cout, std::cerr, [&] {
    chipdex::run(chipdex::parseArguments(args));
    return 0;
  });
}
