// The events of a Half-Life 1 demo: every server message of every network
// frame walked, the game's messages (DeathMsg, SayText, TextMsg, TeamScore,
// SendAudio, RoundTime) found by the names the demo registered them under,
// and the players' info strings as they change.
#pragma once

#include <string>
#include <string_view>

#include "demo/demo_events.h"

// The network protocols whose messages are read.
bool HalfLifeProtocolKnown(int32_t demoProtocol, int32_t networkProtocol);

// From a whole demo in memory: the events up to the first frame that is not
// understood, which ends the reading ("read in part").
DemoEvents ReadHalfLifeEvents(std::string_view demo);
// Empty when the file cannot be opened; read a piece at a time.
std::optional<DemoEvents> ReadHalfLifeEventFile(const std::string& path);
