#include "functions/function_index.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "functions/function_words.h"
#include "store/text_lines.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>

namespace chipdex {

namespace {

constexpr std::uint32_t kLastPlace = 255;
// A query word's match in a chip: 0 .. 255 the place of a whole word, 256 ..
// 511 the place of a word it only begins; the smallest counts.
constexpr std::uint16_t kBeginningOnly = 256;

// Field i of a table line ("\" between fields); empty past the last one.
std::string_view field(std::string_view line, int i) {
  std::size_t start = 0;
  for (; i > 0; --i) {
    const std::size_t separator = line.find('\\', start);
    if (separator == std::string_view::npos) return {};
    start = separator + 1;
  }
  return line.substr(start, line.find('\\', start) - start);
}

bool hasWord(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return FoldWordChar(c) != 0; });
}

void refuse() { throw EInvalidFileFormat("Неверный формат файла"); }

// The distinct words met while the index is built, each numbered once.
class WordTable {
 public:
  explicit WordTable(std::string& words, std::vector<std::uint32_t>& starts) : words_(words), starts_(starts) {
    starts_.assign(1, 0);
    slots_.assign(1024, 0);
  }

  // A word's hash, fed its bytes one at a time and mixed eight at a time.
  class Hash {
   public:
    void add(char c) {
      bytes_ |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * count_);
      if (++count_ == 8) mix();
    }
    std::uint64_t value() {
      if (count_ > 0) mix();
      return hash_;
    }

   private:
    void mix() {
      hash_ = (hash_ ^ bytes_) * 0x9E3779B97F4A7C15ull;
      hash_ ^= hash_ >> 29;
      bytes_ = 0;
      count_ = 0;
    }
    std::uint64_t hash_ = 0;
    std::uint64_t bytes_ = 0;
    int count_ = 0;
  };

  // The number of the (folded) word of that hash, a new one when it is new.
  std::uint32_t number(std::string_view folded, std::uint64_t hash) {
    std::size_t slot = hash & (slots_.size() - 1);
    for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1)) {
      const std::uint32_t w = slots_[slot] - 1;
      if (word(w) == folded) return w;
    }
    const auto w = static_cast<std::uint32_t>(starts_.size() - 1);
    if (words_.size() + folded.size() > std::numeric_limits<std::uint32_t>::max()) refuse();
    words_.append(folded);
    starts_.push_back(static_cast<std::uint32_t>(words_.size()));
    slots_[slot] = w + 1;
    if (2 * (w + 1) > slots_.size()) grow();
    return w;
  }

  std::size_t count() const { return starts_.size() - 1; }

 private:
  static std::uint64_t hashOf(std::string_view word) {
    Hash hash;
    for (const char c : word) hash.add(c);
    return hash.value();
  }
  std::string_view word(std::uint32_t w) const {
    return std::string_view(words_).substr(starts_[w], starts_[w + 1] - starts_[w]);
  }
  void grow() {
    std::vector<std::uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (const std::uint32_t entry : old) {
      if (entry == 0) continue;
      std::size_t slot = hashOf(word(entry - 1)) & (slots_.size() - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = entry;
    }
  }

  std::string& words_;
  std::vector<std::uint32_t>& starts_;
  std::vector<std::uint32_t> slots_;  // word number + 1, 0 for a free slot
};

}  // namespace

// Gathers the chips of the tables and numbers the words of their texts while
// each table is in cache; then orders the chips by name and lists each word's
// chips. The table texts must outlive the builder.
class FunctionIndexBuilder {
 public:
  FunctionIndexBuilder() : words_(index_.words_, index_.wordStarts_) {}

  void addTable(int category, std::string_view text, int columns) {
    if (columns < 3) return;  // no functions column
    bool heading = true;
    ForEachLine(text, [&](std::string_view line) {
      if (heading) {
        heading = false;
        return true;
      }
      const std::string_view name = field(line, 0);
      const std::string_view functions = field(line, 2);
      if (!name.empty() && hasWord(functions)) addChip(category, name, functions);
      return true;
    });
  }

  void addProblem(std::string message) { index_.problems_.push_back(std::move(message)); }
  void addTitle(std::size_t category, std::string_view title) {
    if (index_.titles_.size() <= category) index_.titles_.resize(category + 1);
    index_.titles_[category] = title;
  }

  FunctionIndex finish() {
    placeByName();
    listChipsOfWords();
    return std::move(index_);
  }

 private:
  // A chip as its table gives it: its name and text in the index's texts
  // (both kept in table order), its category.
  struct Chip {
    std::uint32_t name;
    std::uint32_t text;
    std::uint32_t end;
    std::uint16_t category;
  };
  // A word of a chip's text: its number and its place; the chip is the one
  // whose words were found last before it (chipOfWord_).
  struct Word {
    std::uint32_t word;
    std::uint32_t place;
  };

  void addChip(int category, std::string_view name, std::string_view text) {
    std::string& texts = index_.texts_;
    if (chips_.size() >= FunctionIndex::kMaxChips ||
        texts.size() + name.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
      refuse();
    const auto chip = static_cast<std::uint32_t>(chips_.size());
    const auto at = static_cast<std::uint32_t>(texts.size());
    texts.append(name).append(text);
    chips_.push_back({at, at + static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(texts.size()),
                      static_cast<std::uint16_t>(category)});
    firstWord_.push_back(found_.size());
    std::uint32_t place = 0;
    const std::array<char, 256>& fold = WordFoldTable();
    ForEachWord(text, [&](std::size_t start, std::size_t length) {
      if (folded_.size() < length) folded_.resize(length);
      WordTable::Hash hash;
      for (std::size_t i = 0; i < length; ++i) {
        folded_[i] = fold[static_cast<unsigned char>(text[start + i])];
        hash.add(folded_[i]);
      }
      const std::uint32_t w = words_.number(std::string_view(folded_).substr(0, length), hash.value());
      if (w >= lastChip_.size()) lastChip_.resize(w + 1, 0);
      if (lastChip_[w] != chip + 1) {  // only a word's first place in a text counts
        lastChip_[w] = chip + 1;
        found_.push_back({w, std::min(place, kLastPlace)});
      }
      ++place;
    });
  }

  // The chips numbered in name order (equal names in the order of their
  // categories); the texts stay where they are.
  void placeByName() {
    const std::string_view texts = index_.texts_;
    std::vector<std::string_view> names;
    names.reserve(chips_.size());
    for (const Chip& chip : chips_) names.push_back(texts.substr(chip.name, chip.text - chip.name));
    const std::vector<std::size_t> order = collationOrder(names);
    std::vector<std::uint32_t>& starts = index_.starts_;
    starts.resize(3 * chips_.size());
    index_.categories_.resize(chips_.size());
    number_.resize(chips_.size());
    for (std::uint32_t number = 0; number < order.size(); ++number) {
      const Chip& chip = chips_[order[number]];
      starts[3 * number] = chip.name;
      starts[3 * number + 1] = chip.text;
      starts[3 * number + 2] = chip.end;
      index_.categories_[number] = chip.category;
      number_[order[number]] = number;
    }
    index_.texts_.shrink_to_fit();
  }

  // Each word's chips, then the words sorted.
  void listChipsOfWords() {
    std::vector<std::uint32_t>& starts = index_.postingStarts_;
    starts.assign(words_.count() + 1, 0);
    for (const Word& found : found_) ++starts[found.word + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    index_.postings_.resize(found_.size());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    firstWord_.push_back(found_.size());
    for (std::size_t chip = 0; chip < chips_.size(); ++chip) {
      const std::uint32_t number = number_[chip] << 8;
      for (std::size_t i = firstWord_[chip]; i < firstWord_[chip + 1]; ++i)
        index_.postings_[next[found_[i].word]++] = number | found_[i].place;
    }

    std::vector<std::uint32_t>& sorted = index_.sortedWords_;
    sorted.resize(words_.count());
    std::iota(sorted.begin(), sorted.end(), 0u);
    const auto word = [this](std::uint32_t w) {
      return std::string_view(index_.words_).substr(index_.wordStarts_[w], index_.wordStarts_[w + 1] - index_.wordStarts_[w]);
    };
    std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) { return word(a) < word(b); });
  }

  FunctionIndex index_;
  WordTable words_;
  std::vector<Chip> chips_;
  std::vector<Word> found_;
  std::vector<std::size_t> firstWord_;   // per chip: where its words begin in found_
  std::vector<std::uint32_t> lastChip_;  // per word: 1 + the last chip that held it
  std::vector<std::uint32_t> number_;    // per chip: its number in name order
  std::string folded_;
};

FunctionIndex FunctionIndex::Build(const CatalogueFiles& files) {
  const std::vector<std::string> heading = files.lines("tabhead.txt");
  std::vector<QByteArray> tables;  // kept while the builder views them
  FunctionIndexBuilder builder;
  const std::size_t categories = std::min<std::size_t>(heading.size(), std::numeric_limits<std::uint16_t>::max() + 1);
  for (std::size_t k = 0; k < categories; ++k) {
    const std::string_view base = field(heading[k], 0);
    if (base.empty()) continue;
    builder.addTitle(k, field(heading[k], 3));
    try {
      const int columns = toInteger(field(heading[k], 4));
      const QByteArray& text = tables.emplace_back(files.container.LoadBytes(files.path(std::string(base) + ".txt")));
      builder.addTable(static_cast<int>(k), std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                       columns);
    } catch (const Error& error) {
      builder.addProblem(error.what());
    }
  }
  return builder.finish();
}

FunctionIndex FunctionIndex::FromTables(const std::vector<CategoryText>& tables) {
  FunctionIndexBuilder builder;
  for (const CategoryText& table : tables) builder.addTable(table.category, table.text, table.columns);
  return builder.finish();
}

std::string_view FunctionIndex::Name(std::uint32_t chip) const {
  return std::string_view(texts_).substr(starts_[3 * chip], starts_[3 * chip + 1] - starts_[3 * chip]);
}

std::string_view FunctionIndex::Text(std::uint32_t chip) const {
  return std::string_view(texts_).substr(starts_[3 * chip + 1], starts_[3 * chip + 2] - starts_[3 * chip + 1]);
}

std::string_view FunctionIndex::Title(int category) const {
  return category >= 0 && static_cast<std::size_t>(category) < titles_.size() ? titles_[category] : std::string_view();
}

std::size_t FunctionIndex::IndexBytes() const {
  const auto bytes = [](const auto& items) { return items.capacity() * sizeof(items[0]); };
  return texts_.capacity() - texts_.size() + bytes(starts_) + bytes(categories_) + words_.capacity() +
         bytes(wordStarts_) + bytes(sortedWords_) + bytes(postingStarts_) + bytes(postings_);
}

std::vector<FunctionHit> FunctionIndex::Search(std::string_view query) const {
  const std::vector<std::string> queryWords = QueryWords(query);
  if (queryWords.empty() || ChipCount() == 0) return {};

  // Each query word's range of sorted words (those it begins), the word it
  // equals if any, and how many postings the range holds.
  struct Range {
    std::size_t first, last;
    std::uint32_t whole;
    std::size_t postings;
  };
  const auto word = [this](std::uint32_t w) {
    return std::string_view(words_).substr(wordStarts_[w], wordStarts_[w + 1] - wordStarts_[w]);
  };
  std::vector<Range> ranges;
  for (const std::string& q : queryWords) {
    const auto first = std::lower_bound(sortedWords_.begin(), sortedWords_.end(), q,
                                        [&](std::uint32_t w, const std::string& text) { return word(w) < text; });
    const auto last = std::partition_point(first, sortedWords_.end(),
                                           [&](std::uint32_t w) { return word(w).starts_with(q); });
    if (first == last) return {};
    Range range{static_cast<std::size_t>(first - sortedWords_.begin()), static_cast<std::size_t>(last - sortedWords_.begin()),
                word(*first) == q ? *first : std::numeric_limits<std::uint32_t>::max(), 0};
    for (auto w = first; w != last; ++w) range.postings += postingStarts_[*w + 1] - postingStarts_[*w];
    ranges.push_back(range);
  }
  // The rarest word first: the chips it finds are the most any later word keeps.
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.postings < b.postings; });

  // Per chip: how many query words it has matched so far, and its best match
  // of the word at hand.
  std::vector<std::uint32_t> matched(ChipCount(), 0);
  std::vector<std::uint16_t> best(ChipCount());
  std::vector<FunctionHit> hits;
  std::vector<std::uint32_t> chips;
  for (std::uint32_t round = 0; round < ranges.size(); ++round) {
    const Range& range = ranges[round];
    for (std::size_t i = range.first; i < range.last; ++i) {
      const std::uint32_t w = sortedWords_[i];
      const std::uint16_t kind = w == range.whole ? 0 : kBeginningOnly;
      for (std::uint32_t p = postingStarts_[w]; p < postingStarts_[w + 1]; ++p) {
        const std::uint32_t chip = postings_[p] >> 8;
        const auto match = static_cast<std::uint16_t>(kind + (postings_[p] & kLastPlace));
        if (matched[chip] == round) {
          matched[chip] = round + 1;
          best[chip] = match;
          if (round == 0) chips.push_back(chip);
        } else if (matched[chip] == round + 1) {
          best[chip] = std::min(best[chip], match);
        }
      }
    }
    if (round == 0) {
      hits.reserve(chips.size());
      for (const std::uint32_t chip : chips) hits.push_back({chip, 0, 0});
    }
    std::erase_if(hits, [&](const FunctionHit& hit) { return matched[hit.chip] != round + 1; });
    for (FunctionHit& hit : hits) {
      const std::uint16_t match = best[hit.chip];
      if (match < kBeginningOnly) ++hit.wholeWords;
      hit.earliness += match & kLastPlace;
    }
    if (hits.empty()) break;
  }
  std::sort(hits.begin(), hits.end(), [](const FunctionHit& a, const FunctionHit& b) {
    if (a.wholeWords != b.wholeWords) return a.wholeWords > b.wholeWords;
    if (a.earliness != b.earliness) return a.earliness < b.earliness;
    return a.chip < b.chip;
  });
  return hits;
}

int FindElementRow(const StringGrid& elements, std::string_view name, int category) {
  for (int row = 0; row < elements.rowCount(); ++row) {
    if (elements.cell(0, row) != name) continue;
    try {
      if (toInteger(elements.cell(1, row)) == category) return row;
    } catch (const EConvertError&) {
      // A row whose category isn't a number holds no chip of any category.
    }
  }
  return -1;
}

}  // namespace chipdex
