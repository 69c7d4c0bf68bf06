// Installing an update package of 1 000 files and 30 MB beside its baseline in
// the same run: copying the same bytes into a container with the container
// writer (no archive, no extraction).

#include "store/container.h"
#include "store/settings.h"
#include "update/package_install.h"
#include "update/package_writer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace chipdex {
namespace {

constexpr int kFiles = 1000;
constexpr int kFileSize = 30 * 1000 * 1000 / kFiles;

// The files of the package, each with its own bytes.
const std::vector<PackageFile>& packageFiles() {
  static const std::vector<PackageFile> files = [] {
    std::vector<PackageFile> made;
    for (int i = 0; i < kFiles; ++i) {
      QByteArray bytes(kFileSize, '\0');
      for (int k = 0; k < kFileSize; ++k) bytes[k] = static_cast<char>((k * 131 + i * 7 + (k >> 9)) & 0xFF);
      made.push_back({QStringLiteral("member%1.bmp").arg(i), bytes, QDateTime::currentDateTime()});
    }
    return made;
  }();
  return files;
}

void BM_ContainerWriterCopy(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("copy.dat"));
  for (auto _ : state) {
    auto container = TCommonStream::CreateContainer(file, kFiles, {});
    for (const PackageFile& member : packageFiles()) {
      container->AddMember(member.name);
      container->WriteBuffer(member.bytes.constData(), member.bytes.size());
      container->SetMemberSize(static_cast<qint32>(member.bytes.size()));
    }
    container->FinishContainer();
  }
  state.SetBytesProcessed(state.iterations() * qint64{kFiles} * kFileSize);
}

void BM_InstallPackage(benchmark::State& state) {
  QTemporaryDir dir;
  const QString package = dir.filePath(QStringLiteral("big.up"));
  WritePackage(package, 0x00010002, packageFiles(), "benchmark");
  Settings settings(dir.filePath(QStringLiteral("microchips.ini")));
  ChoosePrivateDir(settings, dir.filePath(QStringLiteral("micro")));
  for (auto _ : state) {
    UpdateFromPackage(settings, package, [](const QString&, std::vector<std::string>) { return true; });
  }
  state.SetBytesProcessed(state.iterations() * qint64{kFiles} * kFileSize);
}

BENCHMARK(BM_ContainerWriterCopy)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InstallPackage)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace chipdex
