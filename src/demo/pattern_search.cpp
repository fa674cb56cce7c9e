#include "demo/pattern_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define REELTENDER_X86 1
#endif

namespace {

// A candidate whose first and last bytes already match.
bool MiddleMatches(const char* at, std::string_view pattern) {
  return pattern.size() <= 2 || std::memcmp(at + 1, pattern.data() + 1, pattern.size() - 2) == 0;
}

#ifdef REELTENDER_X86
// Both scanners test sixty-four starts a step, from `at` while a step ends
// before `stop`: only where the first and the last byte of the pattern both
// match is a start a candidate, which on demo data is almost never, so most
// steps end after one test. They return the first step with candidates, its
// starts as bits of `mask`, or else the first start they did not test with
// `mask` left at zero.

size_t ScanSse2(const char* d, size_t at, size_t stop, std::string_view pattern, uint64_t& mask) {
  const __m128i firsts = _mm_set1_epi8(pattern.front());
  const __m128i lasts = _mm_set1_epi8(pattern.back());
  const size_t tail = pattern.size() - 1;
  auto row = [&](size_t i) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + tail));
    return _mm_and_si128(_mm_cmpeq_epi8(heads, firsts), _mm_cmpeq_epi8(ends, lasts));
  };
  for (; stop - at >= 64; at += 64) {
    const __m128i rows[4] = {row(at), row(at + 16), row(at + 32), row(at + 48)};
    const __m128i any = _mm_or_si128(_mm_or_si128(rows[0], rows[1]), _mm_or_si128(rows[2], rows[3]));
    if (_mm_movemask_epi8(any) == 0) continue;
    mask = 0;
    for (int r = 0; r < 4; ++r) mask |= uint64_t(uint16_t(_mm_movemask_epi8(rows[r]))) << (16 * r);
    return at;
  }
  return at;
}

__attribute__((target("avx2"))) size_t ScanAvx2(const char* d, size_t at, size_t stop, std::string_view pattern,
                                                uint64_t& mask) {
  const __m256i firsts = _mm256_set1_epi8(pattern.front());
  const __m256i lasts = _mm256_set1_epi8(pattern.back());
  const size_t tail = pattern.size() - 1;
  auto row = [&](size_t i) __attribute__((target("avx2"))) {
    const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i ends = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + tail));
    return _mm256_and_si256(_mm256_cmpeq_epi8(heads, firsts), _mm256_cmpeq_epi8(ends, lasts));
  };
  for (; stop - at >= 64; at += 64) {
    const __m256i low = row(at);
    const __m256i high = row(at + 32);
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high))) continue;
    mask = uint64_t(uint32_t(_mm256_movemask_epi8(low))) | uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
    return at;
  }
  return at;
}

#endif

// No wide steps: every start is left to the byte loop.
size_t ScanNone(const char*, size_t at, size_t, std::string_view, uint64_t&) { return at; }

template <size_t (*Scan)(const char*, size_t, size_t, std::string_view, uint64_t&)>
size_t FindWith(std::string_view data, std::string_view pattern, size_t from) {
  const size_t n = pattern.size();
  if (n == 0 || data.size() < n || from > data.size() - n) return std::string_view::npos;
  const char* d = data.data();
  const size_t stop = data.size() - n + 1;  // one past the last possible start
  size_t i = from;
  for (uint64_t mask = 0; (i = Scan(d, i, stop, pattern, mask), mask != 0); i += 64) {
    for (; mask != 0; mask &= mask - 1) {
      const size_t at = i + static_cast<size_t>(std::countr_zero(mask));
      if (MiddleMatches(d + at, pattern)) return at;
    }
  }
  for (; i < stop; ++i) {
    if (d[i] == pattern.front() && d[i + n - 1] == pattern.back() && MiddleMatches(d + i, pattern)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<PatternSearch> PatternSearches() {
  std::vector<PatternSearch> searches = {FindWith<ScanNone>};
#ifdef REELTENDER_X86
  searches.push_back(FindWith<ScanSse2>);
  // Only where the processor offers it and the system saves its registers.
  if (__builtin_cpu_supports("avx2")) searches.push_back(FindWith<ScanAvx2>);
#endif
  return searches;
}

size_t FindPattern(std::string_view data, std::string_view pattern, size_t from) {
  static const PatternSearch fastest = PatternSearches().back();
  return fastest(data, pattern, from);
}
