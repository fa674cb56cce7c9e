// Helpers for the program's texts (UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Blanks, tabs and line ends, as the C library's isspace sees them.
std::string Trim(std::string_view s);

// Small letters for capitals, as FoldCase makes them: every byte that is no
// capital of UTF-8 stays, so the text keeps its length and stays well formed.
std::string ToLower(std::string_view s);
void LowerInPlace(std::string& s);

bool EndsWith(std::string_view s, std::string_view suffix);

// Leading decimal digits with an optional sign; empty when the text does not
// start with a number. Overflow wraps like the platform's 32-bit conversion.
std::optional<int> LeadingInt(std::string_view s);

// As the platform's StrToInt: a text that does not start with digits gives 0.
inline int StrToInt(std::string_view s) { return LeadingInt(s).value_or(0); }

}  // namespace text
