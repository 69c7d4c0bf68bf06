// UTF-8 sources: lines, code page 1251 conversion and the faults reported.
#include "core/text_encoding.h"
#include "demo/source_text.h"
#include "source_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace chipdex::demo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(SourceText, SplitsLinesAsATextFileIsSplit) {
  struct Case {
    const char* bytes;
    std::vector<QString> lines;
  };
  // A leading byte order mark is dropped. An empty line gives a null QString, blanks are kept, a
  // final newline adds no line, and empty input gives no lines.
  const Case cases[] = {
      {"a\nb\n", {QStringLiteral("a"), QStringLiteral("b")}},
      {"a\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
      {"\xEF\xBB\xBF" "a\n\n  \nb\n", {QStringLiteral("a"), QString(), QStringLiteral("  "), QStringLiteral("b")}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(sourceFromUtf8(QStringLiteral("t.txt"), c.bytes).lines, c.lines) << c.bytes;
}

TEST(SourceText, InvalidUtf8IsReportedAtItsLine) {
  // The fault is reported as path, line counted from 1, then the message.
  EXPECT_EQ(sourceErrorOf([] { sourceFromUtf8(QStringLiteral("data/x.txt"), "ok\nbad \xC3\x28\n"); }),
            "data/x.txt:2: the text is not valid UTF-8");
}

TEST(SourceText, ConvertsToCodePage1251) {
  const SourceText source = sourceFromUtf8(QStringLiteral("t.txt"), "Ток, мА\\±5 %\\№ 1 — «µ»\n");
  EXPECT_THAT(toCp1251Lines(source), ElementsAre(utf8ToCp1251("Ток, мА\\±5 %\\№ 1 — «µ»")));
}

TEST(SourceText, ACharacterWithoutCodePage1251FormIsReportedAtItsLineAndColumn) {
  // U+2212 follows "IN", so it is reported at column 3. The message quotes the character and its
  // code point.
  const SourceText minus = sourceFromUtf8(QStringLiteral("data/t.txt"), "ok\nIN\xE2\x88\x92\n");  // U+2212
  EXPECT_EQ(sourceErrorOf([&] { toCp1251Lines(minus); }),
            "data/t.txt:2: column 3: the character \"\xE2\x88\x92\" (U+2212) has no code page 1251 form");
  const SourceText questionMark = sourceFromUtf8(QStringLiteral("t.txt"), "why?\n");
  // A real "?" in the source converts without error, so it is not taken for a character that has
  // no code page 1251 form.
  EXPECT_THAT(toCp1251Lines(questionMark), ElementsAre("why?"));
}

TEST(SourceText, JoinsLinesWithCrLfAndSplitsFieldsAtBackslashes) {
  // Every line ends with CRLF, the last one included.
  EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
  // Empty fields are kept, the one after a final backslash too, and empty text gives one empty
  // field.
  EXPECT_THAT(splitFields(std::string("a\\\\b\\")), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(splitFields(std::string("")), ElementsAre(""));
}

}  // namespace
}  // namespace chipdex::demo
