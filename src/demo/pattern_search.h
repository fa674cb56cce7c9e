// Finding a byte pattern in a large block without stopping at every byte
// that merely begins it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The first position at or after `from` where `pattern` stands whole in
// `data`, or npos. An empty pattern is found nowhere.
size_t FindPattern(std::string_view data, std::string_view pattern, size_t from = 0);

// The ways of searching this processor offers (byte by byte, then wider
// steps), the fastest last; FindPattern uses that one. All give the same
// answers.
using PatternSearch = size_t (*)(std::string_view data, std::string_view pattern, size_t from);
std::vector<PatternSearch> PatternSearches();
