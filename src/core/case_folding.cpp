/*
 * Lower-cases UTF-8 text in place, one code point at a time, for case-insensitive search. ASCII
 * capitals move up by 32. Two- and three-byte sequences are decoded, mapped through Lower and
 * re-encoded over the same bytes. Four-byte, truncated and malformed sequences are stepped over
 * unchanged. Lower covers its mappings with fixed offsets and InPairs blocks where capital and
 * small letters alternate.
 */
#include "core/case_folding.h"

namespace {

// A pair block: capital and small letter side by side, the capital on
// even code points (or on odd ones).
bool InPairs(char32_t cp, char32_t first, char32_t last, bool capitalEven) {
  // Example: in 0x100..0x137 with capitalEven, 0x100 passes the parity test and maps to 0x101,
  // while 0x101 fails it and is kept.
  return cp >= first && cp <= last && ((cp % 2 == 0) == capitalEven);
}

char32_t Lower(char32_t cp) {
  // Latin-1 capitals 0xC0..0xDE move 32 up; 0xD7, the multiplication sign, has no small form.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  if (cp == 0x178) return 0xFF;
  // U+0130 (capital I with dot) has no simple small form.
  if (cp != 0x130 && (InPairs(cp, 0x100, 0x137, true) || InPairs(cp, 0x139, 0x148, false) ||
                      InPairs(cp, 0x14A, 0x177, true) || InPairs(cp, 0x179, 0x17E, false) ||
                      InPairs(cp, 0x1CD, 0x1DC, false) || InPairs(cp, 0x1DE, 0x1EF, true) ||
                      InPairs(cp, 0x1F8, 0x21F, true) || InPairs(cp, 0x222, 0x233, true))) {
    return cp + 1;
  }
  if (cp == 0x386) return 0x3AC;
  // Example: 0x388 + 37 = 0x3AD, so Greek capitals 0x388..0x38A become 0x3AD..0x3AF.
  if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
  if (cp == 0x38C) return 0x3CC;
  if (cp == 0x38E || cp == 0x38F) return cp + 63;
  if ((cp >= 0x391 && cp <= 0x3A1) || (cp >= 0x3A3 && cp <= 0x3AB)) return cp + 0x20;
  // This is already a small letter; folding it to σ lets both forms of sigma match.
  if (cp == 0x3C2) return 0x3C3;  // final sigma
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  if (InPairs(cp, 0x460, 0x481, true) || InPairs(cp, 0x48A, 0x4BF, true) || InPairs(cp, 0x4C1, 0x4CE, false) ||
      InPairs(cp, 0x4D0, 0x52F, true) || InPairs(cp, 0x1E00, 0x1E95, true) || InPairs(cp, 0x1EA0, 0x1EFF, true)) {
    return cp + 1;
  }
  if (cp >= 0x531 && cp <= 0x556) return cp + 0x30;
  if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 0x20;
  return cp;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  std::string out(utf8);
  for (size_t i = 0; i < out.size();) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b < 0x80) {
      if (b >= 'A' && b <= 'Z') out[i] = static_cast<char>(b + 32);
      ++i;
      continue;
    }
    // The lead byte gives the length: 0xC3 gives 2 and 0xE1 gives 3. A continuation byte
    // (0x80..0xBF) gives 1 and is skipped below.
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (length == 1 || length == 4 || i + length > out.size()) {
      ++i;
      continue;
    }
    char32_t cp = length == 2 ? (b & 0x1F) : (b & 0x0F);
    bool wellFormed = true;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(out[i + k]);
      wellFormed = wellFormed && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // If a continuation byte is bad, the sequence is kept and only its lead byte is passed, so the
    // next byte is examined afresh.
    const char32_t lower = wellFormed ? Lower(cp) : cp;
    if (lower != cp && length == 2) {
      // Example: "É" is C3 89, code point 0xC9, which folds to 0xE9 and is written back as C3 A9.
      out[i] = static_cast<char>(0xC0 | (lower >> 6));
      out[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
    } else if (lower != cp) {
      out[i] = static_cast<char>(0xE0 | (lower >> 12));
      out[i + 1] = static_cast<char>(0x80 | ((lower >> 6) & 0x3F));
      out[i + 2] = static_cast<char>(0x80 | (lower & 0x3F));
    }
    i += wellFormed ? length : 1;
  }
  return out;
}
