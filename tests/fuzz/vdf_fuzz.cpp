// Valve's key-value text from a hostile file: parsed or refused, never a
// crash, and every text found can be looked up again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/vdf.h"

namespace {

void Walk(const VdfNode& node) {
  for (const VdfNode& child : node.children) {
    if (node.Find(child.key) == nullptr) std::abort();
    if (child.block) Walk(child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto node = ParseVdf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (node) Walk(*node);
  return 0;
}
