// Whether a text from outside (a demo file) may be used as one file or
// folder name: no separators, no "..", no drive colon, no control characters.
#pragma once

#include <string_view>

inline bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return name != ".";
}
