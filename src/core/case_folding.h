// Letter case set aside for searching: UTF-8 text in, the same text with
// its capitals made small out, byte for byte as long (every letter folded
// here keeps its encoded length). Latin, Greek, Cyrillic, Armenian and the
// full-width Latin letters fold; scripts without case stay as they are.
#pragma once

#include <string>
#include <string_view>

std::string FoldCase(std::string_view utf8);
