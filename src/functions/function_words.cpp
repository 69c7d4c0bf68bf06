/*
 * Builds a 256-entry table once, mapping each code page 1251 byte to its folded form, or to 0 for
 * a separator, and uses it to split texts and queries into words. QueryWords folds each query word
 * once. MatchingWords walks a text's words and folds the text bytes as it compares them.
 */
#include "functions/function_words.h"

#include "core/text_encoding.h"

#include <array>

namespace chipdex {

namespace {

constexpr char kSmallYo = '\xB8';
constexpr char kSmallYe = '\xE5';

// Digits and the letters (the characters that have a case) fold; the rest
// separates words.
std::array<char, 256> makeFoldTable() {
  // Zero-filled, so every byte not set below separates words.
  std::array<char, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const char c = static_cast<char>(i);
    const bool digit = c >= '0' && c <= '9';
    // A letter is any byte whose upper and lower case differ.
    const bool letter = upperChar(c) != lowerChar(c);
    if (!digit && !letter) continue;
    const char lower = lowerChar(c);
    // Upper-case Ё lowers to ё, so both forms end up as е.
    table[static_cast<std::size_t>(i)] = lower == kSmallYo ? kSmallYe : lower;
  }
  return table;
}

bool beginsWith(std::string_view text, std::string_view folded) {
  // A query word longer than the text word cannot begin it.
  if (folded.size() > text.size()) return false;
  for (std::size_t i = 0; i < folded.size(); ++i)
    if (FoldWordChar(text[i]) != folded[i]) return false;
  return true;
}

}  // namespace

const std::array<char, 256>& WordFoldTable() {
  static const std::array<char, 256> table = makeFoldTable();
  return table;
}

std::string FoldWord(std::string_view word) {
  std::string folded(word.size(), '\0');
  for (std::size_t i = 0; i < word.size(); ++i) folded[i] = FoldWordChar(word[i]);
  return folded;
}

std::vector<std::string> QueryWords(std::string_view query) {
  std::vector<std::string> words;
  ForEachWord(query, [&](std::size_t start, std::size_t length) { words.push_back(FoldWord(query.substr(start, length))); });
  return words;
}

std::vector<WordSpan> MatchingWords(std::string_view text, const std::vector<std::string>& queryWords) {
  std::vector<WordSpan> spans;
  ForEachWord(text, [&](std::size_t start, std::size_t length) {
    const std::string_view word = text.substr(start, length);
    for (const std::string& query : queryWords) {
      if (beginsWith(word, query)) {
        spans.push_back({start, length});
        // The first query word that matches is enough, so each text word is reported once even
        // when several query words begin it.
        return;
      }
    }
  });
  return spans;
}

}  // namespace chipdex
