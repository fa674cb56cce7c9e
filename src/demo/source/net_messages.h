// Walks the network messages of one packet of a Source demo, passing string
// table messages and game events on and skipping every other message by its
// own length.
#pragma once

#include <functional>

#include "demo/bit_reader.h"
#include "demo/source/game_events.h"
#include "demo/source/source_protocol.h"
#include "demo/source/string_tables.h"

// False when a message is unknown or does not fit: the rest of the packet is
// left unread. The server's tick interval goes to `tickInterval` where the
// packet gives it.
// Where a demo's game events and user messages go, when they are wanted:
// the descriptions the demo gave so far, and what to do with each.
struct GameEventReading {
  GameEventDescriptions descriptions;
  std::function<void(const GameEvent&)> found;
  std::function<void(uint32_t type, BitReader body)> userMessage;
};
bool WalkNetMessages(BitReader packet, const SourceProtocol& protocol, StringTables& tables, float& tickInterval,
                     GameEventReading* events = nullptr);
