/*
 * Finds the CR, LF and zero bytes 64 at a time as bitmasks for LineSplitter, using AVX-512BW when
 * the processor reports it and SSE2 or a byte loop otherwise. A short tail is padded so that
 * nothing past the text is read.
 */
#include "store/text_lines.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace chipdex {

namespace {

// LineEndsIn over a whole block of 64 bytes, with the plain SSE2 comparisons
// every x86-64 processor has.
LineEnds blockEndsPlain(const char* at) {
  LineEnds found{0, 0, 0};
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  const auto bitsOf = [](__m128i equal, int i) {
    // movemask yields 16 bits for a 16-byte slice, and slice i lands in bits 16*i to 16*i+15.
    return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(equal))} << (16 * i);
  };
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    found.cr |= bitsOf(_mm_cmpeq_epi8(bytes, cr), i);
    found.lf |= bitsOf(_mm_cmpeq_epi8(bytes, lf), i);
    found.zero |= bitsOf(_mm_cmpeq_epi8(bytes, zero), i);
  }
#else
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (at[i] == '\r') found.cr |= bit;
    if (at[i] == '\n') found.lf |= bit;
    if (at[i] == '\0') found.zero |= bit;
  }
#endif
  return found;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define CHIPDEX_WIDE_LINE_ENDS 1
// The same with one 64-byte comparison a mask, where the processor has them.
__attribute__((target("avx512bw"))) LineEnds blockEndsWide(const char* at) {
  // Only the target attribute compiles this for AVX-512BW; blockEnds calls it only when the
  // processor supports it.
  const __m512i bytes = _mm512_loadu_si512(at);
  return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_setzero_si512())};
}
#endif

using BlockEnds = LineEnds (*)(const char*);

// The widest comparison the processor has, chosen once.
BlockEnds blockEnds() {
#ifdef CHIPDEX_WIDE_LINE_ENDS
  static const BlockEnds chosen = [] {
    // __builtin_cpu_init must run before __builtin_cpu_supports; the static makes the choice once.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") ? &blockEndsWide : &blockEndsPlain;
  }();
  return chosen;
#else
  return &blockEndsPlain;
#endif
}

}  // namespace

LineEnds LineEndsIn(const char* at, const char* end) {
  if (end - at >= 64) return blockEnds()(at);
  // Example: with 10 bytes left they are copied over spaces, so bits 10 to 63 stay clear in all
  // three masks.
  char block[64];
  std::memset(block, ' ', sizeof block);  // none of the line ends
  if (end > at) std::memcpy(block, at, static_cast<std::size_t>(end - at));
  return blockEndsPlain(block);
}

void SplitLines(std::string_view text, std::vector<std::string>& lines) {
  // Cleared first; the callback always returns true, so every line is kept.
  lines.clear();
  ForEachLine(text, [&lines](std::string_view line) {
    lines.emplace_back(line);
    return true;
  });
}

}  // namespace chipdex
