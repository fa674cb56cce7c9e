// One player of a demo, as both engines' readers give it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct DemoPlayer {
  std::string Name;  // as stored, also with a leading space
  std::optional<uint64_t> SteamId64;
  bool Bot = false;
};

// No real demo has more than a few hundred players (a long public server
// day); a file that names more is hostile or broken, and what it adds to the
// list and the library's index stops here.
inline constexpr size_t kMostPlayersOfADemo = 1024;
// What is kept of a name (the engines' names are at most 32 bytes).
inline constexpr size_t kLongestPlayerName = 4096;
