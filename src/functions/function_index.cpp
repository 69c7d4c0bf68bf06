#include "functions/function_index.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "functions/function_words.h"
#include "functions/hash_slots.h"
#include "functions/index_parts.h"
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

}  // namespace

// Gathers the chips of the tables and numbers the words of their texts while
// each table is in cache; then orders the chips by name and lists each word's
// chips. The texts are copied: a table may go once it is added.
class FunctionIndexBuilder {
 public:
  FunctionIndexBuilder() : words_(index_.words_, index_.wordStarts_) {}

  void addTable(int category, std::string_view text, int columns) {
    if (columns < 3) return;  // no functions column
    texts_.reserve(text.size());  // a table's names and texts are parts of its lines
    bool heading = true;
    ForEachLine(text, [&](std::string_view line) {
      if (!heading) addLine(category, line);
      heading = false;
      return true;
    });
  }

  void addProblem(std::string message) { index_.problems_.push_back(std::move(message)); }
  void addTitle(std::size_t category, std::string_view title) {
    if (index_.titles_.size() <= category) index_.titles_.resize(category + 1);
    index_.titles_[category] = title;
  }

  FunctionIndex finish() {
    index_.texts_ = texts_.join();
    placeByName();
    listChipsOfWords();
    return std::move(index_);
  }

 private:
  // A chip as its table gives it: where its name and its text begin in the
  // texts (the text ends where the next chip's name begins), where its words
  // begin in found_, its category.
  struct Chip {
    std::uint32_t name;
    std::uint32_t text;
    std::uint32_t firstFound;
    std::uint16_t category;
  };
  // A text met first in a chip that has words.
  struct KnownText {
    std::string_view text;  // in texts_
    std::uint32_t chip;
  };
  // A word of a chip's text, found while the chips are added: its number, and
  // the chip (in table order) shifted left by 8 over the place of the word's
  // first occurrence in the chip's text (255 for any later).
  struct Found {
    std::uint32_t word;
    std::uint32_t chipAndPlace;
  };
  // A word of the text at hand, folded, in folded_.
  struct FoldedWord {
    std::size_t start;
    std::size_t length;
  };

  // A chip of a table line: its name (field 0), and its text (field 2) when
  // that has words. Texts repeat (chips of one kind), so a text met before
  // takes the words found in it then.
  void addLine(int category, std::string_view line) {
    const std::size_t nameEnd = line.find('\\');
    if (nameEnd == 0 || nameEnd == std::string_view::npos) return;
    const std::size_t firmEnd = line.find('\\', nameEnd + 1);
    if (firmEnd == std::string_view::npos) return;
    const std::string_view name = line.substr(0, nameEnd);
    const std::string_view text = line.substr(firmEnd + 1, line.find('\\', firmEnd + 1) - (firmEnd + 1));
    const std::uint32_t known =
        knownSlots_.find(HashBytes(text), [&](std::uint32_t k) { return knownTexts_[k].text == text; });
    if (known != HashSlots::kNone) {
      const std::uint32_t same = knownTexts_[known].chip;
      addChip(category, name, text, [&](std::uint32_t chip) { copyWords(same, chip); });
      return;
    }
    foldWords(text);
    if (textWords_.empty()) return;
    const std::string_view copy = addChip(category, name, text, [&](std::uint32_t chip) { numberWords(chip); });
    knownTexts_.push_back({copy, static_cast<std::uint32_t>(chips_.size() - 1)});
    knownSlots_.add(static_cast<std::uint32_t>(knownTexts_.size() - 1),
                    [this](std::uint32_t k) { return HashBytes(knownTexts_[k].text); });
  }

  // The text's words (FunctionWords rules) into textWords_, folded into folded_.
  void foldWords(std::string_view text) {
    textWords_.clear();
    if (folded_.size() < text.size()) folded_.resize(text.size());
    const std::array<char, 256>& fold = WordFoldTable();
    std::size_t length = 0;
    std::size_t start = 0;
    for (const char c : text) {
      const char folded = fold[static_cast<unsigned char>(c)];
      if (folded != 0) {
        folded_[length++] = folded;
      } else if (length > start) {
        textWords_.push_back({start, length - start});
        start = length;
      }
    }
    if (length > start) textWords_.push_back({start, length - start});
  }

  // A chip with its text's words: addWords(chip) lists them in found_.
  // Returns the copy of its text.
  template <typename AddWords>
  std::string_view addChip(int category, std::string_view name, std::string_view text, AddWords addWords) {
    if (chips_.size() >= FunctionIndex::kMaxChips ||
        texts_.size() + name.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
      RefuseTable();
    const auto chip = static_cast<std::uint32_t>(chips_.size());
    const auto at = static_cast<std::uint32_t>(texts_.size());
    texts_.add(name);
    const std::string_view copy = texts_.add(text);
    chips_.push_back({at, at + static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(found_.size()),
                      static_cast<std::uint16_t>(category)});
    addWords(chip);
    return copy;
  }

  // The words of textWords_, each at its first place only.
  void numberWords(std::uint32_t chip) {
    for (std::size_t place = 0; place < textWords_.size(); ++place) {
      const FoldedWord& at = textWords_[place];
      const std::string_view word(folded_.data() + at.start, at.length);
      const std::uint32_t w = words_.number(word);
      if (w == lastChip_.size()) lastChip_.push_back(0);
      if (lastChip_[w] != chip + 1) {
        lastChip_[w] = chip + 1;
        found_.push_back({w, chip << 8 | static_cast<std::uint32_t>(std::min<std::size_t>(place, kLastPlace))});
      }
    }
  }

  // The words found in the same text of an earlier chip.
  void copyWords(std::uint32_t same, std::uint32_t chip) {
    for (std::size_t i = chips_[same].firstFound; i < chips_[same + 1].firstFound; ++i) {
      const Found found = found_[i];  // a copy: the push may move found_
      found_.push_back({found.word, chip << 8 | (found.chipAndPlace & kLastPlace)});
    }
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
      const std::size_t c = order[number];
      starts[3 * number] = chips_[c].name;
      starts[3 * number + 1] = chips_[c].text;
      starts[3 * number + 2] = c + 1 < chips_.size() ? chips_[c + 1].name : static_cast<std::uint32_t>(texts.size());
      index_.categories_[number] = chips_[c].category;
      number_[c] = number;
    }
  }

  // Each word's chips, then the words sorted.
  void listChipsOfWords() {
    std::vector<std::uint32_t>& starts = index_.postingStarts_;
    starts.assign(words_.count() + 1, 0);
    for (const Found& found : found_) ++starts[found.word + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    index_.postings_.resize(found_.size());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (const Found& found : found_)
      index_.postings_[next[found.word]++] = number_[found.chipAndPlace >> 8] << 8 | (found.chipAndPlace & kLastPlace);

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
  TextPieces texts_;                     // the names and texts, joined in finish()
  std::vector<Found> found_;             // in the order of the chips
  std::vector<KnownText> knownTexts_;    // each distinct text that has words
  HashSlots knownSlots_;                 // finds them
  std::vector<std::uint32_t> lastChip_;  // per word: 1 + the last chip that held it
  std::vector<std::uint32_t> number_;    // per chip: its number in name order
  std::vector<char> folded_;             // the words of the text at hand, folded
  std::vector<FoldedWord> textWords_;
};

FunctionIndex FunctionIndex::Build(const CatalogueFiles& files) {
  const std::vector<std::string> heading = files.lines("tabhead.txt");
  FunctionIndexBuilder builder;
  TableBuffer table;
  const std::size_t categories = std::min<std::size_t>(heading.size(), std::numeric_limits<std::uint16_t>::max() + 1);
  for (std::size_t k = 0; k < categories; ++k) {
    const std::string_view base = field(heading[k], 0);
    if (base.empty()) continue;
    builder.addTitle(k, field(heading[k], 3));
    try {
      const int columns = toInteger(field(heading[k], 4));
      builder.addTable(static_cast<int>(k), table.load(files.container, files.path(std::string(base) + ".txt")), columns);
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
