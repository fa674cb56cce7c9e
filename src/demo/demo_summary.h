// What a list of demos shows of each one: the header's fields, the playing
// time and the players of the whole file. One reading for the command line's
// list and the library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_events.h"
#include "demo/source/source_players.h"

struct DemoSummary {
  std::string game, mod, map, client, tv, date;  // game: "HL" or "HL2"; tv: "HLTV", "SourceTV" or empty
  std::optional<uint64_t> size;
  std::optional<double> seconds;
  std::optional<std::vector<DemoPlayer>> players;  // none when not read
  std::string error;                               // empty when the demo was read
};

inline constexpr const char* kCannotBeOpened = "cannot be opened";

// With `events`, what happened in the demo too, from the same reading where
// the engine allows (Source); none there when the demo cannot be read.
DemoSummary SummarizeDemo(const std::string& path, std::optional<DemoEvents>* events = nullptr);
