#include "demo/player_scan.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/text.h"

std::vector<std::string> ScanPlayerNames(std::string_view window) {
  static constexpr std::string_view kMarker = "name\\";
  std::vector<std::string> names;
  size_t state = 0;
  std::string name;
  for (const char c : window) {
    if (state < kMarker.size()) {
      // A byte that breaks the marker does not start a new one.
      state = c == kMarker[state] ? state + 1 : 0;
      continue;
    }
    if (c != '\\') {
      name.push_back(c);
      continue;
    }
    name.resize(std::min(name.size(), name.find('\0')));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    name.clear();
    state = 0;
  }
  return names;
}

std::optional<std::vector<std::string>> ScanPlayerFile(const std::string& path) {
  const UniqueFile file = OpenForReadingExclusively(path);
  if (!file) return std::nullopt;
  const uint64_t end = std::min(FileSize(path).value_or(0), kPlayerScanEnd);
  if (end <= kPlayerScanStart || std::fseek(file.get(), kPlayerScanStart, SEEK_SET) != 0) {
    return std::vector<std::string>();
  }
  std::string window(end - kPlayerScanStart, '\0');
  window.resize(std::fread(window.data(), 1, window.size(), file.get()));
  return ScanPlayerNames(window);
}

bool ListBoxOrder(const std::string& a, const std::string& b) { return text::ToLower(a) < text::ToLower(b); }
