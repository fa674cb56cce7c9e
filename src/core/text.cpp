/*
 * Implements the text helpers: Trim drops the six ASCII blank characters at both ends, both
 * lowering functions go through FoldCase, and LeadingInt reads an optional sign followed by
 * digits.
 */
#include "core/text.h"

#include <cstdint>

#include "core/case_folding.h"

namespace text {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string Trim(std::string_view s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsSpace(s[begin])) ++begin;
  while (end > begin && IsSpace(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}

void LowerInPlace(std::string& s) { s = FoldCase(s); }

std::string ToLower(std::string_view s) { return FoldCase(s); }

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::optional<int> LeadingInt(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i == s.size() || s[i] < '0' || s[i] > '9') return std::nullopt;
  // The digits build up in an unsigned 32-bit value, and the sign is applied to it as well. So
  // "-5" becomes 0u - 5, which converts back to -5, and "4294967301" wraps to 5.
  uint32_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(s[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

}  // namespace text
