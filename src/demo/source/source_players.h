// Who played in a Source demo: the "userinfo" string table as the game
// learns it, from the snapshot at the start of a recording and from every
// create and update message in the packets after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DemoPlayer {
  std::string Name;  // as stored, also with a leading space
  std::optional<uint64_t> SteamId64;
  bool Bot = false;
};

struct SourcePlayers {
  bool Known = false;     // the demo's protocols are ones the reader knows
  bool Complete = false;  // every frame and message was read to its end
  // Each player once (by the server's user id), with the last name and
  // SteamID the demo gave; SourceTV itself is left out.
  std::vector<DemoPlayer> Players;
};

// From a whole demo in memory; a cut or damaged demo gives the players read so far.
SourcePlayers ReadSourcePlayers(std::string_view demo);
// Empty when the file cannot be opened.
std::optional<SourcePlayers> ReadSourcePlayerFile(const std::string& path);
