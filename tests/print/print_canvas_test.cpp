// Text on a print canvas: where lines break, that a text measured to fit on
// one line is drawn on one line, and that text keeps its share of the page
// from 96 to 600 dpi.

#include "core/text_encoding.h"
#include "print/print_canvas.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace chipdex::test {
namespace {

// cp turns a UTF-8 literal into the CP1251 bytes that TextWidth and WrapText take. Without it the
// Cyrillic cases would be measured as the wrong bytes.
std::string cp(const char* utf8) { return utf8ToCp1251(utf8); }

// Each width is measured from a text, not given in pixels, so the cases hold at any font. For
// example, "R-Y B-Y" at the width of "R-Y" breaks at the blank, while "Разность R-Y" at the width
// of "Разность R-" keeps "R-Y" whole rather than breaking after the hyphen. "\r\n", "\r" and "\n"
// each end exactly one line. Leading blanks stay, blanks inside a line stay, and the blanks at a
// break go. An empty text is one empty line.
TEST(PrintText, LinesBreakAtLineBreaksAndBlanksOnly) {
  PageCanvas canvas({100, 100}, 96);
  SetFontSize(canvas.painter, 10);
  const QPainter& painter = canvas.painter;
  struct Case {
    const char* text;
    const char* widthOf;  // the width: this text's
    std::vector<const char*> lines;
  };
  const std::vector<Case> cases{
      {"R-Y B-Y", "R-Y", {"R-Y", "B-Y"}},
      {"Разность R-Y", "Разность R-", {"Разность", "R-Y"}},
      {"one\r\ntwo\rthree\nfour", "one two three four", {"one", "two", "three", "four"}},
      {"  indented line", "  indented line", {"  indented line"}},
      {"a  b   c", "a  b", {"a  b", "c"}},
      {"", "x", {""}},
  };
  for (const Case& c : cases) {
    QStringList expected;
    for (const char* line : c.lines) expected << QString::fromUtf8(line);
    // WrapText takes CP1251 bytes but returns Unicode lines, so the expected lines come straight
    // from the UTF-8 literals.
    EXPECT_EQ(WrapText(painter, TextWidth(painter, cp(c.widthOf)), cp(c.text)), expected) << c.text;
  }
}

// At the width of "ABCD", "x" stands alone and the ten letters are cut into pieces. The joined
// lines lose only the blank where the line broke after "x"; the blank before "y" stays inside a
// line.
TEST(PrintText, AWordWiderThanTheLineIsBrokenBetweenCharacters) {
  PageCanvas canvas({100, 100}, 96);
  SetFontSize(canvas.painter, 10);
  const int width = TextWidth(canvas.painter, "ABCD");
  const QStringList lines = WrapText(canvas.painter, width, "x ABCDEFGHIJ y");
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.front(), QStringLiteral("x"));
  EXPECT_EQ(lines.join(QString()), QStringLiteral("xABCDEFGHIJ y"));
  // Each line goes back to CP1251 because TextWidth measures bytes.
  for (const QString& line : lines) EXPECT_LE(TextWidth(canvas.painter, toCp1251(line)), width) << line.toStdString();
  // The tolerance of one pixel per line allows for rounding between the wrapped height and line
  // count times line height.
  EXPECT_NEAR(WrappedTextHeight(canvas.painter, width, "x ABCDEFGHIJ y"), lines.size() * LineTextHeight(canvas.painter),
              lines.size());
}

// Texts of the demo catalogue that once wrapped in a box of their own width.
const char* const kOneLiners[] = {
    "Время задержки 64 мкс.", "автоматически.", "SECAM.", "Размах выходного сигнала, В",
    "Коммутатор сигналов R-Y / B-Y", "Напряжение питания, В", "TDA4661", "Ток потребления, мА"};

// The box is exactly as wide as the measured text, so any rounding difference between measuring
// and wrapping pushes the last word onto a second line. Each text is checked for every resolution
// and size, the negative sizes included.
TEST(PrintText, ATextIsDrawnOnOneLineInABoxOfItsOwnWidth) {
  for (int dpi : {96, 300, 600}) {
    for (int points : {10, -10, -15}) {
      PageCanvas canvas({10, 10}, dpi);
      SetFontSize(canvas.painter, points);
      for (const char* text : kOneLiners) {
        const std::string line = cp(text);
        EXPECT_EQ(WrapText(canvas.painter, TextWidth(canvas.painter, line), line).size(), 1)
            << text << " at " << dpi << " dpi, " << points << " points";
      }
    }
  }
}

// The scale is 6.25. A tolerance of scale * 1.5 allows 1.5 pixels of the 96 dpi page, which is
// about 9.4 pixels at 600 dpi.
TEST(PrintText, TextKeepsItsShareOfThePageAtEveryResolution) {
  PageCanvas coarse({10, 10}, 96);
  PageCanvas fine({10, 10}, 600);
  for (int points : {10, -10, -15}) {
    SetFontSize(coarse.painter, points);
    SetFontSize(fine.painter, points);
    const double scale = 600.0 / 96.0;
    EXPECT_NEAR(LineTextHeight(fine.painter), scale * LineTextHeight(coarse.painter), scale * 1.5) << points;
    for (const char* text : kOneLiners) {
      const std::string line = cp(text);
      EXPECT_NEAR(TextWidth(fine.painter, line), scale * TextWidth(coarse.painter, line), scale * 1.5)
          << text << ", " << points << " points";
    }
  }
}

}  // namespace
}  // namespace chipdex::test
