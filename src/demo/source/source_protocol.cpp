/*
 * Turns a header's demo and network protocol numbers into a SourceProtocol only for the listed
 * pairs, and sets how many per-player command-info slots each packet frame carries under demo
 * protocol 4.
 */
#include "demo/source/source_protocol.h"

std::optional<SourceProtocol> KnownSourceProtocol(int32_t demo, int32_t network) {
  SourceProtocol protocol;
  protocol.demo = demo;
  protocol.network = network;
  // Demo protocol 3 keeps the default single slot, so a packet frame skips one 76-byte view before
  // its sequence numbers.
  if (demo == 3 && (network == 7 || network == 14 || network == 15 || network == 21 || network == 24)) return protocol;
  if (demo == 4) {
    // Portal 2 records two split-screen players, Left 4 Dead four.
    if (network == 2001) protocol.cmdInfoSlots = 2;
    else if (network == 37 || network == 1040 || network == 2012 || network == 2100) protocol.cmdInfoSlots = 4;
    else return std::nullopt;
    return protocol;
  }
  return std::nullopt;
}
