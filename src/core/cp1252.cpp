/*
 * Converts UTF-8 to CP1252 one character at a time. CharacterAt checks and decodes each non-ASCII
 * sequence, rejecting overlong forms, surrogates and values past U+10FFFF. FromCodePoint then
 * picks the byte.
 */
#include "core/cp1252.h"

#include <cstddef>

namespace cp1252 {

namespace {

char FromCodePoint(char32_t cp) {
  // Example: U+20AC sits at index 0 of kHighControls and becomes 0x80. The table's zero entries
  // never match, because cp 0 has already returned here.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// The length of the well-formed character at `s[i]` and its code point; 0
// when none starts there.
std::size_t CharacterAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  char32_t min = 0;
  // Lead bytes 0xC0, 0xC1 and 0xF5..0xFF set no length, so they give 0 and FromUtf8 copies them as
  // raw bytes.
  if (b >= 0xC2 && b <= 0xDF) { length = 2; cp = b & 0x1Fu; min = 0x80; }
  else if (b >= 0xE0 && b <= 0xEF) { length = 3; cp = b & 0x0Fu; min = 0x800; }
  else if (b >= 0xF0 && b <= 0xF4) { length = 4; cp = b & 0x07u; min = 0x10000; }
  if (length == 0 || i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = static_cast<unsigned char>(utf8[i]) < 0x80 ? 0 : CharacterAt(utf8, i, cp);
    if (length == 0) {
      out += utf8[i++];
      continue;
    }
    out += FromCodePoint(cp);
    i += length;
  }
  return out;
}

}  // namespace cp1252
