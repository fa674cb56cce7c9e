// Texts from demo files in either encoding: newer Half-Life 1 clients write
// player names in UTF-8, older ones in the ANSI code page (CP1252 here).
#pragma once

#include <string>
#include <string_view>

namespace utf8 {

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValid(std::string_view bytes);

// The bytes hold UTF-8 that is not plain ASCII: they are shown as UTF-8.
inline bool IsUnicodeText(std::string_view bytes) {
  if (!IsValid(bytes)) return false;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// CP1252 bytes as UTF-8 (the five unused bytes of CP1252 become U+FFFD).
std::string FromCp1252(std::string_view bytes);

// A text from a demo as UTF-8: as it is when it is valid UTF-8, else read as CP1252.
inline std::string FromDemo(std::string_view bytes) {
  return IsValid(bytes) ? std::string(bytes) : FromCp1252(bytes);
}

// UTF-16 in little-endian byte order (without its byte order mark) as UTF-8;
// a lone surrogate becomes U+FFFD.
std::string FromUtf16Le(std::string_view bytes);

}  // namespace utf8
