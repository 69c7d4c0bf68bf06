/*
 * Tests for TCodeStream, a file stream that transforms bytes with a key as they are written and
 * reverses the transform as they are read. The helpers seek before each write or read, so each
 * test controls where the transform starts. Expected file bytes come either from test::codeBytes,
 * the reference byte-by-byte transform, or from tables built by hand. Failures are checked by
 * exception type and message.
 */
#include "support/container_fixture.h"
#include "core/error.h"
#include "store/code_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace chipdex {
namespace {

using test::codeBytes;
using test::readFile;
using test::TempDir;
using test::writeFile;
using ::testing::ThrowsMessage;
using ::testing::HasSubstr;

// Seeded, so every run and every key length sees the same bytes; each char keeps the low bits of
// one generator output.
std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void writeAt(TCodeStream& stream, qint64 position, std::string bytes) {
  stream.Seek(position, TCodeStream::Origin::Begin);
  stream.WriteBuffer(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string readAt(TCodeStream& stream, qint64 position, qint64 count) {
  std::string bytes(static_cast<std::size_t>(count), '\0');
  stream.Seek(position, TCodeStream::Origin::Begin);
  // Read may return fewer bytes than asked near the end of the file. The string is shrunk to what
  // came back, so a read past the end is compared against an equally clipped substr.
  bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), count)));
  return bytes;
}

TEST(CodeStream, EmptyKeyStoresPlainBytes) {
  TempDir dir;
  const std::string plain = randomBytes(1000, 1);
  {
    // With an empty key the transform changes nothing, so the file holds the plain bytes.
    TCodeStream stream(dir.file(QStringLiteral("f")), TCodeStream::Mode::Create, "");
    writeAt(stream, 0, plain);
  }
  EXPECT_EQ(readFile(dir.file(QStringLiteral("f"))), plain);
}

TEST(CodeStream, StoresEachByteXorKeyAtPositionXorPositionCounter) {
  struct Case {
    qint64 position;
    std::string stored;
  };
  // Writing zeros makes each stored byte the keystream byte itself.
  const std::string k = "\x11\x22\x33";
  // At position 0 the key starts at k[0] and the counter runs 0, 1, 2, 3. At 256 the key starts at
  // k[1], since 256 mod 3 is 1, and the counter is back at 0, as the expected bytes show.
  const Case cases[] = {
      {0, {k[0], char(k[1] ^ 1), char(k[2] ^ 2), char(k[0] ^ 3)}},
      {256, {k[1], char(k[2] ^ 1), char(k[0] ^ 2), char(k[1] ^ 3)}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    {
      TCodeStream stream(dir.file(QStringLiteral("f")), TCodeStream::Mode::Create, k);
      writeAt(stream, c.position, std::string(4, '\0'));
    }
    EXPECT_EQ(readFile(dir.file(QStringLiteral("f"))).substr(c.position), c.stored) << c.position;
  }
}

// Whatever the pieces, the stored bytes are those of the byte-by-byte
// transform, and reading any piece gives the plain bytes back. The sizes run
// across the ends of the precomputed keystream and of whole machine words.
TEST(CodeStream, ReadsAndWritesOfAnySizeAtAnyPositionAgree) {
  // Lengths 59 and 60 sit at the 60-character key limit, and 1, 3 and 30 fall below it.
  for (const std::size_t keyLength : {1u, 3u, 30u, 59u, 60u}) {
    const std::string key = randomBytes(keyLength, 7 + keyLength);
    const std::string plain = randomBytes(70000, 3);
    TempDir dir;
    const QString file = dir.file(QStringLiteral("f"));
    std::mt19937 random(keyLength);
    {
      TCodeStream stream(file, TCodeStream::Mode::Create, key);
      for (std::size_t at = 0; at < plain.size();) {
        // Piece sizes run from 0 to 39999, clipped to what is left, so zero-length writes and
        // pieces spanning most of the file both occur.
        const std::size_t piece = std::min<std::size_t>(random() % 40000, plain.size() - at);
        std::string bytes = plain.substr(at, piece);
        const std::string before = bytes;
        stream.WriteBuffer(bytes.data(), static_cast<qint64>(piece));
        // WriteBuffer transforms the bytes in place in order to write them, and it must restore
        // the buffer before returning.
        ASSERT_EQ(bytes, before) << "the caller's buffer holds its plain bytes again";
        at += piece;
      }
      EXPECT_EQ(stream.Size(), static_cast<qint64>(plain.size()));
    }
    ASSERT_EQ(readFile(file), codeBytes(plain, key)) << "key length " << keyLength;

    TCodeStream stream(file, TCodeStream::Mode::OpenRead, key);
    for (int i = 0; i < 200; ++i) {
      // The count can run past the end of the file; readAt and substr both clip, so the comparison
      // still holds.
      const qint64 position = random() % plain.size();
      const qint64 count = random() % 20000;
      EXPECT_EQ(readAt(stream, position, count), plain.substr(position, count))
          << "key length " << keyLength << ", " << count << " bytes at " << position;
    }
  }
}

TEST(CodeStream, KeyIsCutAtSixtyCharacters) {
  const std::string key = randomBytes(75, 5);
  TempDir dir;
  const std::string plain = randomBytes(5000, 6);
  {
    TCodeStream stream(dir.file(QStringLiteral("f")), TCodeStream::Mode::Create, key);
    // Key() reports the cut key, and the stored bytes match codeBytes using only its first 60
    // characters.
    EXPECT_EQ(stream.Key(), key.substr(0, 60));
    writeAt(stream, 0, plain);
  }
  EXPECT_EQ(readFile(dir.file(QStringLiteral("f"))), codeBytes(plain, key.substr(0, 60)));
}

TEST(CodeStream, ZeroCountLeavesTheBufferUntouched) {
  TempDir dir;
  TCodeStream stream(dir.file(QStringLiteral("f")), TCodeStream::Mode::Create, "key");
  char byte = 'x';
  // A zero count returns 0 without touching the buffer or growing the file.
  EXPECT_EQ(stream.Write(&byte, 0), 0);
  EXPECT_EQ(stream.Read(&byte, 0), 0);
  EXPECT_EQ(byte, 'x');
  EXPECT_EQ(stream.Size(), 0);
}

TEST(CodeStream, OpenFailuresCarryTheStreamLayersMessages) {
  TempDir dir;
  const QString missing = dir.file(QStringLiteral("missing.dat"));
  const QString unreachable = dir.file(QStringLiteral("no/such/dir/new.dat"));
  EXPECT_THAT([&] { TCodeStream(missing, TCodeStream::Mode::OpenRead, "k"); },
              ThrowsMessage<EStreamError>("Cannot open file " + missing.toStdString()));
  EXPECT_THAT([&] { TCodeStream(unreachable, TCodeStream::Mode::Create, "k"); },
              ThrowsMessage<EStreamError>("Cannot create file " + unreachable.toStdString()));
}

TEST(CodeStream, ShortReadsAndWritesRaiseStreamErrors) {
  // ReadBuffer and WriteBuffer raise on a short transfer, whereas Read reports a short count
  // instead. Here the device is built with a budget of 10 against a 20-byte request.
  TCodeStream reader(std::make_unique<test::FailingDevice>(QByteArray(100, 'a'), 10), "k");
  std::string bytes(20, '\0');
  EXPECT_THAT([&] { reader.ReadBuffer(bytes.data(), 20); },
              ThrowsMessage<EStreamError>("Stream read error"));

  TCodeStream writer(std::make_unique<test::FailingDevice>(QByteArray(), 10), "k");
  EXPECT_THAT([&] { writer.WriteBuffer(bytes.data(), 20); },
              ThrowsMessage<EStreamError>("Stream write error"));

  TempDir dir;
  writeFile(dir.file(QStringLiteral("f")), "12345");
  TCodeStream file(dir.file(QStringLiteral("f")), TCodeStream::Mode::OpenRead, "k");
  // From position 3 of a five-byte file only 2 of the 3 requested bytes remain, which ReadBuffer
  // treats as an error.
  file.Seek(3, TCodeStream::Origin::Begin);
  EXPECT_THAT([&] { file.ReadBuffer(bytes.data(), 3); }, ThrowsMessage<EStreamError>("Stream read error"));
}

}  // namespace
}  // namespace chipdex
