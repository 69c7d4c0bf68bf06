// chipdex-demo: builds the bundled demo catalogue from its sources and
// generates synthetic catalogues of any size for benchmarks.
//
//   chipdex-demo build [--keep DIR] SRC_DIR OUT_DIR
//   chipdex-demo generate --chips N [--keep DIR] OUT_DIR
//   chipdex-demo package SRC_DIR OUT_FILE

#include "core/error.h"
#include "demo/catalogue_assembly.h"
#include "demo/container_packer.h"
#include "demo/sample_package.h"
#include "demo/synthetic_catalogue.h"
#include "store/container.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <optional>

namespace {

using namespace chipdex;
using namespace chipdex::demo;

// The data version of the sample update package, 1.02.
constexpr quint32 kSamplePackageVersion = 0x00010002;

// Printed by main after the message of any UsageError, which then exits with code 2; other errors
// exit with code 1 and print only their message.
constexpr const char* kUsage =
    "usage: chipdex-demo build [--keep DIR] SRC_DIR OUT_DIR\n"
    "       chipdex-demo generate --chips N [--keep DIR] OUT_DIR\n"
    "       chipdex-demo package SRC_DIR OUT_FILE\n"
    "build:    renders the pictures, converts the texts, derives element.txt and writes\n"
    "          OUT_DIR/data.dat with the files the program reads beside it (ci.ico, videos)\n"
    "generate: writes a synthetic catalogue of N chips as OUT_DIR/data.dat\n"
    "package:  writes the sample update package (data 1.02) from SRC_DIR/update/\n"
    "--keep:   also writes every member of data.dat as a file into DIR\n";

// A command line the tool doesn't understand; the usage follows its message.
class UsageError : public Error {
 public:
  using Error::Error;
};

// The parsed command line: command is the first argument after the program name, chips is set only
// when --chips was given, keep stays empty without --keep, and paths keeps the positional
// arguments in the order given.
struct Arguments {
  QString command;
  std::optional<long> chips;
  QString keep;
  QStringList paths;
};

// Options may come anywhere after the command, mixed with the paths, and a repeated option
// overwrites the earlier value. Example: "generate out --chips 500" gives command "generate",
// paths [out] and chips 500. The value after --keep or --chips is taken even if it starts with
// "--".
Arguments parseArguments(const QStringList& args) {
  Arguments parsed;
  if (args.size() < 2) throw UsageError("no command given");
  parsed.command = args[1];
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--keep") || arg == QLatin1String("--chips")) {
      if (i + 1 >= args.size()) throw UsageError(arg.toStdString() + " needs a value");
      const QString value = args[++i];
      if (arg == QLatin1String("--keep")) {
        parsed.keep = value;
      } else {
        bool ok = false;
        // toLong reports failure for text that is not wholly a number, so "12abc" is rejected
        // here, not truncated.
        parsed.chips = value.toLong(&ok);
        if (!ok || *parsed.chips < 1 || *parsed.chips > kMaxSyntheticChips)
          throw UsageError("--chips takes a number of chips from 1 to " + std::to_string(kMaxSyntheticChips));
      }
    } else if (arg.startsWith(QLatin1String("--"))) {
      throw UsageError("unknown option " + arg.toStdString());
    } else {
      parsed.paths << arg;
    }
  }
  return parsed;
}

void writeOutput(const AssembledCatalogue& catalogue, const QString& outDir, const QString& keep) {
  // mkpath also succeeds when the directory already exists, so an existing OUT_DIR is reused and
  // its data.dat is overwritten.
  if (!QDir().mkpath(outDir)) throw Error("can't create " + outDir.toStdString());
  const QDir out(outDir);
  // data.dat is written before the disk files, so a failing disk file leaves a finished data.dat
  // behind.
  packContainer(out.filePath(QStringLiteral("data.dat")), catalogue.members.members(), dataDatKey());
  for (const DiskFile& file : catalogue.diskFiles) {
    QFile disk(out.filePath(file.name));
    if (!disk.open(QIODevice::WriteOnly) || disk.write(file.bytes) != file.bytes.size())
      throw Error("can't write " + disk.fileName().toStdString());
  }
  // The member files are written last and only with --keep, after the catalogue itself succeeded.
  if (!keep.isEmpty()) writeMemberFiles(keep, catalogue.members.members());
}

void report(const AssembledCatalogue& catalogue, const QString& outDir, qint64 milliseconds) {
  for (const std::string& warning : catalogue.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  for (const auto& [what, n] : catalogue.counts) std::printf("%8d %s\n", n, what.c_str());
  // The size is read back from the written file instead of being taken from the packer.
  const qint64 size = QFileInfo(QDir(outDir).filePath(QStringLiteral("data.dat"))).size();
  std::printf("%s/data.dat: %lld bytes, %lld ms\n", qPrintable(outDir), static_cast<long long>(size),
              static_cast<long long>(milliseconds));
}

// The timer starts after parsing, so the reported time covers reading or generating the sources,
// assembling and writing. Each command checks its own path count and rejects --chips where it has
// no use; --keep is accepted by package and has no effect there.
int run(const QStringList& args) {
  const Arguments parsed = parseArguments(args);
  QElapsedTimer timer;
  timer.start();
  if (parsed.command == QLatin1String("build")) {
    if (parsed.paths.size() != 2 || parsed.chips) throw UsageError("build takes SRC_DIR and OUT_DIR");
    const AssembledCatalogue catalogue = assembleCatalogue(readCatalogueSources(parsed.paths[0]));
    writeOutput(catalogue, parsed.paths[1], parsed.keep);
    report(catalogue, parsed.paths[1], timer.elapsed());
    return 0;
  }
  if (parsed.command == QLatin1String("generate")) {
    if (parsed.paths.size() != 1 || !parsed.chips) throw UsageError("generate takes --chips N and OUT_DIR");
    // The value was checked against 1...kMaxSyntheticChips in parseArguments before this cast.
    const AssembledCatalogue catalogue = assembleCatalogue(syntheticCatalogueSources(static_cast<int>(*parsed.chips)));
    writeOutput(catalogue, parsed.paths[0], parsed.keep);
    report(catalogue, parsed.paths[0], timer.elapsed());
    return 0;
  }
  if (parsed.command == QLatin1String("package")) {
    if (parsed.paths.size() != 2 || parsed.chips) throw UsageError("package takes SRC_DIR and OUT_FILE");
    // package prints no report and is not timed.
    writeSamplePackage(parsed.paths[0], parsed.paths[1], kSamplePackageVersion);
    return 0;
  }
  throw UsageError("unknown command " + parsed.command.toStdString());
}

}  // namespace

// Exit codes: 0 on success, 2 for a command-line error with the usage text, 1 for any other
// std::exception.
int main(int argc, char** argv) {
  // The pictures are painted off screen; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    return run(QCoreApplication::arguments());
  } catch (const UsageError& error) {
    std::fprintf(stderr, "chipdex-demo: %s\n%s", error.what(), kUsage);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "chipdex-demo: %s\n", error.what());
    return 1;
  }
}
