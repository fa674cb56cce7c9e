// Any bytes as a demo header: never a crash, fields within their limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/demo_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const DemoHeader h = ParseDemoHeader(bytes, size);
  if (h.Game.size() > 3 || h.ClientName.size() > 40) std::abort();
  if (h.Map && h.Map->size() > 40) std::abort();
  if (h.Mod && h.Mod->size() > 40) std::abort();
  if ((h.Game == "HL" || h.Game == "HL2") != h.Map.has_value()) std::abort();
  return 0;
}
