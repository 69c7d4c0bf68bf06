#include "demo/element_index.h"

#include "core/number_text.h"
#include "core/text_encoding.h"
#include "demo/source_text.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace chipdex::demo {
namespace {

constexpr int kFirstParameterColumn = 3;
constexpr std::size_t kMaxReferencePart = std::numeric_limits<quint16>::max();

std::string utf8(std::string_view cp1251) { return cp1251ToUtf8(cp1251); }

int columnCount(const TextMember& tabhead, std::size_t line, const std::string& field) {
  int count = 0;
  try {
    count = toInteger(field);
  } catch (const Error& error) {
    throw SourceError(tabhead.source, static_cast<int>(line) + 1, "column 4: " + std::string(error.what()));
  }
  if (count < kFirstParameterColumn + 2)
    throw SourceError(tabhead.source, static_cast<int>(line) + 1,
                      "column 4: a category table needs at least 5 columns, not " + std::to_string(count));
  return count;
}

// One chip row of a category table as views into the catalogue texts.
struct ChipFields {
  std::string_view name;
  int category;
  std::string_view pictures;
  std::string_view notes;
  const QString* source;
  int line;
};

// The chip rows of every category of tabhead.txt, in table order, checked.
std::vector<ChipFields> readChipFields(const CatalogueTexts& texts) {
  const TextMember& tabhead = texts.require("tabhead.txt", QStringLiteral("the catalogue"), 0);
  std::vector<ChipFields> chips;
  std::vector<std::string_view> fields;
  for (std::size_t k = 0; k < tabhead.lines.size(); ++k) {
    const std::vector<std::string> heading = splitFields(tabhead.lines[k]);
    const std::string base(trimmed(heading[0]));
    if (base.empty()) throw SourceError(tabhead.source, static_cast<int>(k) + 1, "column 0 names no category table");
    if (heading.size() < 5)
      throw SourceError(tabhead.source, static_cast<int>(k) + 1, "a category line needs 6 columns");
    const auto columns = static_cast<std::size_t>(columnCount(tabhead, k, heading[4]));
    const TextMember& table = texts.require(base + ".txt", tabhead.source, static_cast<int>(k) + 1);
    for (std::size_t r = 1; r < table.lines.size(); ++r) {
      splitFieldViews(table.lines[r], fields);
      const int line = static_cast<int>(r) + 1;
      if (fields.size() > columns)
        throw SourceError(table.source, line,
                          "the line has " + std::to_string(fields.size()) + " fields, the table " +
                              std::to_string(columns) + " columns");
      if (fields[0].empty() || trimmed(fields[0]).size() != fields[0].size())
        throw SourceError(table.source, line, "a chip name must be neither empty nor begin or end with a blank");
      fields.resize(columns);
      chips.push_back({fields[0], static_cast<int>(k), fields[columns - 2], fields[columns - 1], &table.source, line});
    }
  }
  return chips;
}

// A hash of the text with letter case ignored (FNV-1a over the upper-cased
// bytes): texts equal as compareText sees them hash alike.
std::uint64_t caselessHash(std::string_view text) {
  static const std::array<unsigned char, 256> upper = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) table[c] = static_cast<unsigned char>(upperChar(static_cast<char>(c)));
    return table;
  }();
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) hash = (hash ^ upper[static_cast<unsigned char>(c)]) * 1099511628211ULL;
  return hash;
}

// The chips by name: an open-addressing table of chip positions, at least
// twice as many places as chips, hashed with letter case ignored, beside a
// copy of the names in one piece of memory. Built in table order, it reports
// the first name used twice (also ignoring letter case, as the name search
// does); it finds a chip by its exact name with one probe of the table and
// one name comparison as a rule, touching only these compact lists.
class ChipNames {
 public:
  explicit ChipNames(const std::vector<ChipFields>& chips) {
    ends_.reserve(chips.size());
    for (const ChipFields& chip : chips) {
      text_ += chip.name;
      ends_.push_back(text_.size());
    }
    std::size_t size = 16;
    while (size < 2 * chips.size()) size *= 2;
    places_.assign(size, Place{});
    for (std::size_t c = 0; c < chips.size(); ++c) {
      const std::string_view name = nameOf(c);
      const std::uint64_t hash = caselessHash(name);
      std::size_t at = hash & (size - 1);
      for (; places_[at].chip != kFree; at = (at + 1) & (size - 1)) {
        if (places_[at].tag != tagOf(hash) || compareText(nameOf(places_[at].chip), name) != 0) continue;
        const ChipFields& before = chips[places_[at].chip];
        throw SourceError(*chips[c].source, chips[c].line,
                          "the chip name \"" + utf8(name) + "\" is also used at " + before.source->toStdString() + ":" +
                              std::to_string(before.line));
      }
      places_[at] = {tagOf(hash), static_cast<std::uint32_t>(c)};
    }
  }

  // Every chip's name, in table order.
  std::vector<std::string_view> names() const {
    std::vector<std::string_view> names(ends_.size());
    for (std::size_t c = 0; c < names.size(); ++c) names[c] = nameOf(c);
    return names;
  }

  // The position of the chip of exactly this name (letter case counts).
  std::optional<std::size_t> find(std::string_view name) const {
    const std::uint64_t hash = caselessHash(name);
    const std::size_t mask = places_.size() - 1;
    for (std::size_t at = hash & mask; places_[at].chip != kFree; at = (at + 1) & mask)
      if (places_[at].tag == tagOf(hash) && nameOf(places_[at].chip) == name) return places_[at].chip;
    return std::nullopt;
  }

 private:
  static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
  // The hash bits a place keeps, beside those that chose the place.
  static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

  std::string_view nameOf(std::size_t chip) const {
    const std::size_t start = chip == 0 ? 0 : ends_[chip - 1];
    return std::string_view(text_).substr(start, ends_[chip] - start);
  }

  struct Place {
    std::uint32_t tag = 0;
    std::uint32_t chip = kFree;
  };

  std::string text_;  // every name, one after another
  std::vector<std::size_t> ends_;
  std::vector<Place> places_;
};

// For every chip, the 0-based line of analogi.txt at which the first group
// listing its name begins, or -1.
std::vector<int> analogueGroups(const TextMember* analogues, const ChipNames& chips, std::size_t chipCount) {
  std::vector<int> groups(chipCount, -1);
  if (analogues == nullptr) return groups;
  int groupStart = -1;
  for (std::size_t i = 0; i < analogues->lines.size(); ++i) {
    const std::string_view name = trimmed(analogues->lines[i]);
    if (name.empty()) {
      groupStart = -1;
      continue;
    }
    if (groupStart < 0) groupStart = static_cast<int>(i);
    const std::optional<std::size_t> chip = chips.find(name);
    if (chip && groups[*chip] < 0) groups[*chip] = groupStart;
  }
  return groups;
}

// The firm references "k.i": for every firm row k >= 1 of firma.txt with a
// price list, every line i of that list whose first field, trimmed, is a
// chip's name; grouped by chip (a counting sort, which keeps firm and line order).
struct FirmReferences {
  struct Reference {
    std::uint32_t chip;
    quint16 firm;
    quint16 line;
  };
  std::vector<std::size_t> starts;  // chip c's references are byChip[starts[c] .. starts[c + 1])
  std::vector<Reference> byChip;
};

FirmReferences firmReferences(const CatalogueTexts& texts, const ChipNames& chips, std::size_t chipCount) {
  std::vector<FirmReferences::Reference> found;
  const TextMember& firms = texts.require("firma.txt", QStringLiteral("the catalogue"), 0);
  std::vector<std::string_view> firm;
  for (std::size_t k = 1; k < firms.lines.size(); ++k) {
    splitFieldViews(firms.lines[k], firm);
    const std::string priceList(firm.size() > 3 ? trimmed(firm[3]) : std::string_view());
    if (priceList.empty()) continue;
    if (k > kMaxReferencePart)
      throw SourceError(firms.source, static_cast<int>(k) + 1, "a firm row beyond 65535 can't be referenced");
    const TextMember& prices = texts.require(priceList, firms.source, static_cast<int>(k) + 1);
    for (std::size_t i = 0; i < prices.lines.size(); ++i) {
      const std::string_view line = prices.lines[i];
      const std::optional<std::size_t> chip = chips.find(trimmed(line.substr(0, line.find('\\'))));
      if (!chip) continue;
      if (i > kMaxReferencePart)
        throw SourceError(prices.source, static_cast<int>(i) + 1, "a price line beyond 65535 can't be referenced");
      found.push_back({static_cast<std::uint32_t>(*chip), static_cast<quint16>(k), static_cast<quint16>(i)});
    }
  }
  FirmReferences references;
  references.starts.assign(chipCount + 1, 0);
  for (const auto& reference : found) ++references.starts[reference.chip + 1];
  for (std::size_t c = 0; c < chipCount; ++c) references.starts[c + 1] += references.starts[c];
  std::vector<std::size_t> next(references.starts.begin(), references.starts.end() - 1);
  references.byChip.resize(found.size());
  for (const auto& reference : found) references.byChip[next[reference.chip]++] = reference;
  return references;
}

}  // namespace

std::vector<ChipRow> readCategoryChips(const CatalogueTexts& texts) {
  std::vector<ChipRow> chips;
  for (const ChipFields& chip : readChipFields(texts))
    chips.push_back({std::string(chip.name), chip.category, std::string(chip.pictures), std::string(chip.notes),
                     *chip.source, chip.line});
  return chips;
}

ElementIndex deriveElementIndex(const CatalogueTexts& texts) {
  const std::vector<ChipFields> chips = readChipFields(texts);
  const ChipNames byName(chips);
  const std::vector<int> groups = analogueGroups(texts.find("analogi.txt"), byName, chips.size());
  const FirmReferences references = firmReferences(texts, byName, chips.size());

  // The lines are made in table order, reading every list front to back, and
  // then put in name order.
  ElementIndex index;
  std::vector<std::string> lines(chips.size());
  for (std::size_t c = 0; c < chips.size(); ++c) {
    const ChipFields& chip = chips[c];
    const std::size_t firstReference = references.starts[c];
    const std::size_t referenceCount = references.starts[c + 1] - firstReference;
    std::string& line = lines[c];
    line.reserve(chip.name.size() + chip.pictures.size() + chip.notes.size() + 12 * referenceCount + 24);
    line += chip.name;
    line += '\\';
    line += std::to_string(chip.category);
    line += '\\';
    if (groups[c] >= 0) {
      line += std::to_string(groups[c]);
      ++index.chipsWithAnalogues;
    }
    line += '\\';
    for (std::size_t r = firstReference; r < firstReference + referenceCount; ++r) {
      if (r > firstReference) line += ',';
      line += std::to_string(references.byChip[r].firm);
      line += '.';
      line += std::to_string(references.byChip[r].line);
    }
    line += '\\';
    line += chip.pictures;
    line += '\\';
    line += chip.notes;
    if (referenceCount > 0) ++index.chipsWithFirms;
    index.firmReferenceCount += static_cast<int>(referenceCount);
  }
  index.lines.reserve(chips.size());
  for (const std::size_t c : collationOrder(byName.names())) index.lines.push_back(std::move(lines[c]));
  index.chips = static_cast<int>(chips.size());
  return index;
}

}  // namespace chipdex::demo
