// Heading pictures, drawings, the video file and the container the builder
// writes.
#include "core/text_encoding.h"
#include "demo/avi_writer.h"
#include "demo/container_packer.h"
#include "demo/drawing_script.h"
#include "demo/heading_pictures.h"
#include "demo/package_drawing.h"
#include "store/container.h"
#include "source_error.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace chipdex::demo {
namespace {

using ::testing::ElementsAre;

// Sources are named p.txt, so error messages begin "p.txt:" and the line.
SourceText source(const char* utf8) { return sourceFromUtf8(QStringLiteral("p.txt"), utf8); }


TEST(PictureOutput, AHeadingPictureIsAsWideAsTheNarrowestColumnThatShowsIt) {
  TextMember tabhead{"tabhead.txt", QStringLiteral("tabhead.txt"),
                     {"a\\\\0\\A\\8\\1.2;12,15.7#;", "b\\\\1\\B\\6\\1.2;7,12."}};
  const std::map<std::string, int> widths = headingColumnWidths(tabhead);
  // Each heading picture named in the column lists gets one width, the smallest among the columns
  // that show it; "12" appears in both lines and takes 48.
  EXPECT_EQ(widths, (std::map<std::string, int>{{"0", 120}, {"1", 120}, {"2", 288}, {"12", 48}, {"15", 120}, {"7", 48}}));
}

TEST(PictureOutput, AHeadingTooWideForItsColumnIsTurned) {
  const HeadingPicture narrow = renderHeading(QStringLiteral("Напряжение|питания|В"), 48);
  const HeadingPicture wide = renderHeading(QStringLiteral("Напряжение|питания|В"), 120);
  // The same three-line heading is turned in a 48-pixel column and lies flat in a 120-pixel one.
  EXPECT_TRUE(narrow.turned);
  EXPECT_FALSE(wide.turned);
  for (const HeadingPicture* picture : {&narrow, &wide}) {
    EXPECT_TRUE(picture->fits);
    // Both pictures fit and have the fixed height kHeadingHeight, and the turned one is no wider
    // than its column.
    EXPECT_EQ(picture->image.height(), kHeadingHeight);
  }
  EXPECT_LE(narrow.image.width(), 48);
  // A long heading without "|" breaks does not fit in 48 pixels even when turned, and fits is
  // false.
  EXPECT_FALSE(renderHeading(QStringLiteral("Очень длинное название параметра без переносов строк"), 48).fits);
}

TEST(PictureOutput, HeadingTextsAreNumberedLines) {
  // Lines are "number\\text" and blank lines are skipped. The map is keyed by the number as text,
  // so "0" sorts before "12".
  EXPECT_EQ(parseHeadingTexts(source("12\\Uпит|В\n\n0\\Тип|прибора\n")),
            (std::map<std::string, QString>{{"0", QStringLiteral("Тип|прибора")}, {"12", QStringLiteral("Uпит|В")}}));
  // A missing backslash, a key that is no number, an empty text and a repeated number each raise
  // SourceError.
  for (const char* broken : {"12 Uпит\n", "x\\text\n", "3\\\n", "3\\a\n3\\b\n"})
    EXPECT_THROW(parseHeadingTexts(source(broken)), SourceError) << broken;
}

TEST(PictureOutput, PackagesTakeTheFamilysUsualSizesForEmptyFields) {
  // "# comment" lines are skipped and "9,8" is read with a decimal comma. The width field "-" and
  // the empty pitch field both take the dip family's 6.35 and 2.54, while the given span 7.62 is
  // kept.
  const std::vector<PackageOutline> packages = parsePackages(source("# comment\ndip8\\dip\\8\\9,8\\-\\\\7.62\\3,3\\DIP-8\n"));
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(packages[0].length, 9.8);
  EXPECT_EQ(packages[0].width, 6.35);
  EXPECT_EQ(packages[0].pitch, 2.54);
  EXPECT_EQ(packages[0].span, 7.62);
  // Every package line needs nine fields. A QFP or PLCC pin count must divide by 4, so 42 fails,
  // and "abc" is rejected as a size in field 4.
  const std::pair<const char*, const char*> broken[] = {
      {"dip8\\dip\\8\n", "p.txt:1: a package line has 9 fields"},
      {"x\\bga\\8\\\\\\\\\\\\\n", "p.txt:1: unknown package family \"bga\""},
      {"q\\qfp\\42\\\\\\\\\\\\\n", "p.txt:1: a QFP or PLCC package has a multiple of 4 pins"},
      {"d\\dip\\8\\abc\\\\\\\\\\\n", "p.txt:1: field 4: a size in mm"},
  };
  expectSourceErrors(broken, [](const char* text) { parsePackages(source(text)); });
}

TEST(PictureOutput, ADrawingPaintsItsStatementsOverItsBackground) {
  const QImage image = renderDrawing(parseDrawing(source("size 20 10\nbackground #102030\nrect 10 0 10 10 red -\n")));
  EXPECT_EQ(image.size(), QSize(20, 10));
  // Pixel (2,5) lies outside the rect, which starts at x 10, so it shows the background; pixel
  // (15,5) lies inside and is red.
  EXPECT_EQ(image.pixel(2, 5), qRgb(0x10, 0x20, 0x30));
  EXPECT_EQ(image.pixel(15, 5), qRgb(255, 0, 0));
  // A drawing must begin with its size, colours must be known names or "#" codes, the style has
  // four values, and a zero width is rejected.
  const std::pair<const char*, const char*> broken[] = {
      {"rect 0 0 1 1 red -\n", "p.txt:1: \"rect\": a drawing begins with \"size W H\""},
      {"size 10 10\nrect 0 0 1 1 nocolour -\n", "p.txt:2: \"rect\": \"nocolour\" is not a colour"},
      {"size 10 10\ntext 0 0 12 heavy red Hi\n", "p.txt:2: \"text\": the style is normal, bold, italic or bold-italic"},
      {"size 0 10\n", "p.txt:1: \"size\": the size lies within"},
  };
  expectSourceErrors(broken, [](const char* text) { parseDrawing(source(text)); });
}

// Reads a little-endian 32-bit value, the byte order of RIFF fields.
quint32 u32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

TEST(PictureOutput, TheVideoIsAnAviWhoseIndexPointsAtEveryFrame) {
  const std::vector<QByteArray> frames = {QByteArray("\xFF\xD8one\xFF\xD9"), QByteArray("\xFF\xD8" "2\xFF\xD9")};
  const QByteArray avi = writeMjpegAvi(frames, QSize(64, 32), 8);
  ASSERT_TRUE(avi.startsWith("RIFF"));
  // The RIFF size at offset 4 counts every byte after the first 8.
  EXPECT_EQ(u32(avi, 4), static_cast<quint32>(avi.size() - 8));
  EXPECT_EQ(avi.mid(8, 4), "AVI ");
  const qsizetype avih = avi.indexOf("avih");
  // Offsets follow the standard AVI main header after its 8-byte chunk header. At 8 frames per
  // second, 1000000 / 8 gives 125000 microseconds per frame; the frame count sits at 16, and width
  // and height at 32 and 36.
  EXPECT_EQ(u32(avi, avih + 8), 125000u);  // microseconds per frame
  EXPECT_EQ(u32(avi, avih + 8 + 16), 2u);  // frames
  EXPECT_EQ(u32(avi, avih + 8 + 32), 64u);
  EXPECT_EQ(u32(avi, avih + 8 + 36), 32u);
  EXPECT_NE(avi.indexOf("vidsMJPG"), -1);

  const qsizetype movi = avi.indexOf("movi");
  const qsizetype idx1 = avi.indexOf("idx1");
  // The idx1 chunk holds 16 bytes per frame.
  ASSERT_EQ(u32(avi, idx1 + 4), 2u * 16u);
  for (int i = 0; i < 2; ++i) {
    const qsizetype entry = idx1 + 8 + 16 * i;
    // Each entry's third value is the frame chunk's offset counted from the "movi" fourcc. Each
    // chunk is "00dc", its size, then the JPEG bytes unchanged.
    const qsizetype chunk = movi + u32(avi, entry + 8);
    EXPECT_EQ(avi.mid(chunk, 4), "00dc");
    EXPECT_EQ(u32(avi, chunk + 4), static_cast<quint32>(frames[static_cast<std::size_t>(i)].size()));
    EXPECT_EQ(avi.mid(chunk + 8, frames[static_cast<std::size_t>(i)].size()), frames[static_cast<std::size_t>(i)]);
  }
}

TEST(PictureOutput, PackedMembersAreReadBackFromTheCodedContainer) {
  QTemporaryDir dir;
  MemberSet members;
  members.add("Tabhead.txt", QByteArray("a\\b\r\nc\r\n"));
  members.add(utf8ToCp1251("схема.bmp"), QByteArray("BM"));
  // Member names clash regardless of letter case, so "TABHEAD.TXT" repeats "Tabhead.txt".
  EXPECT_THROW(members.add("TABHEAD.TXT", QByteArray()), Error);
  // A name of 30 characters is rejected.
  EXPECT_THROW(members.add(std::string(30, 'x'), QByteArray()), Error);

  const QString path = dir.filePath(QStringLiteral("data.dat"));
  packContainer(path, members.members(), dataDatKey());
  auto container = TCommonStream::OpenContainer(path, dataDatKey());
  container->FromContainer = true;
  std::vector<std::string> lines;
  container->LoadStrings(QStringLiteral("TABHEAD.TXT"), lines);
  // Lines are split at CRLF, and the upper-case name finds the member stored as "Tabhead.txt".
  EXPECT_THAT(lines, ElementsAre("a\\b", "c"));
  // The Cyrillic name given as a QString finds the member stored under its code page 1251 form.
  EXPECT_EQ(container->LoadBytes(QString::fromUtf8("схема.bmp")), QByteArray("BM"));
  // No ".part" file is left beside the container after packing.
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

}  // namespace
}  // namespace chipdex::demo
