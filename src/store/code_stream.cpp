#include "store/code_stream.h"

#include "core/error.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace chipdex {

namespace {

// The keystream holds at least this many bytes, so that long buffers are coded
// in long runs.
constexpr qint64 kMinKeystreamLength = 16384;

std::unique_ptr<QIODevice> openFile(const QString& fileName, TCodeStream::Mode mode) {
  auto file = std::make_unique<QFile>(fileName);
  // Unbuffered: a failed write shows in the count it returns, not later at a flush.
  if (mode == TCodeStream::Mode::Create) {
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
      throw EStreamError(formatMessage("Cannot create file %s", fileName.toStdString()));
  } else {
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
      throw EStreamError(formatMessage("Cannot open file %s", fileName.toStdString()));
  }
  return file;
}

// dst[i] ^= src[i], whole machine words at a time.
void xorBytes(unsigned char* dst, const unsigned char* src, qint64 count) {
  constexpr qint64 kBlock = 4 * sizeof(std::uint64_t);
  qint64 i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    std::uint64_t a[4];
    std::uint64_t b[4];
    std::memcpy(a, dst + i, kBlock);
    std::memcpy(b, src + i, kBlock);
    a[0] ^= b[0];
    a[1] ^= b[1];
    a[2] ^= b[2];
    a[3] ^= b[3];
    std::memcpy(dst + i, a, kBlock);
  }
  for (; i < count; ++i) dst[i] ^= src[i];
}

}  // namespace

TCodeStream::TCodeStream(const QString& fileName, Mode mode, std::string_view key)
    : device_(openFile(fileName, mode)),
      fileName_(fileName),
      key_(key.substr(0, kMaxKeyLength)) {
  prepareKeystream();
}

TCodeStream::TCodeStream(std::unique_ptr<QIODevice> device, std::string_view key)
    : device_(std::move(device)), key_(key.substr(0, kMaxKeyLength)) {
  prepareKeystream();
}

TCodeStream::~TCodeStream() = default;

void TCodeStream::prepareKeystream() {
  if (key_.empty()) return;
  const auto keyLength = static_cast<qint64>(key_.size());
  period_ = std::lcm(keyLength, qint64{256});
  const qint64 periods = (kMinKeystreamLength + period_ - 1) / period_;
  keystream_.resize(static_cast<std::size_t>(periods * period_));
  for (qint64 p = 0; p < static_cast<qint64>(keystream_.size()); ++p)
    keystream_[p] = static_cast<char>(key_[p % keyLength] ^ static_cast<char>(p % 256));
}

void TCodeStream::CodeBuffer(void* buffer, qint64 count, qint64 p0) const {
  if (key_.empty() || count <= 0) return;
  auto* bytes = static_cast<unsigned char*>(buffer);
  const auto* stream = reinterpret_cast<const unsigned char*>(keystream_.data());
  const auto streamLength = static_cast<qint64>(keystream_.size());
  // The keystream is a whole number of periods, so a run that ends at its end
  // goes on at its start.
  qint64 at = ((p0 % period_) + period_) % period_;
  while (count > 0) {
    const qint64 run = std::min(count, streamLength - at);
    xorBytes(bytes, stream + at, run);
    bytes += run;
    count -= run;
    at = 0;
  }
}

qint64 TCodeStream::Read(void* buffer, qint64 count) {
  if (count <= 0) return 0;
  const qint64 p0 = device_->pos();
  const qint64 got = device_->read(static_cast<char*>(buffer), count);
  if (got <= 0) return 0;
  CodeBuffer(buffer, got, p0);
  return got;
}

qint64 TCodeStream::Write(void* buffer, qint64 count) {
  if (count <= 0) return 0;
  const qint64 p0 = device_->pos();
  CodeBuffer(buffer, count, p0);
  const qint64 written = device_->write(static_cast<const char*>(buffer), count);
  CodeBuffer(buffer, count, p0);
  return std::max<qint64>(written, 0);
}

qint64 TCodeStream::Seek(qint64 offset, Origin origin) {
  qint64 target = offset;
  if (origin == Origin::Current) target += device_->pos();
  if (origin == Origin::End) target += device_->size();
  if (target < 0 || !device_->seek(target)) throw EStreamError("Stream seek error");
  return target;
}

qint64 TCodeStream::Position() const { return device_->pos(); }

qint64 TCodeStream::Size() const { return device_->size(); }

void TCodeStream::ReadBuffer(void* buffer, qint64 count) {
  if (Read(buffer, count) != std::max<qint64>(count, 0)) throw EStreamError("Stream read error");
}

void TCodeStream::WriteBuffer(void* buffer, qint64 count) {
  if (Write(buffer, count) != std::max<qint64>(count, 0)) throw EStreamError("Stream write error");
}

void TCodeStream::Close() { device_->close(); }

}  // namespace chipdex
