/*
 * Tests for TCommonStream used as a keyed container of named members. Writing lays out a header, a
 * fixed-capacity directory and size-prefixed records, and reading checks the file's fields before
 * serving member bytes. Files are built either by writeContainer through the class itself or by
 * layoutContainer by hand and then passed through codeBytes, so the writer and the reader are held
 * to the same layout. Members are found by a name rule that keeps the last path part and ignores
 * letter case. An overlay container can supply members in place of the main one, and pictures fall
 * back to placeholder members.
 */
#include "support/container_fixture.h"
#include "core/error.h"
#include "core/text_encoding.h"
#include "store/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtEndian>

namespace chipdex {
namespace {

using test::bmpBytes;
using test::codeBytes;
using test::layoutContainer;
using test::Member;
using test::readFile;
using test::q;
using test::TempDir;
using test::writeContainer;
using test::writeFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

std::string bytesOf(const QByteArray& bytes) { return bytes.toStdString(); }

// FromContainer makes loads read members from the container. Without it, loads read files from
// disk under their full path, as DiskModeReadsFilesUnderTheirFullPath shows.
std::unique_ptr<TCommonStream> openForReading(const QString& fileName, std::string_view key) {
  auto container = TCommonStream::OpenContainer(fileName, key);
  container->FromContainer = true;
  return container;
}

// The members cover CRLF lines, backslashes, an empty member, a Cyrillic name whose bytes are
// cp1251, and binary bytes including NUL and 0xff.
const std::vector<Member> kMembers = {
    {q("tabhead.txt"), "line 1\r\nline 2\r\n"},
    {q("element.txt"), "chip\\1\\2"},
    {q("empty.txt"), ""},
    {q("схема.txt"), utf8ToCp1251("схема")},
    {q("pa.bmp"), std::string("BM\0\x01\xff", 5)},
};

TEST(Container, WriterLaysOutHeaderDirectoryAndRecordsByteForByte) {
  // The whole file equals the hand layout passed through the stream transform, both with no key
  // and with the data key.
  for (const std::string& key : {std::string(), dataDatKey()}) {
    TempDir dir;
    writeContainer(dir.file(q("c.dat")), kMembers, key);
    EXPECT_EQ(readFile(dir.file(q("c.dat"))), codeBytes(layoutContainer(kMembers), key));
  }
}

TEST(Container, ReadsBackEveryMemberOfAHandLaidContainer) {
  TempDir dir;
  // The second argument gives a capacity of 9 for five members, so the reader must cope with
  // unused directory slots.
  writeFile(dir.file(q("c.dat")), codeBytes(layoutContainer(kMembers, 9), dataDatKey()));
  auto container = openForReading(dir.file(q("c.dat")), dataDatKey());
  for (const Member& member : kMembers) EXPECT_EQ(bytesOf(container->LoadBytes(member.name)), member.bytes);
  std::vector<std::string> names;
  for (const auto& entry : container->Directory()) names.push_back(cp1251ToUtf8(entry.name));
  // Directory() lists the names sorted rather than in the order they were added, and the Cyrillic
  // name comes last.
  EXPECT_THAT(names, ElementsAre("element.txt", "empty.txt", "pa.bmp", "tabhead.txt", "схема.txt"));
}

TEST(Container, EmptyContainerOpensWithAnEmptyDirectory) {
  TempDir dir;
  writeContainer(dir.file(q("c.dat")), {}, "key", 5);
  EXPECT_THAT(openForReading(dir.file(q("c.dat")), "key")->Directory(), IsEmpty());
}

TEST(Container, NameRuleTakesTheLastPathPartAndIgnoresLetterCase) {
  TempDir dir;
  writeContainer(dir.file(q("c.dat")), kMembers, "");
  auto container = openForReading(dir.file(q("c.dat")), "");
  // Backslash, slash and drive-colon prefixes are all stripped, and case is folded for Latin and
  // Cyrillic letters alike.
  for (const char* name : {"element.txt", "ELEMENT.TXT", "D:\\any\\dir\\Element.txt", "/data/dir/Element.Txt",
                           "c:element.txt"}) {
    EXPECT_EQ(bytesOf(container->LoadBytes(q(name))), "chip\\1\\2") << name;
  }
  EXPECT_EQ(bytesOf(container->LoadBytes(q("СХЕМА.TXT"))), utf8ToCp1251("схема"));
  // MemberName gives the lookup form, which is the last path part in lower case.
  EXPECT_EQ(TCommonStream::MemberName(q("C:\\X\\Element.TXT")), "element.txt");
}

TEST(Container, LocateMemberPositionsTheStreamOnTheMembersBytes) {
  TempDir dir;
  writeContainer(dir.file(q("c.dat")), kMembers, "k");
  auto container = openForReading(dir.file(q("c.dat")), "k");
  container->LocateMember(q("element.txt"));
  EXPECT_EQ(container->MemberSize, 8);
  // After LocateMember the stream stands at MemberStart, so the next 8 bytes read are the member's
  // own bytes.
  EXPECT_EQ(container->Position(), container->MemberStart);
  std::string bytes(8, '\0');
  container->ReadBuffer(bytes.data(), 8);
  EXPECT_EQ(bytes, "chip\\1\\2");
}

TEST(Container, MissingMemberIsReportedAndTheContainerStaysUsable) {
  TempDir dir;
  writeContainer(dir.file(q("c.dat")), kMembers, "k");
  auto container = openForReading(dir.file(q("c.dat")), "k");
  std::vector<std::string> lines;
  EXPECT_THAT([&] { container->LoadStrings(q("C:\\Data\\Missing.TXT"), lines); },
              ThrowsMessage<Error>("Файл missing.txt не существует"));
  // A failed lookup leaves the container usable. LoadStrings splits on CRLF and keeps no empty
  // line after the last one.
  container->LoadStrings(q("tabhead.txt"), lines);
  EXPECT_THAT(lines, ElementsAre("line 1", "line 2"));
}

TEST(Container, LongNameIsStoredCutAndFoundOnlyUnderItsCutForm) {
  const QString longName = q("abcdefghijklmnopqrstuvwxyz0123456789.txt");
  TempDir dir;
  writeContainer(dir.file(q("c.dat")), {{longName, "x"}}, "");
  auto container = openForReading(dir.file(q("c.dat")), "");
  // A name field holds at most 29 bytes, so the 40-character name is stored as its first 29
  // characters.
  EXPECT_EQ(container->Directory().at(0).name, "abcdefghijklmnopqrstuvwxyz012");
  // Lookup does not cut the name it is given, so the full long name finds nothing; only its first
  // 29 characters match.
  EXPECT_FALSE(container->HasMember(longName));
  EXPECT_THAT([&] { container->LocateMember(longName); },
              ThrowsMessage<Error>("Файл abcdefghijklmnopqrstuvwxyz01234 не существует"));
  EXPECT_EQ(bytesOf(container->LoadBytes(longName.left(29))), "x");
}

TEST(Container, RefusedMembersLeaveTheFileUnchanged) {
  TempDir dir;
  const QString file = dir.file(q("c.dat"));
  // Capacity is 3. Each member is written as AddMember, then its bytes, then SetMemberSize.
  auto container = TCommonStream::CreateContainer(file, 3, "k");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    container->AddMember(q(name));
    std::string bytes = name;
    container->WriteBuffer(bytes.data(), static_cast<qint64>(bytes.size()));
    container->SetMemberSize(static_cast<qint32>(bytes.size()));
  }
  const std::string before = readFile(file);
  EXPECT_THAT([&] { container->AddMember(q("d.txt")); }, ThrowsMessage<Error>("Слишком много файлов"));
  EXPECT_THAT([&] { container->AddMember(q("B.TXT")); }, ThrowsMessage<Error>("Файл B.TXT уже существует"));
  // Both refusals happen before anything is written, so the file is byte-for-byte as before. The
  // duplicate check ignores case, while its message keeps the name as given.
  EXPECT_EQ(readFile(file), before);
  // The container can still be finished after the refusals, and a member added before them reads
  // back.
  container->FinishContainer();
  EXPECT_EQ(bytesOf(openForReading(file, "k")->LoadBytes(q("c.txt"))), "c.txt");
}

TEST(Container, UnfinishedContainerIsBroken) {
  TempDir dir;
  const QString file = dir.file(q("c.dat"));
  {
    auto container = TCommonStream::CreateContainer(file, 2, "");
    container->AddMember(q("a.txt"));
  }
  EXPECT_THAT([&] { TCommonStream::OpenContainer(file, ""); },
              ThrowsMessage<EInvalidFileFormat>("Файл испорчен"));
}

// Every field a reader takes from the file is checked against the file.
TEST(Container, HostileContainersFailWithFileBroken) {
  const std::vector<Member> members = {{q("a.txt"), "alpha"}, {q("b.txt"), "beta"}};
  // Layout: the total length is an int32 at 0, the capacity a uint16 at 4 and the count a uint16
  // at 6. Then come 34-byte entries from offset 8, each holding a name-length byte, the name
  // bytes, and an int32 offset at entry start plus 30. With two entries the directory ends at 8 +
  // 2 × 34 = 76.
  const std::string sound = layoutContainer(members, 2);  // directory ends at 76
  auto setInt32 = [](std::string bytes, std::size_t at, qint32 value) {
    qToLittleEndian<qint32>(value, bytes.data() + at);
    return bytes;
  };
  auto setUInt16 = [](std::string bytes, std::size_t at, quint16 value) {
    qToLittleEndian<quint16>(value, bytes.data() + at);
    return bytes;
  };
  // withTotal rewrites the total-length field to the new size, so a cut file fails on a later
  // check rather than on the total.
  auto withTotal = [&](std::string bytes) {
    return setInt32(bytes, 0, static_cast<qint32>(bytes.size()));
  };
  // Each record is an int32 size followed by the member bytes: "alpha" occupies 76 to 85 and
  // "beta" starts at 85.
  const std::size_t firstRecord = 76;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case breaks one field. Sixty bytes cannot hold a two-slot directory ending at 76. A
  // capacity of 65535 puts the directory far beyond the file. An offset of 40 points into the
  // directory. A size of 5 at 85 asks for one byte more than "beta" and the file hold.
  const Case cases[] = {
      {"empty file", ""},
      {"shorter than the header", sound.substr(0, 6)},
      {"one byte appended", sound + "x"},
      {"one byte cut off", sound.substr(0, sound.size() - 1)},
      {"count above capacity", setUInt16(sound, 6, 3)},
      {"directory past the end", setUInt16(withTotal(sound.substr(0, 60)), 6, 0)},
      {"capacity far past the end", setUInt16(setUInt16(sound, 4, 65535), 6, 2)},
      {"name length 30", [&] { auto b = sound; b[8] = 30; return b; }()},
      {"offset inside the directory", setInt32(sound, 8 + 30, 40)},
      {"offset before the file", setInt32(sound, 8 + 30, -4)},
      {"offset past the end", setInt32(sound, 8 + 34 + 30, static_cast<qint32>(sound.size()) - 3)},
      {"negative member size", setInt32(sound, firstRecord, -1)},
      {"member size past the end", setInt32(sound, firstRecord, 1000)},
      {"member size one past the end", setInt32(sound, firstRecord + 9, 5)},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const QString file = dir.file(q("c.dat"));
    writeFile(file, codeBytes(c.bytes, "key"));
    EXPECT_THAT(
        [&] {
          auto container = openForReading(file, "key");
          // Opening and loading each member both run inside the check, so a case fails at
          // whichever step checks its field.
          for (const Member& member : members) container->LoadBytes(member.name);
        },
        ThrowsMessage<EInvalidFileFormat>("Файл испорчен"))
        << c.what;
  }
}

TEST(Container, ShortReadsAndWritesRaiseTheStreamLayersErrors) {
  TempDir dir;
  writeContainer(dir.file(q("c.dat")), kMembers, "k");
  const QByteArray sound = QByteArray::fromStdString(readFile(dir.file(q("c.dat"))));
  // A device that gives out part way through any read of the directory or of a member.
  for (const qint64 budget : {0, 4, 8, 100, 190}) {
    // Each budget cuts the device off at a different point, so the failure lands in the header,
    // the directory or a record. Every such case must surface as a stream read error, not as a
    // broken-file error.
    EXPECT_THAT(
        [&] {
          auto container = TCommonStream::OpenContainer(std::make_unique<test::FailingDevice>(sound, budget), "k");
          container->FromContainer = true;
          for (const Member& member : kMembers) container->LoadBytes(member.name);
        },
        ThrowsMessage<EStreamError>("Stream read error"))
        << budget;
  }
  // Every budget is below the 300 member bytes, so writing cannot complete and must fail with a
  // stream write error.
  for (const qint64 budget : {0, 4, 100, 200}) {
    EXPECT_THAT(
        [&] {
          auto container = TCommonStream::CreateContainer(std::make_unique<test::FailingDevice>(QByteArray(), budget), 5, "k");
          container->AddMember(q("a.txt"));
          std::string bytes(300, 'a');
          container->WriteBuffer(bytes.data(), 300);
          container->SetMemberSize(300);
          container->FinishContainer();
        },
        ThrowsMessage<EStreamError>("Stream write error"))
        << budget;
  }
}

TEST(Container, ZeroSizeMemberLoadsAsAnEmptyList) {
  TempDir dir;
  writeContainer(dir.file(q("c.dat")), kMembers, "k");
  auto container = openForReading(dir.file(q("c.dat")), "k");
  // The list is cleared first, so an empty member leaves no stale "old" entry behind.
  std::vector<std::string> lines = {"old"};
  container->LoadStrings(q("empty.txt"), lines);
  EXPECT_THAT(lines, IsEmpty());
}

// The main container "data" and the overlay "update", each with its own
// placeholders (a 2x2 "pd.bmp" and a 1x1 "onepoint.bmp" in data).
class ContainerWithOverlay : public ::testing::Test {
 protected:
  // data uses the fixed data key and update uses none. Both get DataDir, and data->Overlay points
  // at update, so lookups through data try update first.
  void SetUp() override {
    writeContainer(dir.file(q("data.dat")),
                   {{q("both.txt"), "from data"},
                    {q("only-data.txt"), "data alone"},
                    {q("chip.bmp"), bmpBytes(5, 4, Qt::red)},
                    {q("broken.bmp"), "BM not a picture"},
                    {q("pd.bmp"), bmpBytes(2, 2, Qt::gray)},
                    {q("onepoint.bmp"), bmpBytes(1, 1, Qt::white)}},
                   dataDatKey());
    writeContainer(dir.file(q("update.dat")),
                   {{q("both.txt"), "from update"},
                    {q("chip.bmp"), bmpBytes(7, 3, Qt::blue)},
                    {q("broken2.bmp"), "BM broken too"}},
                   "");
    data = openForReading(dir.file(q("data.dat")), dataDatKey());
    data->DataDir = dir.path();
    update = openForReading(dir.file(q("update.dat")), "");
    update->DataDir = dir.path();
    data->Overlay = update.get();
  }

  // Checks that LoadPicture clears UseDotPlaceholder after each load, so the flag applies to one
  // call only.
  QSize pictureSize(const char* name, bool useDot = false) {
    QImage picture;
    data->UseDotPlaceholder = useDot;
    data->LoadPicture(dir.file(q(name)), picture);
    EXPECT_FALSE(data->UseDotPlaceholder);
    return picture.size();
  }

  TempDir dir;
  std::unique_ptr<TCommonStream> data;
  std::unique_ptr<TCommonStream> update;
};

TEST_F(ContainerWithOverlay, OverlayWinsMemberByMember) {
  std::vector<std::string> lines;
  data->LoadStrings(q("both.txt"), lines);
  EXPECT_THAT(lines, ElementsAre("from update"));
  data->LoadStrings(q("only-data.txt"), lines);
  EXPECT_THAT(lines, ElementsAre("data alone"));
  // The overlay wins for pictures too: update's 7x3 chip.bmp is returned instead of data's 5x4.
  EXPECT_EQ(pictureSize("chip.bmp"), QSize(7, 3));
}

TEST_F(ContainerWithOverlay, BrokenOrMissingPictureShowsThePlaceholder) {
  // pd.bmp (2x2) is the default placeholder, and onepoint.bmp (1x1) is the one UseDotPlaceholder
  // picks. Missing members and members that do not decode both get a placeholder.
  EXPECT_EQ(pictureSize("broken.bmp"), QSize(2, 2));
  EXPECT_EQ(pictureSize("broken.bmp", true), QSize(1, 1));
  EXPECT_EQ(pictureSize("no-such.bmp"), QSize(2, 2));
  EXPECT_EQ(pictureSize("only-data.txt", true), QSize(1, 1));
}

TEST_F(ContainerWithOverlay, BrokenOverlayPictureLooksForThePlaceholderInTheOverlayAlone) {
  QImage picture;
  data->UseDotPlaceholder = true;
  // The message names pd.bmp even though data's UseDotPlaceholder is set. The search stays in
  // update, which has neither placeholder, instead of falling back to data.
  EXPECT_THAT([&] { data->LoadPicture(q("broken2.bmp"), picture); },
              ThrowsMessage<Error>("Файл pd.bmp не существует"));
  EXPECT_FALSE(data->UseDotPlaceholder);
  // The picture stays null when the placeholder load throws, and the flag is cleared all the same.
  EXPECT_TRUE(picture.isNull());
}

TEST_F(ContainerWithOverlay, PlaceholderFailureGoesToTheCaller) {
  // With the overlay link removed, update is used on its own.
  data->Overlay = nullptr;
  update->UseDotPlaceholder = true;  // the overlay has no "onepoint.bmp"
  QImage picture;
  EXPECT_THAT([&] { update->LoadPicture(q("broken2.bmp"), picture); },
              ThrowsMessage<Error>("Файл onepoint.bmp не существует"));
  EXPECT_FALSE(update->UseDotPlaceholder);
}

TEST(Container, PictureWithAnOversizedHeaderIsRefusedBeforeDecoding) {
  std::string bmp = bmpBytes(4, 4, Qt::black);
  // Offsets 18 and 22 are the width and height fields of the BMP info header. A 100000 by 100000
  // image is refused from the header before any pixels are decoded.
  qToLittleEndian<qint32>(100000, bmp.data() + 18);  // width
  qToLittleEndian<qint32>(100000, bmp.data() + 22);  // height
  EXPECT_THAT([&] { DecodePicture(QByteArray::fromStdString(bmp)); },
              ThrowsMessage<EInvalidFileFormat>("Неверный формат файла"));
  EXPECT_EQ(DecodePicture(QByteArray::fromStdString(bmpBytes(4, 3, Qt::black))).size(), QSize(4, 3));
}

TEST(Container, DiskModeReadsFilesUnderTheirFullPath) {
  TempDir dir;
  writeFile(dir.file(q("table.txt")), "x\\y\r\nz");
  writeFile(dir.file(q("pic.bmp")), bmpBytes(3, 2, Qt::green));
  writeFile(dir.file(q("pd.bmp")), bmpBytes(2, 2, Qt::gray));
  writeContainer(dir.file(q("c.dat")), {{q("table.txt"), "from the container"}}, "");
  // FromContainer stays unset, so names resolve as full paths on disk even though the container
  // also holds table.txt.
  auto container = TCommonStream::OpenContainer(dir.file(q("c.dat")), "");
  container->DataDir = dir.path();

  std::vector<std::string> lines;
  container->LoadStrings(dir.file(q("table.txt")), lines);
  EXPECT_THAT(lines, ElementsAre("x\\y", "z"));
  EXPECT_THAT([&] { container->LoadStrings(dir.file(q("none.txt")), lines); },
              ThrowsMessage<EStreamError>("Cannot open file " + dir.file(q("none.txt")).toStdString()));
  QImage picture;
  container->LoadPicture(dir.file(q("pic.bmp")), picture);
  EXPECT_EQ(picture.size(), QSize(3, 2));
  // A missing picture still gets the pd.bmp placeholder, here read from the file under DataDir.
  container->LoadPicture(dir.file(q("none.bmp")), picture);
  EXPECT_EQ(picture.size(), QSize(2, 2));
}

TEST(Container, CapacityBeyondTheFormatIsRefused) {
  TempDir dir;
  // Capacity is stored in a 16-bit field, so 65536 does not fit and is refused with the
  // too-many-files error.
  EXPECT_THAT([&] { TCommonStream::CreateContainer(dir.file(q("c.dat")), 65536, ""); },
              ThrowsMessage<Error>("Слишком много файлов"));
}

}  // namespace
}  // namespace chipdex
