#pragma once
// The words of a functions text as the search by function sees them: runs of
// letters and digits, every other character (blanks, punctuation, hyphens,
// slashes) a separator; compared case-insensitively, with Ё the same as Е.
// Latin and Cyrillic letters stay as they are typed. Texts are code page 1251.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// Every character as words are compared: lower case, ё as е; 0 for a separator.
const std::array<char, 256>& WordFoldTable();

// The character as words are compared.
inline char FoldWordChar(char c) { return WordFoldTable()[static_cast<unsigned char>(c)]; }

// Calls onWord(start, length) for each word of the text, in order.
template <typename OnWord>
void ForEachWord(std::string_view text, OnWord&& onWord) {
  const std::array<char, 256>& fold = WordFoldTable();
  const auto separates = [&fold](char c) { return fold[static_cast<unsigned char>(c)] == 0; };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separates(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !separates(text[i])) ++i;
    if (i > start) onWord(start, i - start);
  }
}

// The word folded: every character as FoldWordChar gives it.
std::string FoldWord(std::string_view word);

// The words of a query, folded, in the order typed.
std::vector<std::string> QueryWords(std::string_view query);

// Where a word of a text lies.
struct WordSpan {
  std::size_t start;
  std::size_t length;
  bool operator==(const WordSpan&) const = default;
};

// The words of the text that begin with one of the (folded) query words.
std::vector<WordSpan> MatchingWords(std::string_view text, const std::vector<std::string>& queryWords);

}  // namespace chipdex
