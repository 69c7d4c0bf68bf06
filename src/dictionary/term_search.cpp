#include "dictionary/term_search.h"

#include "core/text_encoding.h"

namespace chipdex {

namespace {

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

int FindTerm(const StringGrid& terms, std::string_view text) {
  const std::string typed = lowerCase(text);
  const int rows = terms.rowCount();
  std::vector<std::string> lower;
  lower.reserve(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) lower.push_back(lowerCase(terms.textAt(0, r)));

  std::size_t m = 0;
  int best = -1;
  for (int r = 0; r < rows; ++r) {
    const std::size_t shared = commonPrefix(lower[r], typed);
    if (shared > m) {
      m = shared;
      best = r;
    }
  }
  if (m == typed.size()) return best >= 0 ? best : 0;

  // The candidates share the first m characters; the nearest next character at
  // or after the typed one wins, the first such term on a tie.
  const auto next = static_cast<unsigned char>(typed[m]);
  int chosen = -1;
  int smallest = 256;
  for (int r = 0; r < rows; ++r) {
    const std::string& term = lower[r];
    if (term.size() <= m || (m > 0 && term.compare(0, m, lower[best], 0, m) != 0)) continue;
    const int d = static_cast<unsigned char>(term[m]) - next;
    if (d >= 0 && d < smallest) {
      smallest = d;
      chosen = r;
    }
  }
  if (chosen >= 0) return chosen;
  return m > 0 ? best : rows - 1;
}

}  // namespace chipdex
