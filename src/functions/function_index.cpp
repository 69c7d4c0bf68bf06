#include "functions/function_index.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "functions/function_words.h"
#include "store/text_lines.h"

#include <algorithm>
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

  std::uint32_t number(std::string_view folded, std::uint32_t hash) {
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

  static std::uint32_t hashStep(std::uint32_t hash, char c) { return (hash ^ static_cast<unsigned char>(c)) * 16777619u; }
  static constexpr std::uint32_t kHashStart = 2166136261u;

 private:
  std::string_view word(std::uint32_t w) const {
    return std::string_view(words_).substr(starts_[w], starts_[w + 1] - starts_[w]);
  }
  void grow() {
    std::vector<std::uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (const std::uint32_t entry : old) {
      if (entry == 0) continue;
      std::uint32_t hash = kHashStart;
      for (const char c : word(entry - 1)) hash = hashStep(hash, c);
      std::size_t slot = hash & (slots_.size() - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = entry;
    }
  }

  std::string& words_;
  std::vector<std::uint32_t>& starts_;
  std::vector<std::uint32_t> slots_;  // word number + 1, 0 for a free slot
};

}  // namespace

// Gathers the chips of the tables, then orders them by name and indexes their words.
class FunctionIndexBuilder {
 public:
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
      if (name.empty() || !hasWord(functions)) return true;
      if (chips_.size() >= FunctionIndex::kMaxChips ||
          pool_.size() + name.size() + functions.size() > std::numeric_limits<std::uint32_t>::max())
        refuse();
      const auto at = static_cast<std::uint32_t>(pool_.size());
      pool_.append(name).append(functions);
      chips_.push_back({at, static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(functions.size()),
                        static_cast<std::uint16_t>(category)});
      return true;
    });
  }

  void addProblem(std::string message) { problems_.push_back(std::move(message)); }
  void addTitle(std::size_t category, std::string_view title) {
    if (titles_.size() <= category) titles_.resize(category + 1);
    titles_[category] = title;
  }

  FunctionIndex finish() {
    FunctionIndex index;
    index.problems_ = std::move(problems_);
    index.titles_ = std::move(titles_);
    placeByName(index);
    indexWords(index);
    return index;
  }

 private:
  struct Chip {
    std::uint32_t at;  // its name, then its text, in pool_
    std::uint32_t nameLength;
    std::uint32_t textLength;
    std::uint16_t category;
  };

  // The chips in name order (equal names in the order of their categories).
  void placeByName(FunctionIndex& index) {
    std::vector<std::string_view> names;
    names.reserve(chips_.size());
    for (const Chip& chip : chips_) names.push_back(std::string_view(pool_).substr(chip.at, chip.nameLength));
    const std::vector<std::size_t> order = collationOrder(names);
    index.texts_.reserve(pool_.size());
    index.starts_.reserve(2 * chips_.size() + 1);
    index.categories_.reserve(chips_.size());
    for (const std::size_t i : order) {
      const Chip& chip = chips_[i];
      index.starts_.push_back(static_cast<std::uint32_t>(index.texts_.size()));
      index.starts_.push_back(static_cast<std::uint32_t>(index.texts_.size() + chip.nameLength));
      index.texts_.append(pool_, chip.at, chip.nameLength + chip.textLength);
      index.categories_.push_back(chip.category);
    }
    index.starts_.push_back(static_cast<std::uint32_t>(index.texts_.size()));
    pool_ = std::string();
    chips_ = std::vector<Chip>();
  }

  // Numbers the distinct words, lists each word's chips in chip order and
  // sorts the words.
  void indexWords(FunctionIndex& index) {
    WordTable words(index.words_, index.wordStarts_);
    std::vector<std::uint32_t> lastChip;  // per word: 1 + the last chip that held it
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;  // word, posting
    std::string folded;
    for (std::uint32_t chip = 0; chip < index.ChipCount(); ++chip) {
      const std::string_view text = index.Text(chip);
      std::uint32_t place = 0;
      ForEachWord(text, [&](std::size_t start, std::size_t length) {
        folded.resize(length);
        std::uint32_t hash = WordTable::kHashStart;
        for (std::size_t i = 0; i < length; ++i) {
          folded[i] = FoldWordChar(text[start + i]);
          hash = WordTable::hashStep(hash, folded[i]);
        }
        const std::uint32_t w = words.number(folded, hash);
        if (w >= lastChip.size()) lastChip.resize(w + 1, 0);
        if (lastChip[w] != chip + 1) {
          lastChip[w] = chip + 1;
          found.emplace_back(w, chip << 8 | std::min(place, kLastPlace));
        }
        ++place;
      });
    }

    index.postingStarts_.assign(words.count() + 1, 0);
    for (const auto& entry : found) ++index.postingStarts_[entry.first + 1];
    std::partial_sum(index.postingStarts_.begin(), index.postingStarts_.end(), index.postingStarts_.begin());
    index.postings_.resize(found.size());
    std::vector<std::uint32_t> next(index.postingStarts_.begin(), index.postingStarts_.end() - 1);
    for (const auto& [w, posting] : found) index.postings_[next[w]++] = posting;

    index.sortedWords_.resize(words.count());
    std::iota(index.sortedWords_.begin(), index.sortedWords_.end(), 0u);
    const auto word = [&index](std::uint32_t w) {
      return std::string_view(index.words_).substr(index.wordStarts_[w], index.wordStarts_[w + 1] - index.wordStarts_[w]);
    };
    std::sort(index.sortedWords_.begin(), index.sortedWords_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return word(a) < word(b); });
  }

  std::string pool_;
  std::vector<Chip> chips_;
  std::vector<std::string> problems_;
  std::vector<std::string> titles_;
};

FunctionIndex FunctionIndex::Build(const CatalogueFiles& files) {
  const std::vector<std::string> heading = files.lines("tabhead.txt");
  FunctionIndexBuilder builder;
  const std::size_t categories = std::min<std::size_t>(heading.size(), std::numeric_limits<std::uint16_t>::max() + 1);
  for (std::size_t k = 0; k < categories; ++k) {
    const std::string_view base = field(heading[k], 0);
    if (base.empty()) continue;
    builder.addTitle(k, field(heading[k], 3));
    try {
      const int columns = toInteger(field(heading[k], 4));
      const QByteArray text = files.container.LoadBytes(files.path(std::string(base) + ".txt"));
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
  return std::string_view(texts_).substr(starts_[2 * chip], starts_[2 * chip + 1] - starts_[2 * chip]);
}

std::string_view FunctionIndex::Text(std::uint32_t chip) const {
  return std::string_view(texts_).substr(starts_[2 * chip + 1], starts_[2 * chip + 2] - starts_[2 * chip + 1]);
}

std::string_view FunctionIndex::Title(int category) const {
  return category >= 0 && static_cast<std::size_t>(category) < titles_.size() ? titles_[category] : std::string_view();
}

std::size_t FunctionIndex::IndexBytes() const {
  const auto bytes = [](const auto& items) { return items.capacity() * sizeof(items[0]); };
  return bytes(starts_) + bytes(categories_) + words_.capacity() + bytes(wordStarts_) + bytes(sortedWords_) +
         bytes(postingStarts_) + bytes(postings_);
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
