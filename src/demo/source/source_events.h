// The game events of a Source demo as the events of a timeline: kills,
// rounds and who joined, left or took another name, in the game's own words
// where they differ (Counter-Strike: Source, Team Fortress 2, Day of
// Defeat: Source, Half-Life 2: Deathmatch).
#pragma once

#include <string>
#include <vector>

#include "demo/demo_events.h"
#include "demo/source/source_players.h"

// The game events the timeline takes; the reader is asked for these.
const std::vector<std::string>& TimelineGameEvents();

// The read demo's events in order, rounds numbered from the first start;
// `mod` is the game's folder ("cstrike", "tf", "dod", …).
std::vector<DemoEvent> SourceTimeline(const SourcePlayers& read, const std::string& mod);
