// Any bytes as the body of a library index, with a correct checksum put on
// them (so that the reader gets past it): the reader either refuses them or
// reads demos that are written back to exactly these bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "library/library_index.h"

namespace {

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char b : bytes) {
    crc ^= static_cast<uint8_t>(b);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = std::string("REELLIB\x01", 8) + std::string(reinterpret_cast<const char*>(data), size);
  const uint32_t crc = Crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
  const auto demos = ParseLibraryIndex(bytes);
  if (demos && SerializeLibraryIndex(*demos) != bytes) std::abort();
  return 0;
}
