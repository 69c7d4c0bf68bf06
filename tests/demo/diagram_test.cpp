// The diagram description language: what a description means, and the
// faults it reports at their lines.
#include "demo/diagram.h"
#include "source_error.h"


#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace chipdex::demo {
namespace {

using ::testing::ElementsAre;

// Every description is named s.txt, so fault messages begin "s.txt:" followed by the line.
SourceText description(const char* utf8) { return sourceFromUtf8(QStringLiteral("s.txt"), utf8); }


TEST(Diagram, AConnectionDiagramWithoutSidesIsLaidOutAsADipSeenFromAbove) {
  const Diagram diagram = parseDiagram(description(
      "# TDA2822M\n"
      "title Схема включения\n"
      "chip TDA2822M\n"
      "pin 1 OUT1\n"
      "wire 1 polar 470 мкФ; speaker 8 Ом\n"
      "wire 8 shunt capacitor 0,1 мкФ; input Вход\n"));
  const auto& scheme = std::get<ConnectionDiagram>(diagram.content);
  EXPECT_EQ(diagram.title, QStringLiteral("Схема включения"));
  // With no left or right statements, the chip gets pins 1 to 4 down the left and 8 to 5 up the
  // right, the order of a DIP seen from above.
  EXPECT_THAT(scheme.left, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(scheme.right, ElementsAre(8, 7, 6, 5));
  ASSERT_EQ(scheme.wires.size(), 2u);
  ASSERT_EQ(scheme.wires[1].items.size(), 2u);
  // Items of a wire are separated by ";". "shunt" marks the following capacitor rather than adding
  // an item, and the value text after the part keeps its decimal comma.
  EXPECT_TRUE(scheme.wires[1].items[0].shunt);
  EXPECT_EQ(scheme.wires[1].items[0].kind, PartKind::Capacitor);
  EXPECT_EQ(scheme.wires[1].items[0].text, QStringLiteral("0,1 мкФ"));
  EXPECT_EQ(scheme.wires[1].items[1].kind, PartKind::Input);
}

TEST(Diagram, ABlockDiagramNamesItsBoxesTerminalsAndArrows) {
  const Diagram diagram = parseDiagram(description(
      "box if 0 0 УПЧИ\n"
      "box det 1.5 0 Видео-|детектор\n"
      "both if det ПЧ\n"
      "in:top if 45,46 АРУ\n"
      "out det - Видео\n"));
  const auto& block = std::get<BlockDiagram>(diagram.content);
  ASSERT_EQ(block.boxes.size(), 2u);
  // A box column may be a fraction.
  EXPECT_EQ(block.boxes[1].column, 1.5);
  ASSERT_EQ(block.arrows.size(), 1u);
  EXPECT_EQ(block.arrows[0].heads, ArrowHeads::Both);
  EXPECT_EQ(block.arrows[0].text, QStringLiteral("ПЧ"));
  ASSERT_EQ(block.terminals.size(), 2u);
  EXPECT_EQ(block.terminals[0].side, Side::Top);
  // "in:top" sets the terminal's side to Top and keeps its pins as the text "45,46".
  EXPECT_EQ(block.terminals[0].pins, QStringLiteral("45,46"));
  EXPECT_FALSE(block.terminals[1].input);
  // "out" makes an output terminal, and "-" in place of pins leaves them empty.
  EXPECT_TRUE(block.terminals[1].pins.isEmpty());
}

// Faults tied to a statement carry file and line. Pin numbers beyond the count and an empty
// description are found only after the whole text, so their messages carry the file alone. Each
// expected text need only be part of the message.
TEST(Diagram, FaultsAreReportedAtTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"box a 0 0 A\nchip X\n", "s.txt:2: \"chip\": a description holds either blocks or a chip, not both"},
      {"box a 0 0 A\narrow a b\n", "s.txt:2: \"arrow\": no box \"b\" has been described above"},
      {"box a x 0 A\n", "s.txt:1: \"box\": expected the column, not \"x\""},
      {"chip X\nwire 1 ground; resistor 1 к\n", "s.txt:2: \"wire\": \"ground\" ends the wire; it must come last"},
      {"chip X\nwire 1 shunt ground\n", "s.txt:2: \"wire\": \"shunt\" takes a resistor"},
      {"chip X\nwire 1 transistor\n", "s.txt:2: \"wire\": unknown part \"transistor\""},
      {"chip X\nleft 1 2\nright 4 3\npin 5 NC\n", "s.txt:4: pin 5 is on neither side"},
      {"chip X\npins 4\nwire 6 ground\n", "s.txt: pin 6 is beyond the pin count"},
      {"circle 1 2\n", "s.txt:1: \"circle\": unknown statement"},
      {"# nothing\n", "s.txt: describes neither blocks"},
  };
  expectSourceErrors(cases, [](const char* text) { parseDiagram(description(text)); });
}

TEST(Diagram, RendersBlackOnWhiteCroppedToTheDrawing) {
  const QImage small = renderDiagram(parseDiagram(description("box a 0 0 A\n")));
  const QImage wide = renderDiagram(parseDiagram(description("box a 0 0 A\nbox b 3 0 B\narrow a b\n")));
  // A second box three columns over widens the image by more than 3 * 120 pixels, while its height
  // stays the same.
  EXPECT_GT(wide.width(), small.width() + 3 * 120);
  EXPECT_EQ(wide.height(), small.height());
  for (const QImage& image : {small, wide}) {
    // The top-left pixel is white in both images.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_LT(image.width(), 1000);
  }
}

}  // namespace
}  // namespace chipdex::demo
