/*
 * Matches a "*" pattern against column 0 of a grid. fragments turns the pattern into upper-cased
 * pieces, and holdsInOrder looks for each piece after the end of the one before.
 */
#include "dictionary/pattern_search.h"

#include "core/text_encoding.h"

#include <algorithm>

namespace chipdex {

namespace {

std::vector<std::string> fragments(std::string_view pattern) {
  std::string text(pattern);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  text = upperCase(text);
  std::vector<std::string> parts;
  std::size_t pos = 0;
  // Splits the text at each "*" and drops empty pieces. For example, "A**B" gives "A" and "B",
  // while "**" gives nothing, and nothing matches every name.
  while (pos <= text.size()) {
    std::size_t end = text.find('*', pos);
    if (end == std::string::npos) end = text.size();
    if (end > pos) parts.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

bool holdsInOrder(std::string_view name, const std::vector<std::string>& parts) {
  std::size_t pos = 0;
  for (const std::string& part : parts) {
    // The search is greedy, taking the leftmost match after the previous piece. For example,
    // "AB*B" matches "ABB" because the second "B" is looked for from position 2.
    const std::size_t at = name.find(part, pos);
    if (at == std::string_view::npos) return false;
    pos = at + part.size();
  }
  return true;
}

}  // namespace

std::vector<PatternMatch> MatchPattern(const StringGrid& grid, std::string_view pattern) {
  const std::vector<std::string> parts = fragments(pattern);
  std::vector<PatternMatch> matches;
  for (int r = 0; r < grid.rowCount(); ++r) {
    const CellText text = grid.textAt(0, r);
    // A name without "\" is kept whole, because find returns npos and substr then takes the rest
    // of the text.
    std::string name = upperCase(text.substr(0, text.find('\\')));
    if (holdsInOrder(name, parts)) matches.push_back({std::move(name), r});
  }
  return matches;
}

const std::string& NoPatternMatchMessage() {
  static const std::string message = "Удовлетворяющие условию поиска элементы не найдены";
  return message;
}

}  // namespace chipdex
