// Any bytes as a demo header: never a crash, fields within their limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/demo_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const DemoHeader h = ParseDemoHeader(bytes, size);
  if (h.ClientName.size() > 40) std::abort();
  if (h.Map && h.Map->size() > 40) std::abort();
  if (h.Mod && h.Mod->size() > 40) std::abort();
  if ((h.engine != Engine::None) != h.Map.has_value()) std::abort();
  return 0;
}
