#pragma once
// Catalogue texts are code page 1251, one byte a character. This module is the
// one place that converts them to and from Unicode, maps their letter case and
// compares them in the order of the user's (Russian) locale.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// Code page 1251 <-> Unicode. A character without a code page 1251 form becomes "?".
QString fromCp1251(std::string_view text);
std::string toCp1251(QStringView text);

// UTF-8 <-> code page 1251, for literals in the sources, arguments and output of the tools.
std::string utf8ToCp1251(std::string_view utf8);
std::string cp1251ToUtf8(std::string_view text);

// Letter case of code page 1251 (Latin, Russian and the other Cyrillic letters).
char upperChar(char c);
char lowerChar(char c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
// Lower case for the ASCII letters A-Z only (the container's member name rule).
std::string lowerAscii(std::string_view text);

// Case-insensitive comparison in the user's locale order: blanks and control
// characters first, then punctuation, digits, Latin letters and Cyrillic letters
// (Ё right after Е). Negative, zero or positive like strcmp.
int compareText(std::string_view a, std::string_view b);
inline bool lessText(std::string_view a, std::string_view b) { return compareText(a, b) < 0; }

// The positions 0 .. n-1 of the texts in the order compareText gives them;
// equal texts keep their order (a stable sort). Each text's weights are
// looked up once, not at every comparison.
std::vector<std::size_t> collationOrder(const std::vector<std::string_view>& texts);

// Sorts the items by the text nameOf(item) gives each, in compareText's order;
// items of equal texts keep their order.
template <typename Item, typename NameOf>
void sortByCollation(std::vector<Item>& items, NameOf nameOf) {
  std::vector<std::string_view> names;
  names.reserve(items.size());
  for (const Item& item : items) names.push_back(nameOf(item));
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (const std::size_t i : collationOrder(names)) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

// Blanks and control characters (bytes up to 0x20) removed at both ends.
std::string_view trimmed(std::string_view text);

}  // namespace chipdex
