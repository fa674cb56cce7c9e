/*
 * Builds a player list from the Half-Life scanner or the Source reader, with an outcome that tells
 * "no players found" apart from an engine that is not handled.
 */
#include "demo/demo_players.h"

#include "demo/player_scan.h"

std::optional<PlayerList> ReadPlayerList(const std::string& path, Engine engine) {
  PlayerList list;
  if (engine == Engine::HalfLife) {
    auto players = ScanPlayerFile(path);
    if (!players) return std::nullopt;
    list.players = std::move(*players);
  } else if (engine == Engine::Source) {
    auto read = ReadSourcePlayerFile(path);
    if (!read) return std::nullopt;
    return SourcePlayerList(std::move(*read));
  } else {
    // Neither engine: the list stays empty and NotSupported.
    return list;
  }
  list.outcome = list.players.empty() ? PlayerList::Outcome::NoneFound : PlayerList::Outcome::Players;
  return list;
}

PlayerList SourcePlayerList(SourcePlayers read) {
  PlayerList list;
  // A demo read only in part that gave nobody is one the reader does not know.
  if (!read.Known || (read.Players.empty() && !read.Complete)) return list;
  list.players = std::move(read.Players);
  list.outcome = list.players.empty() ? PlayerList::Outcome::NoneFound : PlayerList::Outcome::Players;
  return list;
}
