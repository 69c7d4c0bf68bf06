#include "core/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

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

void appendKey(std::string& key, std::string_view text) {
  const auto& weight = caseTables().weight;
  for (char c : text) key.push_back(static_cast<char>(weight[static_cast<unsigned char>(c)]));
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

std::string collationKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  appendKey(key, text);
  return key;
}

std::vector<std::size_t> collationOrder(const std::vector<std::string_view>& texts) {
  // Every text's key in one buffer, compared as plain bytes.
  std::size_t total = 0;
  for (std::string_view text : texts) total += text.size();
  std::string keys;
  keys.reserve(total);
  std::vector<std::size_t> ends;
  ends.reserve(texts.size());
  for (std::string_view text : texts) {
    appendKey(keys, text);
    ends.push_back(keys.size());
  }
  const auto keyOf = [&](std::size_t i) {
    const std::size_t start = i == 0 ? 0 : ends[i - 1];
    return std::string_view(keys.data() + start, ends[i] - start);
  };
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = keyOf(a).compare(keyOf(b));
    return c != 0 ? c < 0 : a < b;
  });
  return order;
}

std::string_view trimmed(std::string_view text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace chipdex
