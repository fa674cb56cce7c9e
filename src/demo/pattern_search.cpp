#include "demo/pattern_search.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define REELTENDER_SSE2 1
#endif

namespace {

// A candidate whose first and last bytes already match.
bool MiddleMatches(const char* at, std::string_view pattern) {
  return pattern.size() <= 2 || std::memcmp(at + 1, pattern.data() + 1, pattern.size() - 2) == 0;
}

}  // namespace

size_t FindPattern(std::string_view data, std::string_view pattern, size_t from) {
  const size_t n = pattern.size();
  if (n == 0 || data.size() < n || from > data.size() - n) return std::string_view::npos;
  const char* d = data.data();
  const size_t lastStart = data.size() - n;
  const char first = pattern.front();
  const char last = pattern.back();
  size_t i = from;
#ifdef REELTENDER_SSE2
  // Sixty-four starts at a time, in four rows of sixteen: only where the
  // first and the last byte both match is the rest compared, which on demo
  // data is almost never, so most steps end after one test of all four rows.
  const __m128i firsts = _mm_set1_epi8(first);
  const __m128i lasts = _mm_set1_epi8(last);
  auto candidates = [&](size_t at) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at + n - 1));
    return _mm_and_si128(_mm_cmpeq_epi8(heads, firsts), _mm_cmpeq_epi8(tails, lasts));
  };
  for (; i <= lastStart && lastStart - i >= 63; i += 64) {
    const __m128i rows[4] = {candidates(i), candidates(i + 16), candidates(i + 32), candidates(i + 48)};
    const __m128i any = _mm_or_si128(_mm_or_si128(rows[0], rows[1]), _mm_or_si128(rows[2], rows[3]));
    if (_mm_movemask_epi8(any) == 0) continue;
    for (size_t row = 0; row < 4; ++row) {
      for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(rows[row])); mask != 0; mask &= mask - 1) {
        const size_t at = i + 16 * row + static_cast<size_t>(std::countr_zero(mask));
        if (MiddleMatches(d + at, pattern)) return at;
      }
    }
  }
#endif
  for (; i <= lastStart; ++i) {
    if (d[i] == first && d[i + n - 1] == last && MiddleMatches(d + i, pattern)) return i;
  }
  return std::string_view::npos;
}
