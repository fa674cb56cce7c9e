// The fixer's outcome computed the plainest way, byte by byte in memory:
// every occurrence, leftmost first, without overlaps, replaced.
#pragma once

#include <string>
#include <string_view>

inline std::string ReferenceReplace(std::string_view in, std::string_view pattern,
                                    std::string_view with) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    if (!pattern.empty() && in.substr(i, pattern.size()) == pattern) {
      out += with;
      i += pattern.size();
    } else {
      out += in[i++];
    }
  }
  return out;
}
