// The game events of a Source demo as the events of a timeline: kills,
// rounds and who joined, left or took another name, in the game's own words
// where they differ (Counter-Strike: Source, Team Fortress 2, Day of
// Defeat: Source, Half-Life 2: Deathmatch).
#pragma once

#include <string>
#include <vector>

#include "demo/demo_events.h"
#include "demo/source/source_players.h"

// What the timeline takes of a game's demo (`mod`: its folder, "cstrike",
// "tf", "dod", …): its game events, and its chat where the number of the
// game's SayText2 is known (Team Fortress 2 and Half-Life 2: Deathmatch: 4,
// as their demos show; Counter-Strike: Source: 4 from network protocol 24,
// its Orange Box release, as its list of messages says; another game's chat
// is absent).
SourceEventRequest TimelineRequest(const std::string& mod);

// The read demo's events in order, rounds numbered from the first start;
// `mod` is the game's folder ("cstrike", "tf", "dod", …).
std::vector<DemoEvent> SourceTimeline(const SourcePlayers& read, const std::string& mod);
