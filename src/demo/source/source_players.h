// Who played in a Source demo: the "userinfo" string table as the game
// learns it, from the snapshot at the start of a recording and from every
// create and update message in the packets after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_player.h"
#include "demo/source/game_events.h"


// A game event the reader was asked for, with the tick of its frame; the
// values that name a player by user id ("userid", "attacker", "assister")
// carry that player's name at that moment as their text.
struct TimedGameEvent {
  int32_t tick = 0;
  GameEvent event;
};

struct SourcePlayers {
  bool Known = false;     // the demo's protocols are ones the reader knows
  bool Complete = false;  // every frame and message was read to its end
  // Each player once, with the last name and SteamID the demo gave: one
  // SteamID64 is one person (a player who reconnects gets a new user id),
  // and without one, one name; SourceTV itself is left out. At most
  // kMostPlayersOfADemo.
  std::vector<DemoPlayer> Players;
  // The tick of the last frame read and the server's tick interval (0 where
  // no server information came): the playing time of a recording whose
  // header was never finished.
  int32_t LastTick = 0;
  float TickInterval = 0;
  // The game events named when reading, in the demo's order; at most
  // kMostGameEvents.
  std::vector<TimedGameEvent> Events;
};

inline constexpr size_t kMostGameEvents = 100000;

// What to read beside the players: the game events of these names, and the
// chat where the game's number for its SayText2 message is known (from the
// network protocol on where that number is known to hold). A chat
// line comes as an event "SayText2" with the values "sender" (the entity
// index, the player's name as text), "chat" (0 or 1), "message" and
// "param1" to "param4".
struct SourceEventRequest {
  std::vector<std::string> gameEvents;
  std::optional<uint32_t> sayText2;
  int32_t sayText2FromNetwork = 0;
};

// From a whole demo in memory; a cut or damaged demo gives the players read
// so far. A block longer than the engine ever writes ends the reading there.
SourcePlayers ReadSourcePlayers(std::string_view demo, const SourceEventRequest& events = {});
// Empty when the file cannot be opened.
std::optional<SourcePlayers> ReadSourcePlayerFile(const std::string& path, const SourceEventRequest& events = {});
