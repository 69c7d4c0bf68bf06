#include "demo/element_index.h"

#include "core/number_text.h"
#include "core/text_encoding.h"
#include "demo/source_text.h"

#include <algorithm>
#include <limits>

namespace chipdex::demo {
namespace {

constexpr int kFirstParameterColumn = 3;
constexpr int kMaxReferencePart = std::numeric_limits<quint16>::max();

std::string utf8(const std::string& cp1251) { return cp1251ToUtf8(cp1251); }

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

}  // namespace

std::vector<ChipRow> readCategoryChips(const CatalogueTexts& texts) {
  const TextMember& tabhead = texts.require("tabhead.txt", QStringLiteral("the catalogue"), 0);
  std::vector<ChipRow> chips;
  for (std::size_t k = 0; k < tabhead.lines.size(); ++k) {
    const std::vector<std::string> heading = splitFields(tabhead.lines[k]);
    const std::string base(trimmed(heading[0]));
    if (base.empty()) throw SourceError(tabhead.source, static_cast<int>(k) + 1, "column 0 names no category table");
    if (heading.size() < 5)
      throw SourceError(tabhead.source, static_cast<int>(k) + 1, "a category line needs 6 columns");
    const int columns = columnCount(tabhead, k, heading[4]);
    const TextMember& table = texts.require(base + ".txt", tabhead.source, static_cast<int>(k) + 1);
    for (std::size_t r = 1; r < table.lines.size(); ++r) {
      std::vector<std::string> fields = splitFields(table.lines[r]);
      const int line = static_cast<int>(r) + 1;
      if (fields.size() > static_cast<std::size_t>(columns))
        throw SourceError(table.source, line,
                          "the line has " + std::to_string(fields.size()) + " fields, the table " +
                              std::to_string(columns) + " columns");
      if (fields[0].empty() || trimmed(fields[0]).size() != fields[0].size())
        throw SourceError(table.source, line, "a chip name must be neither empty nor begin or end with a blank");
      fields.resize(static_cast<std::size_t>(columns));
      chips.push_back({fields[0], static_cast<int>(k), fields[static_cast<std::size_t>(columns) - 2],
                       fields[static_cast<std::size_t>(columns) - 1], table.source, line});
    }
  }
  return chips;
}

std::unordered_map<std::string, int> analogueGroupStarts(const TextMember& analogues) {
  std::unordered_map<std::string, int> starts;
  int groupStart = -1;
  for (std::size_t i = 0; i < analogues.lines.size(); ++i) {
    const std::string_view name = trimmed(analogues.lines[i]);
    if (name.empty()) {
      groupStart = -1;
      continue;
    }
    if (groupStart < 0) groupStart = static_cast<int>(i);
    starts.try_emplace(std::string(name), groupStart);
  }
  return starts;
}

std::unordered_map<std::string, std::string> firmReferences(const CatalogueTexts& texts,
                                                            const std::vector<ChipRow>& chips) {
  std::unordered_map<std::string, std::string> references;
  references.reserve(chips.size());
  for (const ChipRow& chip : chips) references.try_emplace(chip.name);

  const TextMember& firms = texts.require("firma.txt", QStringLiteral("the catalogue"), 0);
  for (std::size_t k = 1; k < firms.lines.size(); ++k) {
    const std::vector<std::string> firm = splitFields(firms.lines[k]);
    const std::string priceList = firm.size() > 3 ? std::string(trimmed(firm[3])) : std::string();
    if (priceList.empty()) continue;
    if (k > kMaxReferencePart)
      throw SourceError(firms.source, static_cast<int>(k) + 1, "a firm row beyond 65535 can't be referenced");
    const TextMember& prices = texts.require(priceList, firms.source, static_cast<int>(k) + 1);
    for (std::size_t i = 0; i < prices.lines.size(); ++i) {
      const std::string& line = prices.lines[i];
      const std::string name(trimmed(std::string_view(line).substr(0, line.find('\\'))));
      const auto chip = references.find(name);
      if (chip == references.end()) continue;
      if (i > kMaxReferencePart)
        throw SourceError(prices.source, static_cast<int>(i) + 1, "a price line beyond 65535 can't be referenced");
      if (!chip->second.empty()) chip->second += ',';
      chip->second += std::to_string(k) + '.' + std::to_string(i);
    }
  }
  return references;
}

ElementIndex deriveElementIndex(const CatalogueTexts& texts) {
  std::vector<ChipRow> chips = readCategoryChips(texts);
  sortByCollation(chips, [](const ChipRow& chip) -> std::string_view { return chip.name; });
  for (std::size_t i = 1; i < chips.size(); ++i) {
    if (compareText(chips[i - 1].name, chips[i].name) == 0)
      throw SourceError(chips[i].source, chips[i].line,
                        "the chip name \"" + utf8(chips[i].name) + "\" is also used at " +
                            chips[i - 1].source.toStdString() + ":" + std::to_string(chips[i - 1].line));
  }

  const TextMember* analogueText = texts.find("analogi.txt");
  const std::unordered_map<std::string, int> groups =
      analogueText ? analogueGroupStarts(*analogueText) : std::unordered_map<std::string, int>();
  const std::unordered_map<std::string, std::string> references = firmReferences(texts, chips);

  ElementIndex index;
  index.lines.reserve(chips.size());
  for (const ChipRow& chip : chips) {
    const auto group = groups.find(chip.name);
    const std::string& firmRefs = references.at(chip.name);
    std::string line = chip.name;
    line += '\\';
    line += std::to_string(chip.category);
    line += '\\';
    if (group != groups.end()) {
      line += std::to_string(group->second);
      ++index.chipsWithAnalogues;
    }
    line += '\\';
    line += firmRefs;
    line += '\\';
    line += chip.pictures;
    line += '\\';
    line += chip.notes;
    if (!firmRefs.empty()) {
      ++index.chipsWithFirms;
      index.firmReferenceCount += static_cast<int>(std::count(firmRefs.begin(), firmRefs.end(), ',')) + 1;
    }
    index.lines.push_back(std::move(line));
  }
  index.chips = static_cast<int>(chips.size());
  return index;
}

}  // namespace chipdex::demo
