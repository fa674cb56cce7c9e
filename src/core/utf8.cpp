/*
 * Checks and builds UTF-8. IsValid decodes the sequence that each lead byte starts and rejects
 * malformed ones. FromCp1252 and FromUtf16Le turn each code point they decode into bytes through
 * the shared Append encoder.
 */
#include "core/utf8.h"

#include "core/cp1252.h"

namespace utf8 {

namespace {

// Encodes one code point in one to four bytes, chosen by its range; for example, U+00E9 gives 0xC3
// 0xA9.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool IsValid(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2, cp = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, cp = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, cp = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // The lowest value allowed for each length rejects overlong forms: 0xE0 0x80 0x80 decodes to
    // 0, which is below 0x800. Surrogates and values past U+10FFFF fail here too.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string FromCp1252(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    char32_t cp = b;
    // Only bytes 0x80 to 0x9F differ from Latin-1, so only they are looked up; every other byte is
    // its own code point.
    if (b >= 0x80 && b < 0xA0) {
      cp = cp1252::kHighControls[b - 0x80];
      if (cp == 0) cp = 0xFFFD;
    }
    Append(out, cp);
  }
  return out;
}

std::string FromUtf16Le(std::string_view bytes) {
  std::string out;
  const auto unit = [&](size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  // An odd last byte never forms a whole unit, so it is left out.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    // A high surrogate joins the next unit only when that unit is a low one. For example, 0xD83D
    // then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (high && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    Append(out, cp);
  }
  return out;
}

}  // namespace utf8
