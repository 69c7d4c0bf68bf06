#include "core/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace chipdex {
namespace {

// Unicode of the code page 1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char16_t toUnicode(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return static_cast<char16_t>(0x0410 + (b - 0xC0));
  return kHighHalf[b - 0x80];
}

char fromUnicode(char16_t u) {
  if (u < 0x80) return static_cast<char>(u);
  if (u >= 0x0410 && u <= 0x044F) return static_cast<char>(0xC0 + (u - 0x0410));
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

// Upper and lower case pairs beyond A-Z and the Russian alphabet proper.
constexpr std::array<std::pair<unsigned char, unsigned char>, 15> kExtraCasePairs = {{
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
    {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
    {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
}};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  std::array<std::uint16_t, 256> weight{};
};

CaseTables makeCaseTables() {
  CaseTables t;
  for (int i = 0; i < 256; ++i) t.upper[i] = t.lower[i] = static_cast<unsigned char>(i);
  for (int i = 'a'; i <= 'z'; ++i) {
    t.upper[i] = static_cast<unsigned char>(i - 32);
    t.lower[i - 32] = static_cast<unsigned char>(i);
  }
  for (int i = 0xE0; i <= 0xFF; ++i) {
    t.upper[i] = static_cast<unsigned char>(i - 32);
    t.lower[i - 32] = static_cast<unsigned char>(i);
  }
  for (auto [up, low] : kExtraCasePairs) {
    t.upper[low] = up;
    t.lower[up] = low;
  }

  // Collation weights of the upper-cased characters, in groups. Lower-case
  // letters share their capital's, so every weight fits in one byte (1 to
  // 255): collation keys rely on it.
  std::uint16_t next = 1;
  auto assign = [&](unsigned char c) { t.weight[c] = next++; };
  for (int c = 0; c <= 0x20; ++c) assign(static_cast<unsigned char>(c));
  auto isLetterOrDigit = [](int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
  };
  for (int c = 0x21; c < 0x80; ++c)
    if (!isLetterOrDigit(c)) assign(static_cast<unsigned char>(c));
  for (int c = 0x80; c < 0xC0; ++c) {  // symbols of the upper half that are not letters
    const char16_t u = toUnicode(static_cast<unsigned char>(c));
    if (u < 0x0400 || u > 0x04FF) assign(static_cast<unsigned char>(c));
  }
  for (int c = '0'; c <= '9'; ++c) assign(static_cast<unsigned char>(c));
  for (int c = 'A'; c <= 'Z'; ++c) assign(static_cast<unsigned char>(c));
  for (int c = 0xC0; c <= 0xDF; ++c) {
    assign(static_cast<unsigned char>(c));
    if (c == 0xC5) assign(0xA8);  // Ё after Е
  }
  for (int c = 0x80; c < 0xC0; ++c) {  // the other Cyrillic letters after Я
    const char16_t u = toUnicode(static_cast<unsigned char>(c));
    if (u >= 0x0400 && u <= 0x04FF && t.upper[c] == c && c != 0xA8) assign(static_cast<unsigned char>(c));
  }
  for (int c = 0; c < 256; ++c) t.weight[c] = t.weight[t.upper[c]];
  return t;
}

const CaseTables& caseTables() {
  static const CaseTables tables = makeCaseTables();
  return tables;
}

// One text in collationOrder's sort: sixteen bytes of its key and its position.
struct SortSlot {
  std::uint64_t high;  // the first eight of the sixteen key bytes
  std::uint64_t low;   // the next eight
  std::size_t index;
};

// The key bytes offset .. offset + 7 of the text, big-endian, zeros past its end.
std::uint64_t keyWord(const std::array<std::uint16_t, 256>& weight, std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  const std::size_t count = std::min<std::size_t>(8, text.size() - offset);
  std::array<unsigned char, 8> bytes{};
  if (count == 8)
    std::memcpy(bytes.data(), text.data() + offset, 8);
  else
    std::copy_n(text.data() + offset, count, bytes.begin());
  // The eight weights are looked up side by side, not one after another.
  const auto at = [&](std::size_t i) { return std::uint64_t{weight[bytes[i]]} << (56 - 8 * i); };
  const std::uint64_t word = (at(0) | at(1)) | (at(2) | at(3)) | ((at(4) | at(5)) | (at(6) | at(7)));
  return count == 8 ? word : word & ~(~std::uint64_t{0} >> (8 * count));
}

// The byte of the slot's sixteen key bytes at the place, 0 the least significant.
unsigned keyByte(const SortSlot& slot, int place) {
  const std::uint64_t word = place < 8 ? slot.low >> (8 * place) : slot.high >> (8 * (place - 8));
  return static_cast<unsigned>(word & 0xFF);
}

// Counts the slots' bytes at the place and moves the slots from `from` to
// `to` in the order of those bytes, keeping the order of equal bytes.
// Returns where each byte's slots begin in `to`.
std::array<std::size_t, 257> sortByByte(const SortSlot* from, SortSlot* to, std::size_t n, int place) {
  std::array<std::size_t, 257> starts{};
  for (std::size_t i = 0; i < n; ++i) ++starts[keyByte(from[i], place) + 1];
  for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  std::array<std::size_t, 257> next = starts;
  for (std::size_t i = 0; i < n; ++i) to[next[keyByte(from[i], place)]++] = from[i];
  return starts;
}

// Sorts the slots by their sixteen key bytes, equal keys by position. Slots of
// equal keys come in ascending position here, so a stable sort by key is
// enough: a radix sort one byte at a time, over only the places in which the
// slots differ. Many slots are first split by their most significant
// differing byte, so that the rest of the sort runs on parts small enough to
// stay in the processor's cache; the parts are then sorted from the least
// significant byte. Few slots take a plain sort, where counting bytes would
// cost more than comparing.
void sortSlots(SortSlot* slots, SortSlot* scratch, std::size_t n) {
  constexpr std::size_t kFewSlots = 64;
  constexpr std::size_t kCachedSlots = 4096;
  if (n < kFewSlots) {
    std::sort(slots, slots + n, [](const SortSlot& a, const SortSlot& b) {
      if (a.high != b.high) return a.high < b.high;
      return a.low != b.low ? a.low < b.low : a.index < b.index;
    });
    return;
  }
  std::uint64_t highSame = ~std::uint64_t{0};
  std::uint64_t lowSame = ~std::uint64_t{0};
  for (std::size_t i = 1; i < n; ++i) {
    highSame &= ~(slots[i].high ^ slots[0].high);
    lowSame &= ~(slots[i].low ^ slots[0].low);
  }
  const SortSlot same{highSame, lowSame, 0};
  std::array<int, 16> places{};
  std::size_t placeCount = 0;
  for (int place = 0; place < 16; ++place)
    if (keyByte(same, place) != 0xFF) places[placeCount++] = place;

  if (n > kCachedSlots && placeCount > 1) {
    const std::array<std::size_t, 257> starts = sortByByte(slots, scratch, n, places[placeCount - 1]);
    std::copy(scratch, scratch + n, slots);
    for (std::size_t b = 0; b + 1 < starts.size(); ++b)
      sortSlots(slots + starts[b], scratch + starts[b], starts[b + 1] - starts[b]);
    return;
  }
  SortSlot* from = slots;
  SortSlot* to = scratch;
  for (std::size_t k = 0; k < placeCount; ++k) {
    sortByByte(from, to, n, places[k]);
    std::swap(from, to);
  }
  if (from != slots) std::copy(from, from + n, slots);
}

}  // namespace

QString fromCp1251(std::string_view text) {
  QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = result.data();
  for (char c : text) *out++ = QChar(toUnicode(static_cast<unsigned char>(c)));
  return result;
}

std::string toCp1251(QStringView text) {
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) result.push_back(fromUnicode(c.unicode()));
  return result;
}

std::string utf8ToCp1251(std::string_view utf8) {
  return toCp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string cp1251ToUtf8(std::string_view text) { return fromCp1251(text).toStdString(); }

char upperChar(char c) { return static_cast<char>(caseTables().upper[static_cast<unsigned char>(c)]); }
char lowerChar(char c) { return static_cast<char>(caseTables().lower[static_cast<unsigned char>(c)]); }

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperChar(c);
  return result;
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lowerChar(c);
  return result;
}

std::string lowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return result;
}

int compareText(std::string_view a, std::string_view b) {
  const auto& weight = caseTables().weight;
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int wa = weight[static_cast<unsigned char>(a[i])];
    const int wb = weight[static_cast<unsigned char>(b[i])];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::vector<std::size_t> collationOrder(const std::vector<std::string_view>& texts) {
  // A most-significant-first sort over the collation keys, sixteen key bytes
  // at a time: every text's next sixteen bytes are packed into two integers
  // (big-endian, so integer order is key order) and sorted with the text's
  // position as the tie-break; runs of equal bytes whose keys go on are sorted
  // again by their next sixteen. Weights are never 0, so a key that ends
  // early is padded with zeros and sorts before every longer key it begins,
  // and equal bytes that end early are equal texts.
  const auto& weight = caseTables().weight;
  const std::size_t n = texts.size();
  // Left uninitialised: every slot's key is written before it is read.
  const auto slots = std::make_unique_for_overwrite<SortSlot[]>(n);
  const auto scratch = std::make_unique_for_overwrite<SortSlot[]>(n);
  for (std::size_t i = 0; i < n; ++i) slots[i].index = i;

  struct Run {
    std::size_t first, last, offset;
  };
  std::vector<Run> pending;
  if (n > 0) pending.push_back({0, n, 0});
  while (!pending.empty()) {
    const Run run = pending.back();
    pending.pop_back();
    for (std::size_t i = run.first; i < run.last; ++i) {
      const std::string_view text = texts[slots[i].index];
      slots[i].high = keyWord(weight, text, run.offset);
      slots[i].low = keyWord(weight, text, run.offset + 8);
    }
    sortSlots(slots.get() + run.first, scratch.get() + run.first, run.last - run.first);
    for (std::size_t first = run.first; first < run.last;) {
      std::size_t last = first + 1;
      while (last < run.last && slots[last].high == slots[first].high && slots[last].low == slots[first].low) ++last;
      if (last - first > 1 && (slots[first].low & 0xFF) != 0) pending.push_back({first, last, run.offset + 16});
      first = last;
    }
  }

  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = slots[i].index;
  return order;
}

std::string_view trimmed(std::string_view text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace chipdex
