// The players a demo names, for either engine, and what to say when there
// are none: one answer for the window's list and the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "demo/engine.h"
#include "demo/source/source_players.h"

struct PlayerList {
  enum class Outcome { Players, NoneFound, NotSupported };
  Outcome outcome = Outcome::NotSupported;
  std::vector<DemoPlayer> players;  // in the order the demo gives them
};

// Empty when the file cannot be opened.
std::optional<PlayerList> ReadPlayerList(const std::string& path, Engine engine);
// The list of a Source demo read already.
PlayerList SourcePlayerList(SourcePlayers read);
