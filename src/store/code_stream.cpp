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

// Writes are coded into a scratch buffer of at most this many bytes at a time.
constexpr qint64 kWritePiece = 65536;

// Sixteen bytes, XORed as one machine word (a vector register where there is one).
typedef unsigned char Word16 __attribute__((vector_size(16)));

// dst[i] = src[i] ^ key[i], whole machine words at a time; dst may be src.
void xorBytes(unsigned char* dst, const unsigned char* src, const unsigned char* key, qint64 count) {
  constexpr qint64 kWord = sizeof(Word16);
  qint64 i = 0;
  for (; i + kWord <= count; i += kWord) {
    Word16 a;
    Word16 b;
    std::memcpy(&a, src + i, kWord);
    std::memcpy(&b, key + i, kWord);
    a ^= b;
    std::memcpy(dst + i, &a, kWord);
  }
  for (; i < count; ++i) dst[i] = src[i] ^ key[i];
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
  codeInto(buffer, buffer, count, p0);
}

void TCodeStream::codeInto(void* target, const void* source, qint64 count, qint64 p0) const {
  if (key_.empty() || count <= 0) return;
  auto* to = static_cast<unsigned char*>(target);
  const auto* from = static_cast<const unsigned char*>(source);
  const auto* stream = reinterpret_cast<const unsigned char*>(keystream_.data());
  const auto streamLength = static_cast<qint64>(keystream_.size());
  // The keystream is a whole number of periods, so a run that ends at its end
  // goes on at its start.
  qint64 at = ((p0 % period_) + period_) % period_;
  while (count > 0) {
    const qint64 run = std::min(count, streamLength - at);
    xorBytes(to, from, stream + at, run);
    to += run;
    from += run;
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

qint64 TCodeStream::Write(const void* buffer, qint64 count) {
  if (count <= 0) return 0;
  const auto* bytes = static_cast<const char*>(buffer);
  if (key_.empty()) return std::max<qint64>(device_->write(bytes, count), 0);
  // Coding into a scratch buffer costs one pass over the bytes, where coding
  // the caller's buffer in place and back would cost two.
  if (!scratch_) scratch_ = std::make_unique_for_overwrite<char[]>(kWritePiece);
  qint64 done = 0;
  while (done < count) {
    const qint64 piece = std::min(count - done, kWritePiece);
    codeInto(scratch_.get(), bytes + done, piece, device_->pos());
    const qint64 written = device_->write(scratch_.get(), piece);
    if (written > 0) done += written;
    if (written != piece) break;
  }
  return done;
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

void TCodeStream::WriteBuffer(const void* buffer, qint64 count) {
  if (Write(buffer, count) != std::max<qint64>(count, 0)) throw EStreamError("Stream write error");
}

void TCodeStream::Close() { device_->close(); }

}  // namespace chipdex
