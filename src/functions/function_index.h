#pragma once
// The chips of every category by what they do: each chip's name, category and
// functions text (column 2 of its category table), with the words of those
// texts indexed by their beginnings. A query is a few words; a chip matches
// when each query word begins a word of its text (FunctionWords rules).
//
// The distinct folded words are kept sorted, so the words a query word begins
// are one range of them; each word lists the chips whose text holds it, with
// the place of its first occurrence. Chips are numbered in the order of their
// names (the one collation), so that order is the last ranking rule for free.

#include "catalogue/catalogue_files.h"
#include "catalogue/string_grid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// One chip a query found, and what ranks it.
struct FunctionHit {
  std::uint32_t chip;        // the index's chip number
  std::uint32_t wholeWords;  // query words that are a whole word of the text
  std::uint32_t earliness;   // the sum of the places (word numbers) the query words match at
};

// A category table's text for FunctionIndex::FromTables.
struct CategoryText {
  int category;      // its line in the heading table
  int columns;       // its column count
  std::string text;  // the table, code page 1251, its first line the heading row
};

class FunctionIndex {
 public:
  // The most chips an index holds; a catalogue of more fails with
  // "Неверный формат файла".
  static constexpr std::size_t kMaxChips = (1u << 24) - 1;

  FunctionIndex() = default;

  // Reads "tabhead.txt" and the table of every category it lists through the
  // container (and its overlay), as the element window would load them. The
  // heading table failing to load fails the build; a category whose table
  // can't be read or whose column count isn't a number is left out, with its
  // message (UTF-8) in Problems().
  static FunctionIndex Build(const CatalogueFiles& files);
  // The same from table texts.
  static FunctionIndex FromTables(const std::vector<CategoryText>& tables);

  // The chips whose texts hold every word of the query (code page 1251):
  // first those with the most query words matching whole words, then those
  // matching earliest in their text, then by name (then category). No words:
  // no chips.
  std::vector<FunctionHit> Search(std::string_view query) const;

  std::size_t ChipCount() const { return categories_.size(); }
  std::string_view Name(std::uint32_t chip) const;
  std::string_view Text(std::uint32_t chip) const;
  int Category(std::uint32_t chip) const { return categories_[chip]; }
  // The category's title (column 3 of its heading line), "" for one not read.
  std::string_view Title(int category) const;
  const std::vector<std::string>& Problems() const { return problems_; }

  // Memory: the names and texts the index keeps, and all the rest.
  std::size_t TextBytes() const { return texts_.size(); }
  std::size_t IndexBytes() const;

 private:
  friend class FunctionIndexBuilder;

  // The names and texts, in the order of the tables: chip i's name from
  // starts_[3i], its text from starts_[3i + 1] up to starts_[3i + 2].
  std::string texts_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint16_t> categories_;
  // The distinct folded words, each from wordStarts_[w] to wordStarts_[w + 1]
  // of words_; sortedWords_ lists them in byte order.
  std::string words_;
  std::vector<std::uint32_t> wordStarts_;
  std::vector<std::uint32_t> sortedWords_;
  // Word w's chips: postings_[postingStarts_[w] .. postingStarts_[w + 1]), each
  // the chip number shifted left by 8 over the place of the word's first
  // occurrence in the chip's text (255 for any later).
  std::vector<std::uint32_t> postingStarts_;
  std::vector<std::uint32_t> postings_;
  std::vector<std::string> titles_;  // by category number
  std::vector<std::string> problems_;
};

// The row of the element list ("element.txt") that holds the chip of that name
// and category, or -1.
int FindElementRow(const StringGrid& elements, std::string_view name, int category);

}  // namespace chipdex
