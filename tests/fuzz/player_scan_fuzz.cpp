// Any bytes as a demo: names are distinct, NUL-free, each one stands in the
// bytes after a marker, and a SteamID64 is one an info string gives.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/player_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  for (const DemoPlayer& player : ScanPlayers(bytes)) {
    const std::string& name = player.Name;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) std::abort();
    if (bytes.find("name\\" + name) == std::string::npos) std::abort();
    if (player.SteamId64 && bytes.find("*sid\\" + std::to_string(*player.SteamId64)) == std::string::npos) {
      std::abort();
    }
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) std::abort();
  return 0;
}
