// Any bytes as a Half-Life 1 demo's frames (the first byte chooses the mod,
// and with it how its DeathMsg and TeamScore read): no read outside the
// input, a reading that is complete or says how far it came, and events
// within their cap, each with the frame it came from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/halflife/halflife_events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kMods[] = {"cstrike", "valve", "dod", "tfc"};
  std::string demo("HLDEMO\0\0\5\0\0\0\x30\0\0\0", 16);
  demo.resize(544, '\0');
  const std::string mod = kMods[data[0] % 4];
  demo.replace(276, mod.size(), mod);
  demo.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  const DemoEvents read = ReadHalfLifeEvents(demo);
  if (read.complete == !read.readInPart.empty()) std::abort();
  if (read.events.size() > 100000) std::abort();
  for (const DemoEvent& event : read.events) {
    if (!event.frame || event.tick) std::abort();
  }
  return 0;
}
