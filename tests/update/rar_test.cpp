/*
 * Tests the RAR layer beneath package installs. Archives made by RarWriter must read back through
 * RarReader and ReadArchiveComment, and the sample archives must list and unpack. Comments are
 * tested stored, compressed, old-style and RAR 5, around their 16384-byte limit. Other tests cover
 * loading libarchive, and the naming, collision and size rules of StoredEntry and
 * CheckPackageEntries. withOldComment and rar5WithComment lay out headers byte by byte with valid
 * header checksums, so that only the field a test alters is under test.
 */
#include "update_fixture.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "update/libarchive_api.h"
#include "update/package_entries.h"
#include "update/package_install.h"
#include "update/rar_comment.h"
#include "update/rar_format.h"
#include "update/rar_reader.h"
#include "update/rar_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

namespace chipdex {
namespace {

using test::q;
using test::sampleArchive;
using ::testing::ElementsAre;
using ::testing::Pair;
using State = ArchiveComment::State;

struct Listed {
  std::string path;
  RarEntry::Kind kind;
  QByteArray data;
};

// Walks the entries with Next and reads data only for files, so directories and other kinds come
// back with empty data; ReadData hands over pieces that are appended in order. Reader errors
// propagate to the caller.
std::vector<Listed> listArchive(const QByteArray& bytes) {
  auto reader = RarReader::OpenMemory(bytes);
  std::vector<Listed> listed;
  RarEntry entry;
  while (reader->Next(entry)) {
    QByteArray data;
    if (entry.kind == RarEntry::Kind::File)
      reader->ReadData([&](const char* piece, std::size_t size) { data.append(piece, static_cast<qsizetype>(size)); });
    listed.push_back({entry.path, entry.kind, data});
  }
  return listed;
}

// Takes the bytes by value so the buffer reads a local copy; 16384 is the comment limit these
// tests probe.
ArchiveComment commentOf(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadArchiveComment(buffer, 16384);
}

// A null comment writes no comment block, while a pointer to an empty string writes an empty one,
// which the comment reader reports as Read rather than Absent.
QByteArray writeArchive(const std::string* comment, const std::vector<std::pair<QString, QByteArray>>& files) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  RarWriter writer(buffer);
  if (comment) writer.AddComment(*comment);
  for (const auto& [name, data] : files) writer.AddFile(name, data, QDateTime(QDate(2023, 1, 2), QTime(3, 4, 6)));
  writer.Finish();
  return bytes;
}

TEST(RarWriter, ArchiveReadsBackThroughLibarchiveAndTheCommentReader) {
  const std::string comment = "Обновление\r\nвторая строка";
  // The length 7 is given explicitly so the leading zero byte and what follows are kept.
  const QByteArray binary("\0\x01\xff" "data", 7);
  const QByteArray archive = writeArchive(&comment, {{q("Element.TXT"), "chip\\1\r\n"},
                                                      {q("схема.bmp"), binary},
                                                      {q("empty.txt"), {}}});
  const auto listed = listArchive(archive);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].path, "Element.TXT");
  EXPECT_EQ(listed[0].data, QByteArray("chip\\1\r\n"));
  EXPECT_EQ(listed[1].path, "схема.bmp");
  EXPECT_EQ(listed[1].data, binary);
  EXPECT_EQ(listed[2].path, "empty.txt");
  // An empty file still lists as a file.
  EXPECT_EQ(listed[2].kind, RarEntry::Kind::File);

  const ArchiveComment read = commentOf(archive);
  EXPECT_EQ(read.state, State::Read);
  EXPECT_EQ(read.text, comment);
}

TEST(RarComment, CommentLengthsAroundTheLimit) {
  const std::string empty;
  const std::string limit(16384, 'x');
  const std::string over(16385, 'x');
  EXPECT_EQ(commentOf(writeArchive(nullptr, {{q("a"), "1"}})).state, State::Absent);
  EXPECT_EQ(commentOf(writeArchive(&empty, {{q("a"), "1"}})).state, State::Read);
  const ArchiveComment atLimit = commentOf(writeArchive(&limit, {}));
  EXPECT_EQ(atLimit.state, State::Read);
  EXPECT_EQ(atLimit.text, limit);
  // One byte over the limit is reported as TooLong, not cut short.
  EXPECT_EQ(commentOf(writeArchive(&over, {})).state, State::TooLong);
}

TEST(RarComment, CompressedCommentOfTheRarArchiverIsUnpackedByLibarchive) {
  const ArchiveComment comment = commentOf(sampleArchive("test_read_format_rar_subblock.rar"));
  EXPECT_EQ(comment.state, State::Read);
  EXPECT_EQ(comment.text, "test rar with archive comment");
}

TEST(RarComment, SamplesWithoutCommentAndBrokenOnesGiveNone) {
  for (const char* name : {"test_read_format_rar.rar", "test_read_format_rar_compress_normal.rar",
                           "test_read_format_rar5_stored.rar", "test_read_format_rar_invalid1.rar"})
    EXPECT_EQ(commentOf(sampleArchive(name)).state, State::Absent) << name;
}

// The old comment block inside the main header, built around given data;
// the blocks after the main header are `rest` (an end marker unless given).
// The main header's CRC covers the whole header, comment included, as the
// archiver writes it and libarchive checks it.
QByteArray withOldComment(quint16 unpackedSize, quint8 version, quint8 method, quint16 crc,
                          const QByteArray& data,
                          const QByteArray& rest = QByteArray("\xc4\x3d\x7b\x00\x40\x07\x00", 7)) {
  auto le16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
  // Comment block: CRC placeholder, type, zero flags, size, unpacked size, version, method, data
  // CRC and the data; the fixed fields take 2+1+2+2+2+1+1+2 = 13 bytes, hence 13 + data.size().
  QByteArray comment = le16(0) + QByteArray(1, char(rar::kCommentHead)) + le16(0) +
                       le16(static_cast<quint16>(13 + data.size())) + le16(unpackedSize) +
                       QByteArray(1, char(version)) + QByteArray(1, char(method)) + le16(crc) + data;
  // Main header: CRC placeholder, type, the comment flag, size, six zero bytes (13 fixed bytes in
  // all), then the comment block nested inside it.
  QByteArray main = le16(0) + QByteArray(1, char(rar::kMainHead)) + le16(rar::kMainComment) +
                    le16(static_cast<quint16>(13 + comment.size())) + QByteArray(6, '\0') + comment;
  // The CRC is computed only after the comment is in place, since it must cover the whole header.
  qToLittleEndian<quint16>(rar::HeaderCrc(main), main.data());
  return QByteArray(rar::kSignature4.data(), 7) + main + rest;
}

TEST(RarComment, OldCommentInTheMainHeaderStoredOrCompressed) {
  const QByteArray text("old style readme");
  // The old comment block checks the low 16 bits of the text's CRC32.
  const quint16 crc = rar::Crc32(text) & 0xFFFF;
  const ArchiveComment plain = commentOf(withOldComment(text.size(), 20, rar::kMethodStore, crc, text));
  EXPECT_EQ(plain.state, State::Read);
  EXPECT_EQ(plain.text, text.toStdString());
  EXPECT_EQ(commentOf(withOldComment(text.size(), 20, rar::kMethodStore, crc ^ 1, text)).state,
            State::Unreadable);

  // The compressed data of the archiver's "CMT" block, moved into an old comment block.
  const QByteArray sample = sampleArchive("test_read_format_rar_subblock.rar");
  const QByteArray packed = sample.mid(0x14 + 35, 34);
  const QByteArray unpacked("test rar with archive comment");
  const quint16 sampleCrc = rar::Crc32(unpacked) & 0xFFFF;
  const ArchiveComment compressed = commentOf(withOldComment(29, 29, 0x33, sampleCrc, packed));
  EXPECT_EQ(compressed.state, State::Read);
  EXPECT_EQ(compressed.text, unpacked.toStdString());
  EXPECT_EQ(commentOf(withOldComment(29, 29, 0x33, sampleCrc ^ 1, packed)).state, State::Unreadable);
}

TEST(RarComment, PackageWithAnOldCommentListsItsReadmeAndEntries) {
  const QByteArray text("old style readme\r\nsecond line");
  // The file block of an archive of the writer, after its signature and main header.
  const QByteArray files = writeArchive(nullptr, {{q("a.txt"), "abc"}}).mid(7 + 13);
  QByteArray archive = withOldComment(text.size(), 20, rar::kMethodStore, rar::Crc32(text) & 0xFFFF, text, files);
  QBuffer buffer(&archive);
  buffer.open(QIODevice::ReadOnly);
  const PackageContents contents =
      ReadPackageContents(buffer, PackageHeader::Make(0x00010005, static_cast<qint32>(archive.size())));
  // The readme comes back split into lines at CRLF.
  EXPECT_THAT(contents.readme, ElementsAre("old style readme", "second line"));
  ASSERT_EQ(contents.entries.size(), 1u);
  EXPECT_EQ(contents.entries[0].name, "a.txt");
  EXPECT_EQ(contents.entries[0].size, 3);
}

// A RAR 5 archive (the main header of a sample) with a "CMT" service header.
QByteArray rar5WithComment(const QByteArray& data, quint64 unpackedSize, quint32 crc, quint64 compression) {
  // 7 bits per byte, lowest first, the high bit set while more bytes follow: 300 becomes 0xAC then
  // 0x02.
  auto vint = [](quint64 v) {
    QByteArray out;
    do {
      out.append(static_cast<char>((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
      v >>= 7;
    } while (v != 0);
    return out;
  };
  // A block is the CRC32 of the size and header, stored little-endian in four bytes, followed by
  // the header's size as a vint and the header itself.
  auto block = [&](const QByteArray& header) {
    const QByteArray sized = vint(header.size()) + header;
    QByteArray crcBytes(4, '\0');
    qToLittleEndian<quint32>(rar::Crc32(sized), crcBytes.data());
    return crcBytes + sized;
  };
  QByteArray crcBytes(4, '\0');
  qToLittleEndian<quint32>(crc, crcBytes.data());
  // The service header carries the data size, the unpacked size, the data's CRC32 and the
  // compression value, and ends with the name "CMT".
  const QByteArray service = vint(3) + vint(2) + vint(data.size()) + vint(4) + vint(unpackedSize) + vint(0) +
                             crcBytes + vint(compression) + vint(0) + vint(3) + QByteArray("CMT");
  const QByteArray sample = sampleArchive("test_read_format_rar5_multiple_files.rar");
  // The sample's first 0x18 bytes, then the service block, its data, and a closing block.
  return sample.left(0x18) + block(service) + data + block(vint(5) + vint(0) + vint(0));
}

TEST(RarComment, Rar5CommentStoredOrCompressed) {
  const QByteArray text = QString::fromUtf8("Комментарий RAR 5").toUtf8();
  const ArchiveComment stored = commentOf(rar5WithComment(text, text.size(), rar::Crc32(text), 0));
  EXPECT_EQ(stored.state, State::Read);
  // The UTF-8 text of a RAR 5 comment comes back in code page 1251, so it round-trips through
  // cp1251ToUtf8.
  EXPECT_EQ(cp1251ToUtf8(stored.text), "Комментарий RAR 5");
  EXPECT_EQ(commentOf(rar5WithComment(text, text.size(), rar::Crc32(text) ^ 1, 0)).state, State::Unreadable);

  // The limit counts code page 1251 bytes: 16384 Cyrillic letters are 32768 bytes of UTF-8.
  for (const int letters : {16384, 16385}) {
    // The letter takes two bytes in UTF-8 and one in code page 1251. 16384 letters fit the limit,
    // coming back as 16384 bytes of 0xC6, while 16385 are TooLong.
    const QByteArray cyrillic = QString(letters, QChar(0x0416)).toUtf8();
    const ArchiveComment long5 = commentOf(rar5WithComment(cyrillic, cyrillic.size(), rar::Crc32(cyrillic), 0));
    EXPECT_EQ(long5.state, letters == 16384 ? State::Read : State::TooLong) << letters;
    if (long5.state == State::Read) {
      EXPECT_EQ(long5.text, std::string(16384, '\xC6'));
    }
  }

  // The packed data of test1.bin (method 5) as a comment: libarchive unpacks it.
  const QByteArray sample = sampleArchive("test_read_format_rar5_multiple_files.rar");
  const auto listed = listArchive(sample);
  // Packed data copied from the sample with its unpacked size, CRC and compression value; the text
  // must equal the first file's data converted to code page 1251.
  const ArchiveComment packed = commentOf(rar5WithComment(sample.mid(0x44, 356), 4096, 0x7e13b2c6, 640));
  EXPECT_EQ(packed.state, State::Read);
  EXPECT_EQ(packed.text, toCp1251(QString::fromUtf8(listed[0].data)));
  // An unpacked size above 3 × 16384 gives TooLong rather than Unreadable, even though the given
  // CRC is 0.
  EXPECT_EQ(commentOf(rar5WithComment(sample.mid(0x44, 356), 3 * 16384 + 1, 0, 640)).state, State::TooLong);
}

TEST(RarComment, DamagedBlocksNeverReadPastTheArchive) {
  const std::string comment = "readme";
  const QByteArray archive = writeArchive(&comment, {{q("a.txt"), "abc"}});
  // Every prefix of the archive: other states are allowed, but a Read comment must always be the
  // whole text, never a part of it.
  for (qsizetype cut = 0; cut < archive.size(); ++cut) {
    const ArchiveComment read = commentOf(archive.left(cut));
    if (read.state == State::Read) {
      EXPECT_EQ(read.text, comment);
    }
  }
  QByteArray flipped = archive;
  flipped[20 + 16] = static_cast<char>(flipped[20 + 16] ^ 0x40);  // the comment's check sum
  EXPECT_EQ(commentOf(flipped).state, State::Unreadable);
}

TEST(RarReader, SamplesOfTheRarArchiverListAndUnpack) {
  const auto rar5 = listArchive(sampleArchive("test_read_format_rar5_multiple_files.rar"));
  ASSERT_EQ(rar5.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rar5[i].path, "test" + std::to_string(i + 1) + ".bin");
    EXPECT_EQ(rar5[i].data.size(), 4096);
  }
  const auto stored5 = listArchive(sampleArchive("test_read_format_rar5_stored.rar"));
  ASSERT_EQ(stored5.size(), 1u);
  EXPECT_EQ(stored5[0].data, QByteArray("hello libarchive test suite!\n"));

  const auto compressed = listArchive(sampleArchive("test_read_format_rar_compress_normal.rar"));
  ASSERT_FALSE(compressed.empty());
  EXPECT_EQ(compressed[0].path, "LibarchiveAddingTest.html");
  EXPECT_EQ(compressed[0].data.size(), 20111);

  // The invalid sample throws EInvalidFileFormat from the reader while listing.
  EXPECT_THROW(listArchive(sampleArchive("test_read_format_rar_invalid1.rar")), EInvalidFileFormat);
}

// libarchive is loaded when a package is first read: a library that can't be
// loaded, or lacks a function, is refused with a message naming it.
TEST(LibArchiveApi, UnusableLibraryIsRefusedWithAClearMessage) {
  // QtCore loads but has no archive_read_new, so it gets the missing-function message rather than
  // the load failure.
  const std::string qtCore = CHIPDEX_QTCORE_LIBRARY;
  const struct {
    std::string library;
    std::string message;
  } cases[] = {
      {"libchipdex-no-such-library.so.1",
       "Невозможно прочитать архив: библиотека libchipdex-no-such-library.so.1 не загружается"},
      {qtCore, "Невозможно прочитать архив: в библиотеке " + qtCore + " нет функции archive_read_new"},
  };
  for (const auto& c : cases) {
    try {
      // Reaching the next line means the load succeeded, which counts as a failure.
      LoadLibArchiveApi(c.library.c_str());
      ADD_FAILURE() << "loaded " << c.library;
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(PackageEntries, NamesAreStoredOrRefused) {
  using Kind = RarEntry::Kind;
  struct Case {
    std::string path;
    Kind kind;
    const char* stored;  // UTF-8; "" skipped; nullptr refused
  };
  // Stored names keep only the last path component, split at "/" or "\", with ASCII letters
  // lowered and the name cut to 29 characters. Directories and other kinds are skipped. Absolute
  // and parent paths, a drive prefix, characters outside code page 1251, invalid UTF-8, line
  // breaks and a file named like a folder are refused.
  const std::vector<Case> cases = {
      {"Element.TXT", Kind::File, "element.txt"},
      {"dir/sub/File.BMP", Kind::File, "file.bmp"},
      {"dir\\Схема.txt", Kind::File, "Схема.txt"},
      {"a_very_long_member_name_of_40_chars.txt", Kind::File, "a_very_long_member_name_of_40"},
      {"dir/", Kind::Directory, ""},
      {"link", Kind::Other, ""},
      {"/etc/passwd", Kind::File, nullptr},
      {"\\windows\\x", Kind::File, nullptr},
      {"../up.txt", Kind::File, nullptr},
      {"dir/../../up.txt", Kind::File, nullptr},
      {"c:x.txt", Kind::File, nullptr},
      {"日本.txt", Kind::File, nullptr},
      {"bad\xff.txt", Kind::File, nullptr},
      {"line\nbreak", Kind::File, nullptr},
      {"dir/", Kind::File, nullptr},
  };
  for (const Case& c : cases) {
    // The size 10 is passed in to check that StoredEntry carries it over unchanged.
    const RarEntry entry{c.path, c.kind, 10};
    if (c.stored == nullptr) {
      EXPECT_THROW(StoredEntry(entry), EInvalidFileFormat) << c.path;
      continue;
    }
    const auto stored = StoredEntry(entry);
    // An empty expectation means the entry is skipped: StoredEntry returns an empty result instead
    // of throwing.
    if (*c.stored == '\0') {
      EXPECT_FALSE(stored) << c.path;
    } else {
      ASSERT_TRUE(stored) << c.path;
      EXPECT_EQ(cp1251ToUtf8(stored->name), c.stored);
      EXPECT_EQ(stored->size, 10);
    }
  }
}

PackageEntry entry(std::string name, qint64 size) {
  PackageEntry listed;
  listed.name = std::move(name);
  listed.size = size;
  return listed;
}

TEST(PackageEntries, CollisionsAndSizeLimitRefuseThePackage) {
  // An empty entry list refuses the package.
  EXPECT_THROW(CheckPackageEntries({}), EInvalidFileFormat);
  EXPECT_THROW(CheckPackageEntries({entry("a.txt", 1), entry("b.txt", 1), entry("a.txt", 2)}), EInvalidFileFormat);
  // Names that differ only in the case of Cyrillic letters collide as well.
  EXPECT_THROW(CheckPackageEntries({entry(utf8ToCp1251("схема"), 1), entry(utf8ToCp1251("СХЕМА"), 1)}), EInvalidFileFormat);
  // Sizes adding up to 0x7FFF0001 bytes are still accepted.
  EXPECT_NO_THROW(CheckPackageEntries({entry("a.txt", 1), entry("b.txt", 0x7FFF0000)}));
  try {
    // Two entries of 0x40000000 bytes add up to 2 GiB, which is refused with the size message.
    CheckPackageEntries({entry("a.txt", 0x40000000), entry("b.txt", 0x40000000)});
    FAIL() << "a package beyond 2 GiB was accepted";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Обновление слишком велико");
  }
  std::vector<PackageEntry> many;
  // 65536 entries are refused, and one fewer is accepted.
  for (int i = 0; i < 65536; ++i) many.push_back(entry(std::to_string(i), 0));
  EXPECT_THROW(CheckPackageEntries(many), Error);
  many.pop_back();
  EXPECT_NO_THROW(CheckPackageEntries(many));
}

}  // namespace
}  // namespace chipdex
