// Reading the diagram description language into a Diagram.
#include "demo/diagram.h"
#include "demo/statement.h"

#include <algorithm>
#include <optional>
#include <set>

namespace chipdex::demo {
namespace {

// Limits that keep a picture within a sensible size.
constexpr int kMaxPins = 100;
// Caps the number of ';'-separated items one wire statement may hold. The check runs before any
// item is read.
constexpr qsizetype kMaxWireItems = 10;

// Maps a statement word to a part kind. twoTerminal marks parts that can sit inside a wire or hang
// from it with "shunt"; the other parts can only end a wire.
struct PartName {
  const char* word;
  PartKind kind;
  bool twoTerminal;  // may stand in the wire or as a shunt
};
// Each word and each kind appears once, so lookup by word (findPart) and by kind
// (findPartTwoTerminal) each finds a single entry.
constexpr PartName kPartNames[] = {
    {"resistor", PartKind::Resistor, true}, {"capacitor", PartKind::Capacitor, true},
    {"polar", PartKind::Polar, true},       {"inductor", PartKind::Inductor, true},
    {"diode", PartKind::Diode, true},       {"crystal", PartKind::Crystal, true},
    {"ground", PartKind::Ground, false},    {"supply", PartKind::Supply, false},
    {"input", PartKind::Input, false},      {"output", PartKind::Output, false},
    {"speaker", PartKind::Speaker, false},  {"end", PartKind::End, false},
};

// Linear, case-sensitive search by exact word. It returns null for an unknown word, which readItem
// reports as an error.
const PartName* findPart(const QString& word) {
  for (const PartName& part : kPartNames)
    if (word == QLatin1String(part.word)) return &part;
  return nullptr;
}

// Builds either a block diagram or a connection diagram from one source. The first block or chip
// statement fixes which one, and a later statement of the other kind is reported as an error.
class DiagramReader {
 public:
  explicit DiagramReader(const SourceText& source) : source_(source) {}

  // Statements are handled strictly in source order, because arrows and terminals may only name
  // boxes described on earlier lines. A block diagram is returned as read; a connection diagram
  // first goes through finishScheme.
  Diagram read() {
    for (std::size_t i = 0; i < source_.lines.size(); ++i) {
      if (!Statement::holdsStatement(source_.lines[i])) continue;
      Statement statement(source_, i);
      readStatement(statement);
    }
    if (!block_ && !scheme_)
      throw SourceError(source_.path, 0, "describes neither blocks (\"box\") nor a chip (\"chip\")");
    if (block_) return {title_, std::move(*block_)};
    finishScheme();
    return {title_, std::move(*scheme_)};
  }

 private:
  // Any keyword starting with "in" or "out" goes to the block reader, which checks the exact form.
  // For example, "input" passes here but is rejected there as an unknown statement.
  void readStatement(Statement& s) {
    const QString& k = s.keyword();
    if (k == QLatin1String("title")) {
      title_ = s.text("the title");
    } else if (k == QLatin1String("box") || k == QLatin1String("arrow") || k == QLatin1String("both") ||
               k == QLatin1String("line") || k.startsWith(QLatin1String("in")) ||
               k.startsWith(QLatin1String("out"))) {
      readBlockStatement(s);
    } else if (k == QLatin1String("chip") || k == QLatin1String("pins") || k == QLatin1String("left") ||
               k == QLatin1String("right") || k == QLatin1String("pin") || k == QLatin1String("wire")) {
      readSchemeStatement(s);
    } else {
      s.fail("unknown statement");
    }
  }

  // Creates the block diagram on first use. The error fires when a chip statement has already
  // started a connection diagram.
  BlockDiagram& block(Statement& s) {
    if (scheme_) s.fail("a description holds either blocks or a chip, not both");
    if (!block_) block_.emplace();
    return *block_;
  }

  // Mirror of block(): creates the connection diagram on first use and refuses it once blocks
  // exist.
  ConnectionDiagram& scheme(Statement& s) {
    if (block_) s.fail("a description holds either blocks or a chip, not both");
    if (!scheme_) scheme_.emplace();
    return *scheme_;
  }

  // Linear search by box name. Only boxes described on earlier lines can be found, so forward
  // references are errors.
  int boxIndex(Statement& s, const QString& id) {
    const auto& boxes = block(s).boxes;
    const auto at = std::find_if(boxes.begin(), boxes.end(), [&id](const DiagramBox& b) { return b.id == id; });
    if (at == boxes.end()) s.fail("no box \"" + id.toStdString() + "\" has been described above");
    return static_cast<int>(at - boxes.begin());
  }

  void readBlockStatement(Statement& s) {
    BlockDiagram& diagram = block(s);
    const QString& k = s.keyword();
    if (k == QLatin1String("box")) {
      DiagramBox box;
      box.id = s.word("the box name");
      // Box names are kept unique so that boxIndex has exactly one possible match.
      for (const DiagramBox& other : diagram.boxes)
        if (other.id == box.id) s.fail("the box \"" + box.id.toStdString() + "\" is described twice");
      box.column = s.number("the column");
      box.row = s.number("the row");
      // Both grid coordinates are limited to 0..20, since the renderer places box centres on this
      // grid.
      if (box.column < 0 || box.row < 0 || box.column > 20 || box.row > 20) s.fail("the column and row lie in 0...20");
      box.text = s.text("the box's text");
      diagram.boxes.push_back(box);
      return;
    }
    // "arrow" puts a head at the entering end, "both" at both ends and "line" at neither. Whatever
    // follows the two box names becomes the label.
    if (k == QLatin1String("arrow") || k == QLatin1String("both") || k == QLatin1String("line")) {
      DiagramArrow arrow;
      arrow.from = boxIndex(s, s.word("the box the arrow leaves"));
      arrow.to = boxIndex(s, s.word("the box the arrow enters"));
      // An arrow from a box to itself is refused.
      if (arrow.from == arrow.to) s.fail("an arrow joins two different boxes");
      arrow.heads = k == QLatin1String("arrow") ? ArrowHeads::End
                    : k == QLatin1String("both") ? ArrowHeads::Both
                                                 : ArrowHeads::None;
      arrow.text = s.rest();
      diagram.arrows.push_back(arrow);
      return;
    }
    // in, out, in:side, out:side
    const QStringList parts = k.split(QLatin1Char(':'));
    // The part of the keyword before ':' sets the direction and a default side: inputs enter from
    // the left and outputs leave to the right. For example, "out:top" splits into ["out", "top"]
    // and moves the terminal to the top.
    DiagramTerminal terminal;
    if (parts[0] == QLatin1String("in")) {
      terminal.input = true;
      terminal.side = Side::Left;
    } else if (parts[0] == QLatin1String("out")) {
      terminal.input = false;
      terminal.side = Side::Right;
    } else {
      s.fail("unknown statement");
    }
    // More than one ':' in the keyword is refused.
    if (parts.size() > 2) s.fail("unknown statement");
    if (parts.size() == 2) {
      const QString& side = parts[1];
      if (side == QLatin1String("left")) terminal.side = Side::Left;
      else if (side == QLatin1String("right")) terminal.side = Side::Right;
      else if (side == QLatin1String("top")) terminal.side = Side::Top;
      else if (side == QLatin1String("bottom")) terminal.side = Side::Bottom;
      else s.fail("the side is left, right, top or bottom");
    }
    terminal.box = boxIndex(s, s.word("the box"));
    // "-" means no pin number. It is stored as an empty string, so the renderer draws no pin
    // square or number.
    terminal.pins = s.word("the pin number (or \"-\")");
    if (terminal.pins == QLatin1String("-")) terminal.pins.clear();
    terminal.text = s.rest();
    diagram.terminals.push_back(terminal);
  }

  // Reads one integer and keeps it within 1..kMaxPins. Shared by the pin, wire, left and right
  // statements.
  int pinNumber(Statement& s) {
    const int pin = s.integer("the pin number");
    if (pin < 1 || pin > kMaxPins) s.fail("a pin number lies in 1..." + std::to_string(kMaxPins));
    return pin;
  }

  void readSchemeStatement(Statement& s) {
    ConnectionDiagram& diagram = scheme(s);
    const QString& k = s.keyword();
    if (k == QLatin1String("chip")) {
      // The empty name doubles as "not yet named". That lets a second chip statement be caught
      // here and a missing one in finishScheme.
      if (!diagram.chip.isEmpty()) s.fail("the chip is named twice");
      diagram.chip = s.text("the chip's name");
    } else if (k == QLatin1String("pins")) {
      // The pin count is optional. When given, it bounds every pin used, but that check waits for
      // finishScheme, after all statements are read.
      pinCount_ = s.integer("the pin count");
      if (pinCount_ < 1 || pinCount_ > kMaxPins) s.fail("the pin count lies in 1..." + std::to_string(kMaxPins));
      s.expectEnd();
    } else if (k == QLatin1String("left") || k == QLatin1String("right")) {
      // Each side may be listed once, as pin numbers read until the statement ends. sidesGiven_
      // turns off the automatic split in finishScheme.
      std::vector<int>& side = k == QLatin1String("left") ? diagram.left : diagram.right;
      if (!side.empty()) s.fail("the side is given twice");
      while (!s.atEnd()) side.push_back(pinNumber(s));
      sidesGiven_ = true;
    } else if (k == QLatin1String("pin")) {
      const int pin = pinNumber(s);
      // try_emplace leaves an existing name in place and reports false, which turns a second name
      // for the same pin into an error.
      if (!diagram.pinNames.try_emplace(pin, s.text("the pin's name")).second)
        s.fail("pin " + std::to_string(pin) + " is named twice");
      usePin(pin, s.line());
    } else {  // wire
      Wire wire;
      wire.pin = pinNumber(s);
      // Each pin carries at most one wire, so several chains from the same pin must be written as
      // one wire.
      for (const Wire& other : diagram.wires)
        if (other.pin == wire.pin) s.fail("pin " + std::to_string(wire.pin) + " has two wires; join them with \";\"");
      // The wire text is split on ';'. For example, "resistor 10k; shunt capacitor 100n; output
      // OUT" gives three items.
      const QStringList items = s.text("the parts of the wire").split(QLatin1Char(';'));
      if (items.size() > kMaxWireItems) s.fail("a wire holds at most " + std::to_string(kMaxWireItems) + " parts");
      for (qsizetype i = 0; i < items.size(); ++i) {
        WireItem item = readItem(s, items[i].trimmed());
        // Items that are neither two-terminal nor shunted (ground, supply, input, output, speaker,
        // end) terminate the wire, so they may appear only as the last item.
        const bool ends = !findPartTwoTerminal(item) && !item.shunt;
        if (ends && i + 1 != items.size()) s.fail("\"" + items[i].trimmed().toStdString() + "\" ends the wire; it must come last");
        wire.items.push_back(item);
      }
      usePin(wire.pin, s.line());
      diagram.wires.push_back(std::move(wire));
    }
  }

  // Looks up by kind rather than by word. A kind missing from the table counts as not
  // two-terminal.
  static bool findPartTwoTerminal(const WireItem& item) {
    for (const PartName& part : kPartNames)
      if (part.kind == item.kind) return part.twoTerminal;
    return false;
  }

  // Parses one item: an optional "shunt" prefix, a part word, and then the rest of the text as the
  // item's value or label.
  WireItem readItem(Statement& s, QString text) {
    WireItem item;
    // Splits off the text up to the first whitespace and leaves the trimmed remainder in text. On
    // empty text it yields an empty word, which findPart then rejects.
    auto takeWord = [&text]() {
      qsizetype end = 0;
      while (end < text.size() && !text[end].isSpace()) ++end;
      QString word = text.left(end);
      text = text.mid(end).trimmed();
      return word;
    };
    QString word = takeWord();
    if (word == QLatin1String("shunt")) {
      item.shunt = true;
      word = takeWord();
    }
    const PartName* part = findPart(word);
    if (!part) s.fail("unknown part \"" + word.toStdString() + "\"");
    // Only two-terminal parts can hang from the wire, because the renderer draws a shunt
    // vertically down to a ground.
    if (item.shunt && !part->twoTerminal) s.fail("\"shunt\" takes a resistor, capacitor, polar, inductor, diode or crystal");
    item.kind = part->kind;
    item.text = text;
    return item;
  }

  // emplace keeps the line already recorded for a pin, so later errors point at the pin's first
  // use.
  void usePin(int pin, int line) { usedPins_.emplace(pin, line); }

  // Requires a chip name and checks every pin against the pin count. It then either splits the
  // pins over the two sides or validates the sides the source gave.
  void finishScheme() {
    ConnectionDiagram& diagram = *scheme_;
    if (diagram.chip.isEmpty()) throw SourceError(source_.path, 0, "the chip is not named (\"chip NAME\")");
    // The highest pin is taken over the pin count, every named or wired pin, and every pin listed
    // on a side. With no pins statement (pinCount_ 0), any number up to kMaxPins passes.
    int highest = pinCount_;
    for (const auto& [pin, line] : usedPins_) highest = std::max(highest, pin);
    for (int pin : diagram.left) highest = std::max(highest, pin);
    for (int pin : diagram.right) highest = std::max(highest, pin);
    if (pinCount_ > 0 && highest > pinCount_)
      throw SourceError(source_.path, 0, "pin " + std::to_string(highest) + " is beyond the pin count");
    if (!sidesGiven_) {
      // Without left/right statements, pins go round the package: 1..half down the left, then from
      // highest back down the right. With highest 8, half is 4, so left gets 1–4 and right gets 8,
      // 7, 6, 5. With 7, half is also 4 and right gets 7, 6, 5.
      const int half = (highest + 1) / 2;
      for (int pin = 1; pin <= half; ++pin) diagram.left.push_back(pin);
      for (int pin = highest; pin > half; --pin) diagram.right.push_back(pin);
      return;
    }
    // With explicit sides, no pin may appear twice on one side or on both sides. Every named or
    // wired pin must be placed, but a placed pin needs no name or wire.
    std::set<int> placed;
    for (const auto* side : {&diagram.left, &diagram.right})
      for (int pin : *side)
        if (!placed.insert(pin).second)
          throw SourceError(source_.path, 0, "pin " + std::to_string(pin) + " is placed twice");
    for (const auto& [pin, line] : usedPins_)
      if (!placed.count(pin))
        throw SourceError(source_.path, line, "pin " + std::to_string(pin) + " is on neither side (\"left\", \"right\")");
  }

  const SourceText& source_;
  QString title_;
  // At most one of block_ and scheme_ is ever set, and which one is set decides the diagram read()
  // returns.
  std::optional<BlockDiagram> block_;
  std::optional<ConnectionDiagram> scheme_;
  // Stays 0 when no pins statement was given, and finishScheme then skips the pin-count check.
  int pinCount_ = 0;
  bool sidesGiven_ = false;
  std::map<int, int> usedPins_;  // pin -> first line that uses it
};

}  // namespace

// A fresh reader per call, so no state carries over between sources.
Diagram parseDiagram(const SourceText& source) { return DiagramReader(source).read(); }

}  // namespace chipdex::demo
