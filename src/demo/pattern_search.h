// Finding a byte pattern in a large block without stopping at every byte
// that merely begins it.
#pragma once

#include <cstddef>
#include <string_view>

// The first position at or after `from` where `pattern` stands whole in
// `data`, or npos. An empty pattern is found nowhere.
size_t FindPattern(std::string_view data, std::string_view pattern, size_t from = 0);
