#pragma once
// Block diagrams and connection diagrams, described in a small line-based
// language (documented in data/README.md) and drawn as schematic pictures.

#include "demo/source_text.h"

#include <QImage>
#include <QString>

#include <map>
#include <variant>
#include <vector>

namespace chipdex::demo {

enum class Side { Left, Right, Top, Bottom };

// A block diagram: labelled blocks on a grid inside the chip's outline,
// arrows between them, and the chip's inputs and outputs at their pins.
struct DiagramBox {
  QString id;
  double column = 0;
  double row = 0;
  QString text;
};
enum class ArrowHeads { End, Both, None };
struct DiagramArrow {
  int from = 0;  // index of the box
  int to = 0;
  ArrowHeads heads = ArrowHeads::End;
  QString text;
};
struct DiagramTerminal {
  int box = 0;
  Side side = Side::Left;
  bool input = true;
  QString pins;  // empty: the signal crosses the outline without a pin
  QString text;
};
struct BlockDiagram {
  std::vector<DiagramBox> boxes;
  std::vector<DiagramArrow> arrows;
  std::vector<DiagramTerminal> terminals;
};

// A connection diagram: the chip's body with numbered, named pins and the
// external parts wired to them.
enum class PartKind { Resistor, Capacitor, Polar, Inductor, Diode, Crystal, Ground, Supply, Input, Output, Speaker, End };
struct WireItem {
  PartKind kind = PartKind::End;
  bool shunt = false;  // from the wire down to ground
  QString text;
};
struct Wire {
  int pin = 0;
  std::vector<WireItem> items;
};
struct ConnectionDiagram {
  QString chip;
  std::vector<int> left;   // pins on the left side, top to bottom
  std::vector<int> right;  // pins on the right side, top to bottom
  std::map<int, QString> pinNames;
  std::vector<Wire> wires;
};

struct Diagram {
  QString title;
  std::variant<BlockDiagram, ConnectionDiagram> content;
};

// Reads a description; a fault is a SourceError at its line.
Diagram parseDiagram(const SourceText& source);

// Draws the diagram black on white, cropped to its content.
QImage renderDiagram(const Diagram& diagram);

}  // namespace chipdex::demo
