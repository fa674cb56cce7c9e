// Walks the network messages of one packet of a Source demo, passing string
// table messages on and skipping every other message by its own length.
#pragma once

#include "demo/source/bit_reader.h"
#include "demo/source/source_protocol.h"
#include "demo/source/string_tables.h"

// False when a message is unknown or does not fit: the rest of the packet is
// left unread. The server's tick interval goes to `tickInterval` where the
// packet gives it.
bool WalkNetMessages(BitReader packet, const SourceProtocol& protocol, StringTables& tables, float& tickInterval);
