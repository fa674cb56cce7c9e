// The one place where the program's UTF-8 texts become CP1252 bytes: the
// debug log is written in them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cp1252 {

// Characters of 0x80..0x9F that CP1252 maps to other code points.
inline constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One byte per character, "?" for a character CP1252 lacks. A byte that
// starts no well-formed UTF-8 character stays as it is: texts read from
// demos and configs may be CP1252 already.
std::string FromUtf8(std::string_view utf8);

}  // namespace cp1252
