// A Half-Life 1 demo directory from a hostile file: read or refused, never
// a crash, and never a negative or unreal playing time.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo/demo_timing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto timing = ParseDemoDirectory(std::string(reinterpret_cast<const char*>(data), size));
  if (timing && (!std::isfinite(timing->Seconds) || timing->Seconds < 0 || timing->Frames < 0)) std::abort();
  return 0;
}
