#include "demo/halflife/server_messages.h"

namespace {

enum : uint8_t {
  kBad, kNop, kDisconnect, kEvent, kVersion, kSetView, kSound, kTime, kPrint, kStuffText, kSetAngle,
  kServerInfo, kLightStyle, kUpdateUserInfo, kDeltaDescription, kClientData, kStopSound, kPings,
  kParticle, kDamage, kSpawnStatic, kEventReliable, kSpawnBaseline, kTempEntity, kSetPause,
  kSignonNum, kCenterPrint, kKilledMonster, kFoundSecret, kSpawnStaticSound, kIntermission, kFinale,
  kCdTrack, kRestore, kCutscene, kWeaponAnim, kDecalName, kRoomType, kAddAngle, kNewUserMsg,
  kPacketEntities, kDeltaPacketEntities, kChoke, kResourceList, kNewMoveVars, kResourceRequest,
  kCustomization, kCrosshairAngle, kSoundFade, kFileTxferFailed, kHltv, kDirector, kVoiceInit,
  kVoiceData, kSendExtraInfo, kTimeScale, kResourceLocation, kSendCvarValue, kSendCvarValue2,
};
// Numbers from here on are the game's own messages.
constexpr uint8_t kFirstUserMessage = 64;
constexpr size_t kLongestText = 2048;

// The bytes of the engine's messages that have a fixed length.
int FixedLength(uint8_t type) {
  switch (type) {
    case kNop: case kKilledMonster: case kFoundSecret: case kIntermission: case kChoke: return 0;
    case kSetPause: case kSignonNum: return 1;
    case kSetView: case kStopSound: case kCdTrack: case kWeaponAnim: case kRoomType: case kAddAngle:
    case kCrosshairAngle: return 2;
    case kVersion: case kTime: case kSoundFade: case kTimeScale: return 4;
    case kSetAngle: return 6;
    case kResourceRequest: return 8;
    case kParticle: return 11;
    case kSpawnStaticSound: return 14;
    default: return -1;
  }
}

// The bytes after a temporary entity's type; -1 where they vary or the type
// is none.
int TempEntityLength(uint8_t type) {
  static constexpr int8_t kLow[32] = {24, 20, 6,  11, 6,  10, 12, 17, 16, 6,  6,  6,  8,  -1, 9,  19,
                                      -1, 10, 16, 24, 24, 24, 10, 11, 16, 19, -1, 12, 16, -1, 17, 17};
  static constexpr int8_t kHigh[29] = {2,  10, 14, 12, 14, 9,  5, 17, 13, 24, 9, 17, 7,  10, 19,
                                       19, 12, 7,  7,  9,  16, 18, 5, 10, 13, 7, 1,  18, 15};
  if (type < 32) return kLow[type];
  if (type >= 99 && type < 99 + 29) return kHigh[type - 99];
  return -1;
}

void SkipStrings(BitReader& in, int count) {
  for (int i = 0; i < count; ++i) in.ReadString(kLongestText);
}

}  // namespace

std::string_view ServerMessages::EntityDescription(uint32_t entity, bool custom) const {
  if (custom) return "custom_entity_state_t";
  return entity > 0 && entity <= maxClients_ ? "entity_state_player_t" : "entity_state_t";
}

bool ServerMessages::PacketEntities(BitReader& in, bool delta) {
  in.Skip(16);                // how many entities the frame has
  if (delta) in.Skip(8);      // the frame it is based on
  uint32_t entity = 0;
  // Sixteen zero bits end the list.
  for (;;) {
    BitReader peek = in;
    if (peek.Read(16) == 0) {
      in.Skip(16);
      break;
    }
    bool removed = false;
    if (delta) {
      removed = in.ReadBit();
      entity = in.ReadBit() ? in.Read(11) : entity + in.Read(6);
    } else if (in.ReadBit()) {
      ++entity;
    } else {
      entity = in.ReadBit() ? in.Read(11) : entity + in.Read(6);
    }
    if (in.Failed()) return false;
    if (removed) continue;
    const bool custom = in.ReadBit();
    if (!delta && in.ReadBit()) in.Skip(6);  // an instanced baseline
    if (!deltas_.Skip(EntityDescription(entity, custom), in)) return false;
  }
  in.AlignToByte();
  return !in.Failed();
}

bool ServerMessages::SpawnBaseline(BitReader& in) {
  // Sixteen one bits end the list.
  for (;;) {
    BitReader peek = in;
    if (peek.Read(16) == 0xFFFF) {
      in.Skip(16);
      break;
    }
    const uint32_t entity = in.Read(11);
    const uint32_t kind = in.Read(2);
    if (in.Failed() || !deltas_.Skip(EntityDescription(entity, (kind & 1) == 0), in)) return false;
  }
  const uint32_t instanced = in.Read(6);
  for (uint32_t i = 0; i < instanced; ++i) {
    if (!deltas_.Skip("entity_state_t", in)) return false;
  }
  in.AlignToByte();
  return !in.Failed();
}

bool ServerMessages::ClientData(BitReader& in) {
  if (spectator_) return true;  // a spectator has no data of its own
  if (in.ReadBit()) in.Skip(8);  // the frame it is based on
  if (!deltas_.Skip("clientdata_t", in)) return false;
  while (in.ReadBit()) {
    in.Skip(6);  // the weapon
    if (!deltas_.Skip("weapon_data_t", in)) return false;
  }
  in.AlignToByte();
  return !in.Failed();
}

bool ServerMessages::Events(BitReader& in) {
  const uint32_t count = in.Read(5);
  for (uint32_t i = 0; i < count; ++i) {
    in.Skip(10);  // the event's index
    if (in.ReadBit()) {
      in.Skip(11);  // the entity's packet index
      if (in.ReadBit() && !deltas_.Skip("event_t", in)) return false;
    }
    if (in.ReadBit()) in.Skip(16);  // the time to fire
  }
  in.AlignToByte();
  return !in.Failed();
}

bool ServerMessages::EventReliable(BitReader& in) {
  in.Skip(10);
  if (!deltas_.Skip("event_t", in)) return false;
  if (in.ReadBit()) in.Skip(16);  // a delay
  in.AlignToByte();
  return !in.Failed();
}

bool ServerMessages::TempEntity(BitReader& in) {
  const auto type = static_cast<uint8_t>(in.Read(8));
  if (type == 13) {  // a decal on the world or an entity
    in.Skip(6 * 8 + 2 * 8);
    if (in.Read(16) != 0) in.Skip(2 * 8);
  } else if (type == 29) {  // a text on the screen: channel, position, effect, colours, times
    in.Skip(5 * 8);
    const uint32_t effect = in.Read(8);
    in.Skip(14 * 8);
    if (effect == 2) in.Skip(2 * 8);
    in.ReadString(kLongestText);
  } else {
    const int length = TempEntityLength(type);
    if (length < 0) return false;
    in.Skip(static_cast<size_t>(length) * 8);
  }
  return !in.Failed();
}

bool ServerMessages::Message(uint8_t type, BitReader& in, const ServerMessageHandlers& handlers) {
  if (const int length = FixedLength(type); length >= 0) {
    in.Skip(static_cast<size_t>(length) * 8);
    return !in.Failed();
  }
  if (type >= kFirstUserMessage) {
    const auto& registered = userMessages_[type];
    if (!registered) return false;
    const size_t length = registered->size >= 0 ? static_cast<size_t>(registered->size) : in.Read(8);
    const std::string body = in.ReadBytes(length);
    if (in.Failed()) return false;
    if (handlers.userMessage) handlers.userMessage(registered->name, body);
    return true;
  }
  switch (type) {
    case kDisconnect: case kPrint: case kStuffText: case kCenterPrint: case kFinale: case kCutscene:
    case kFileTxferFailed: case kResourceLocation: case kSendCvarValue:
      SkipStrings(in, 1);
      break;
    case kLightStyle: case kDecalName:
      in.Skip(8);
      SkipStrings(in, 1);
      break;
    case kSendCvarValue2:
      in.Skip(32);
      SkipStrings(in, 1);
      break;
    case kVoiceInit: case kSendExtraInfo:
      SkipStrings(in, 1);
      in.Skip(8);
      break;
    case kServerInfo:
      // Protocol, spawn count, map checksum, client library digest.
      in.Skip(3 * 32 + 16 * 8);
      maxClients_ = in.Read(8);
      in.Skip(2 * 8);  // the player's slot, deathmatch
      SkipStrings(in, 4);  // game folder, host name, map, map cycle
      in.Skip(8);
      break;
    case kUpdateUserInfo: {
      const uint32_t slot = in.Read(8);
      const auto userId = static_cast<int32_t>(in.Read(32));
      const std::string info = in.ReadString(kLongestText);
      in.Skip(16 * 8);  // a digest of the player's key
      if (!in.Failed() && handlers.userInfo) handlers.userInfo(slot, userId, info);
      break;
    }
    case kDeltaDescription: return deltas_.Read(in);
    case kSpawnStatic: {
      in.Skip((2 + 1 + 1 + 2 + 1 + 3 * 3) * 8);  // model, sequence, frame, colour map, skin, origin and angles
      if (in.Read(8) != 0) in.Skip(5 * 8);        // a render mode other than normal has its amount, colour and effect
      break;
    }
    case kRestore: {
      SkipStrings(in, 1);
      SkipStrings(in, static_cast<int>(in.Read(8)));
      break;
    }
    case kNewUserMsg: {
      const auto number = static_cast<uint8_t>(in.Read(8));
      const uint32_t size = in.Read(8);
      std::string name = in.ReadBytes(16);
      name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
      if (number < kFirstUserMessage) return false;
      userMessages_[number] = UserMessageType{std::move(name), size == 255 ? -1 : static_cast<int>(size)};
      break;
    }
    case kNewMoveVars:
      // Sixteen numbers, footsteps, roll angle and speed, sky colour and vector, sky name.
      in.Skip((16 * 4 + 1 + 2 * 4 + 6 * 4) * 8);
      SkipStrings(in, 1);
      break;
    case kCustomization: {
      in.Skip(2 * 8);  // player, type
      SkipStrings(in, 1);
      in.Skip((2 + 4) * 8);  // index, size
      if (in.Read(8) & 4) in.Skip(16 * 8);  // a custom file's digest
      break;
    }
    case kDirector: in.Skip(static_cast<size_t>(in.Read(8)) * 8); break;
    case kVoiceData: {
      in.Skip(8);
      in.Skip(static_cast<size_t>(in.Read(16)) * 8);
      break;
    }
    case kHltv:
      // Only the mode that tells a spectator (an HLTV proxy) so has no more bytes.
      if (in.Read(8) != 0) return false;
      spectator_ = true;
      break;
    case kSound: {
      const uint32_t fields = in.Read(9);
      if (fields & 1) in.Skip(8);  // volume
      if (fields & 2) in.Skip(8);  // attenuation
      in.Skip(3 + 11);             // channel, entity
      in.Skip(fields & 4 ? 16 : 8);
      SkipBitCoordinates(in, 12, 3);
      if (fields & 8) in.Skip(8);  // pitch
      in.AlignToByte();
      break;
    }
    case kPings:
      while (in.ReadBit()) in.Skip(5 + 12 + 7);  // slot, ping, loss
      in.AlignToByte();
      break;
    case kResourceList: {
      const uint32_t count = in.Read(12);
      for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
        in.Skip(4);  // type
        in.ReadString(kLongestText);
        in.Skip(12 + 24);  // index, size
        if (in.Read(3) & 4) in.Skip(16 * 8);
        if (in.ReadBit()) in.Skip(32 * 8);
      }
      // The files whose consistency the server checks.
      if (in.ReadBit()) {
        while (in.ReadBit() && !in.Failed()) in.Skip(in.ReadBit() ? 5 : 10);
      }
      in.AlignToByte();
      break;
    }
    case kTempEntity: return TempEntity(in);
    case kEvent: return Events(in);
    case kEventReliable: return EventReliable(in);
    case kClientData: return ClientData(in);
    case kSpawnBaseline: return SpawnBaseline(in);
    case kPacketEntities: return PacketEntities(in, false);
    case kDeltaPacketEntities: return PacketEntities(in, true);
    default: return false;  // a number the engine does not send
  }
  return !in.Failed();
}

bool ServerMessages::Walk(std::string_view block, const ServerMessageHandlers& handlers) {
  BitReader in(block);
  while (in.BitsLeft() > 0) {
    const auto type = static_cast<uint8_t>(in.Read(8));
    if (!Message(type, in, handlers)) return false;
  }
  return !in.Failed();
}
