// The server's messages of a Half-Life 1 demo's network frames, walked one
// by one: those of a fixed or given length skipped, the bit-packed and
// delta-compressed ones decoded as far as needed to find their end. The
// game's own messages (user messages) are registered in the demo under
// names, with numbers that differ between demos and mods; they are handed
// on by name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "demo/halflife/delta.h"

struct ServerMessageHandlers {
  // A player's info string ("\name\Alice\…") in slot `slot` (entity − 1).
  std::function<void(uint32_t slot, int32_t userId, std::string_view info)> userInfo;
  // A user message's name ("DeathMsg") and body.
  std::function<void(std::string_view name, std::string_view body)> userMessage;
};

class ServerMessages {
 public:
  // Walks the messages of one frame; true when each was understood and the
  // last ends exactly at the block's end.
  bool Walk(std::string_view block, const ServerMessageHandlers& handlers);

 private:
  bool Message(uint8_t type, BitReader& in, const ServerMessageHandlers& handlers);
  bool PacketEntities(BitReader& in, bool delta);
  bool SpawnBaseline(BitReader& in);
  bool ClientData(BitReader& in);
  bool Events(BitReader& in);
  bool EventReliable(BitReader& in);
  bool TempEntity(BitReader& in);
  // The description of an entity: a beam's, a player's or any other's.
  std::string_view EntityDescription(uint32_t entity, bool custom) const;

  struct UserMessageType {
    std::string name;
    int size = -1;  // bytes; -1: the length comes first
  };
  DeltaDescriptions deltas_;
  std::array<std::optional<UserMessageType>, 256> userMessages_;
  uint32_t maxClients_ = 0;
  bool spectator_ = false;  // HLTV: the client data messages are empty
};
