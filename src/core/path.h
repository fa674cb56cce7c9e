// The platform's own folder separator; string arithmetic such as "the part
// after the last backslash" keeps its meaning with it.
#pragma once

#include <string>
#include <string_view>

namespace path {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// The folder part of a file path, ending in the separator ("" when none).
inline std::string FolderOf(std::string_view file) {
  const auto p = file.find_last_of(kSeparator);
  return p == std::string_view::npos ? std::string() : std::string(file.substr(0, p + 1));
}

// The part after the last separator.
inline std::string FileNameOf(std::string_view file) {
  const auto p = file.find_last_of(kSeparator);
  return std::string(p == std::string_view::npos ? file : file.substr(p + 1));
}

// A path from another program (Steam writes "c:/program files (x86)/steam")
// with the platform's separators.
inline std::string Native(std::string_view p) {
  std::string out(p);
  for (char& c : out) {
    if (c == '/' || c == '\\') c = kSeparator;
  }
  return out;
}

// A path that names no drive and does not start at a root ("demos\a.dem",
// "a.dem"): it is taken from a current folder.
inline bool IsRelative(std::string_view p) {
  if (p.empty()) return false;
  const bool rooted = p.front() == '\\' || p.front() == '/';
  const bool drive = p.size() >= 2 && p[1] == ':';
  return !rooted && !drive;
}

// A folder path that ends in one separator: one spelling for one folder
// however it was written ("c:\demos\\new\\" is "C:\demos\new\"). Doubled
// separators inside are one (a network path keeps its leading two), and a
// drive letter is a capital.
inline std::string AsFolder(std::string_view folder) {
  const std::string native = Native(folder);
  std::string out;
  for (size_t i = 0; i < native.size(); ++i) {
    if (native[i] == kSeparator && i > 1 && native[i - 1] == kSeparator) continue;
    out += native[i];
  }
  if (out.size() >= 2 && out[1] == ':' && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  if (!out.empty() && out.back() != kSeparator) out += kSeparator;
  return out;
}

}  // namespace path
