// Any bytes as the scan window: names are distinct, NUL-free, and each one
// stands in the window after a marker.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/player_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string window(reinterpret_cast<const char*>(data), size);
  auto names = ScanPlayerNames(window);
  for (const std::string& name : names) {
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) std::abort();
    if (window.find("name\\" + name) == std::string::npos) std::abort();
  }
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) std::abort();
  return 0;
}
