// Small demo files made in memory: the header fields the program reads,
// padding, and whatever body a test needs.
#pragma once

#include <string>

namespace demo_builder {

inline void Put(std::string& bytes, size_t offset, const std::string& text) {
  if (bytes.size() < offset + text.size()) bytes.resize(offset + text.size(), '\0');
  bytes.replace(offset, text.size(), text);
}

// A Half-Life 1 demo: "HLDEMO", map at 16, game directory at 276, and the
// first frame's text at 1022 (where HLTV recordings say "(HLTV)").
inline std::string HalfLife(const std::string& mod, const std::string& map,
                            const std::string& frameText = "", size_t size = 2048) {
  std::string bytes(size, '\0');
  Put(bytes, 0, "HLDEMO");
  Put(bytes, 8, "\x05");
  Put(bytes, 16, map);
  Put(bytes, 276, mod);
  Put(bytes, 1022, frameText);
  return bytes;
}

// A Source demo: "HL2DEMO", client name at 276, map at 536, game directory at 796.
inline std::string Source(const std::string& mod, const std::string& map,
                          const std::string& client, size_t size = 2048) {
  std::string bytes(size, '\0');
  Put(bytes, 0, "HL2DEMO");
  Put(bytes, 276, client);
  Put(bytes, 536, map);
  Put(bytes, 796, mod);
  return bytes;
}

}  // namespace demo_builder
