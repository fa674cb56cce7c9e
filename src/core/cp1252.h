// The one place where the program's UTF-8 source texts become CP1252 bytes.
// Log lines and window texts are byte strings in the ANSI code page; a
// literal with the suffix _ansi is converted while compiling, so a German
// "ä" in the source is the single byte 0xE4 at run time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1252 {

// Characters of 0x80..0x9F that CP1252 maps to other code points.
inline constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Decodes UTF-8 and writes one byte per character into out (which must hold
// at least s.size() bytes); returns the number of bytes written.
constexpr std::size_t FromUtf8(std::string_view s, char* out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t cp = b;
    std::size_t len = 1;
    if (b >= 0xF0) { cp = b & 0x07u; len = 4; }
    else if (b >= 0xE0) { cp = b & 0x0Fu; len = 3; }
    else if (b >= 0xC0) { cp = b & 0x1Fu; len = 2; }
    for (std::size_t k = 1; k < len && i + k < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    }
    out[n++] = FromCodePoint(cp);
    i += len;
  }
  return n;
}

std::string FromUtf8(std::string_view s);

template <std::size_t N>
struct Literal {
  char bytes[N] = {};
  std::size_t size = 0;
  constexpr Literal(const char (&utf8)[N]) { size = FromUtf8({utf8, N - 1}, bytes); }
};

}  // namespace cp1252

template <cp1252::Literal L>
std::string operator""_ansi() {
  return {L.bytes, L.size};
}
