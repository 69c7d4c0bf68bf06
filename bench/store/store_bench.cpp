// The data store beside its baselines, in the same run: coding, and reading a
// file, beside memcpy in the stream's own pieces; coded file reads and writes
// beside plain ones; opening a full container and loading a large text member
// beside reading the same bytes from a plain file.

#include "store/code_stream.h"
#include "store/container.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace chipdex {
namespace {

const std::string kKey = dataDatKey();
// The size of the file the read and write benchmarks go through.
constexpr qint64 kFileSize = 8 << 20;

std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
  return bytes;
}

// ------------------------------------------------------------------ coding

// The file's 8 MB copied in pieces of the given size into one buffer of that
// size, as a stream's reads fill the caller's buffer piece by piece: the
// baseline of the reads below (and, one piece of 8 MB, of copying at once).
void BM_Memcpy(benchmark::State& state) {
  const std::string source = pattern(kFileSize);
  const auto piece = static_cast<std::size_t>(state.range(0));
  std::string target(piece, '\0');
  for (auto _ : state) {
    for (std::size_t done = 0; done < source.size(); done += piece) {
      std::memcpy(target.data(), source.data() + done, std::min(piece, source.size() - done));
      benchmark::DoNotOptimize(target.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_CodeBuffer(benchmark::State& state) {
  QTemporaryDir dir;
  TCodeStream stream(dir.filePath(QStringLiteral("f")), TCodeStream::Mode::Create, kKey);
  std::string buffer = pattern(state.range(0));
  qint64 position = 0;
  for (auto _ : state) {
    stream.CodeBuffer(buffer.data(), static_cast<qint64>(buffer.size()), position);
    position += 977;  // a different start in the keystream each time
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Memcpy)->Arg(TCommonStream::kCopyPiece)->Arg(kFileSize);
BENCHMARK(BM_CodeBuffer)->Arg(TCommonStream::kCopyPiece)->Arg(kFileSize);

// ------------------------------------------------------------------ file reads and writes
// The same file read (or written) with the key and with the empty key, which
// leaves the stream a plain file stream.

struct Files {
  QTemporaryDir dir;
  QString name = dir.filePath(QStringLiteral("stream.bin"));
  Files() {
    TCodeStream stream(name, TCodeStream::Mode::Create, {});
    std::string bytes = pattern(kFileSize);
    stream.WriteBuffer(bytes.data(), kFileSize);
  }
};

const Files& files() {
  static const Files instance;
  return instance;
}

void readFile(benchmark::State& state, std::string_view key) {
  TCodeStream stream(files().name, TCodeStream::Mode::OpenRead, key);
  std::string buffer(state.range(0), '\0');
  for (auto _ : state) {
    stream.Seek(0, TCodeStream::Origin::Begin);
    for (qint64 done = 0; done < kFileSize; done += state.range(0))
      stream.ReadBuffer(buffer.data(), std::min<qint64>(state.range(0), kFileSize - done));
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

void writeFile(benchmark::State& state, std::string_view key) {
  QTemporaryDir dir;
  TCodeStream stream(dir.filePath(QStringLiteral("w")), TCodeStream::Mode::Create, key);
  std::string buffer = pattern(state.range(0));
  for (auto _ : state) {
    stream.Seek(0, TCodeStream::Origin::Begin);
    for (qint64 done = 0; done < kFileSize; done += state.range(0))
      stream.WriteBuffer(buffer.data(), std::min<qint64>(state.range(0), kFileSize - done));
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_ReadPlain(benchmark::State& state) { readFile(state, {}); }
void BM_ReadCoded(benchmark::State& state) { readFile(state, kKey); }
void BM_WritePlain(benchmark::State& state) { writeFile(state, {}); }
void BM_WriteCoded(benchmark::State& state) { writeFile(state, kKey); }

BENCHMARK(BM_ReadPlain)->Arg(TCommonStream::kCopyPiece);
BENCHMARK(BM_ReadCoded)->Arg(TCommonStream::kCopyPiece);
BENCHMARK(BM_WritePlain)->Arg(TCommonStream::kCopyPiece);
BENCHMARK(BM_WriteCoded)->Arg(TCommonStream::kCopyPiece);

// ------------------------------------------------------------------ containers

QByteArray readPlainFile(const QString& name, qint64 count) {
  QFile file(name);
  file.open(QIODevice::ReadOnly);
  return file.read(count);
}

// Two containers of 65535 one-byte members, one written in name order (as
// chipdex-pack writes), one in scattered order; and one holding a 10 MB table
// text (also as a plain file).
struct Containers {
  QTemporaryDir dir;
  QString full[2] = {dir.filePath(QStringLiteral("scattered.dat")), dir.filePath(QStringLiteral("ordered.dat"))};
  QString big = dir.filePath(QStringLiteral("big.dat"));
  QString bigText = dir.filePath(QStringLiteral("big.txt"));
  qint64 directoryBytes = 8 + qint64{TCommonStream::kSlotSize} * TCommonStream::kMaxCapacity;

  Containers() {
    for (const int ordered : {0, 1}) {
      auto container = TCommonStream::CreateContainer(full[ordered], TCommonStream::kMaxCapacity, kKey);
      for (int i = 0; i < TCommonStream::kMaxCapacity; ++i) {
        const int number = ordered ? i : i * 7919 % 65536;
        container->AddMember(QStringLiteral("member%1.txt").arg(number, 5, 10, QLatin1Char('0')));
        char byte = 'x';
        container->WriteBuffer(&byte, 1);
        container->SetMemberSize(1);
      }
      container->FinishContainer();
    }
    std::string text;
    for (int row = 0; text.size() < (10u << 20); ++row)
      text += "TDA" + std::to_string(8000 + row) + "\\Philips\\DIP-16\\5..12\\0.1\\note " +
              std::to_string(row) + "\r\n";
    QFile plain(bigText);
    plain.open(QIODevice::WriteOnly);
    plain.write(text.data(), static_cast<qint64>(text.size()));
    auto container = TCommonStream::CreateContainer(big, 1, kKey);
    container->AddMember(QStringLiteral("big.txt"));
    container->WriteBuffer(text.data(), static_cast<qint64>(text.size()));
    container->SetMemberSize(static_cast<qint32>(text.size()));
    container->FinishContainer();
  }
};

const Containers& containers() {
  static const Containers instance;
  return instance;
}

void BM_OpenFullContainer(benchmark::State& state) {
  const Containers& c = containers();
  for (auto _ : state) {
    auto container = TCommonStream::OpenContainer(c.full[state.range(0)], kKey);
    benchmark::DoNotOptimize(container->Directory().data());
  }
}

// The header and directory bytes of the same file, read plainly.
void BM_ReadDirectoryBytesPlain(benchmark::State& state) {
  const Containers& c = containers();
  for (auto _ : state) benchmark::DoNotOptimize(readPlainFile(c.full[0], c.directoryBytes).data());
}

void BM_LoadStrings10MB(benchmark::State& state) {
  const Containers& c = containers();
  auto container = TCommonStream::OpenContainer(c.big, kKey);
  container->FromContainer = true;
  std::vector<std::string> lines;
  for (auto _ : state) {
    container->LoadStrings(QStringLiteral("big.txt"), lines);
    benchmark::DoNotOptimize(lines.data());
  }
}

// The same text read from a plain file and split the same way.
void BM_SplitPlainFile10MB(benchmark::State& state) {
  const Containers& c = containers();
  std::vector<std::string> lines;
  for (auto _ : state) {
    const QByteArray bytes = readPlainFile(c.bigText, QFileInfo(c.bigText).size());
    SplitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), lines);
    benchmark::DoNotOptimize(lines.data());
  }
}

// Only the plain read of the text, no splitting.
void BM_ReadPlainFile10MB(benchmark::State& state) {
  const Containers& c = containers();
  for (auto _ : state) benchmark::DoNotOptimize(readPlainFile(c.bigText, QFileInfo(c.bigText).size()).data());
}

BENCHMARK(BM_OpenFullContainer)->ArgName("ordered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDirectoryBytesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStrings10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitPlainFile10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainFile10MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipdex
