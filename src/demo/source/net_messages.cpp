/*
 * Walks the messages of one Source demo packet. Each type number is mapped to a message kind
 * through the table for the demo's generation, and ReadMessage then reads the body. String table
 * messages go to StringTables, server info sets the tick interval, and user messages, game event
 * lists and game events go to the optional GameEventReading. Every other body is skipped by its
 * known layout. Bodies are read in sequence, so a message that is misread or unknown stops the
 * walk with false.
 */
#include "demo/source/net_messages.h"

#include <bit>

#include <array>

namespace {

// Unknown stands for any number with no known message; reading it fails the walk.
enum class Message {
  Nop, Disconnect, File, SplitScreenUser, Tick, StringCmd, SetConVar, SignonState, Print, ServerInfo,
  SendTable, ClassInfo, SetPause, CreateStringTable, UpdateStringTable, VoiceInit, VoiceData, Sounds,
  SetView, FixAngle, CrosshairAngle, BspDecal, SplitScreen, UserMessage, EntityMessage, GameEvent,
  PacketEntities, TempEntities, Prefetch, Menu, GameEventList, GetCvarValue, CmdKeyValues, PaintmapData,
  Unknown
};

using M = Message;
// The Orange Box generation numbers its messages one way, Left 4 Dead and
// later games another (split-screen messages came in between).
constexpr std::array kOrangeBox = {
    M::Nop, M::Disconnect, M::File, M::Tick, M::StringCmd, M::SetConVar, M::SignonState, M::Print,
    M::ServerInfo, M::SendTable, M::ClassInfo, M::SetPause, M::CreateStringTable, M::UpdateStringTable,
    M::VoiceInit, M::VoiceData, M::Unknown, M::Sounds, M::SetView, M::FixAngle, M::CrosshairAngle,
    M::BspDecal, M::Unknown, M::UserMessage, M::EntityMessage, M::GameEvent, M::PacketEntities,
    M::TempEntities, M::Prefetch, M::Menu, M::GameEventList, M::GetCvarValue, M::CmdKeyValues};
// Used for demo protocol 4 and above (see MessageOf).
constexpr std::array kLeft4Dead = {
    M::Nop, M::Disconnect, M::File, M::SplitScreenUser, M::Tick, M::StringCmd, M::SetConVar,
    M::SignonState, M::ServerInfo, M::SendTable, M::ClassInfo, M::SetPause, M::CreateStringTable,
    M::UpdateStringTable, M::VoiceInit, M::VoiceData, M::Print, M::Sounds, M::SetView, M::FixAngle,
    M::CrosshairAngle, M::BspDecal, M::SplitScreen, M::UserMessage, M::EntityMessage, M::GameEvent,
    M::PacketEntities, M::TempEntities, M::Prefetch, M::Menu, M::GameEventList, M::GetCvarValue,
    M::CmdKeyValues, M::PaintmapData};

// Type 3 is Tick in the Orange Box table and SplitScreenUser in the Left 4 Dead one; a number past
// the table's end becomes Unknown.
Message MessageOf(uint32_t type, const SourceProtocol& protocol) {
  if (protocol.demo >= 4) return type < kLeft4Dead.size() ? kLeft4Dead[type] : M::Unknown;
  return type < kOrangeBox.size() ? kOrangeBox[type] : M::Unknown;
}

// Keeps the tick interval: a recording whose header was never finished
// takes its playing time from it.
void ReadServerInfo(BitReader& in, const SourceProtocol& p, float& tickInterval) {
  in.Skip(16 + 32 + 1 + 1 + 32);  // protocol, server count, TV, dedicated, client CRC
  if (p.demo >= 4) in.Skip(32);    // string table CRC
  in.Skip(16);                     // classes
  // Either a 128-bit map digest or a 32-bit checksum, depending on the protocol.
  in.Skip(p.ServerInfoHasMapDigest() ? 128 : 32);
  in.Skip(8 + 8);  // player slot, players
  // The 32 bits are taken as a float as they stand, with no check of the value.
  tickInterval = std::bit_cast<float>(in.Read(32));
  in.Skip(8);  // system
  if (p.ServerInfoHasMission()) in.Skip(1);
  // Game folder, map, sky, host name; then campaign and mode where given.
  for (int i = 0; i < (p.ServerInfoHasMission() ? 6 : 4); ++i) in.SkipString();
  if (p.ServerInfoEndsWithFlag()) in.Skip(1);
}

bool CreateStringTable(BitReader& in, const SourceProtocol& p, StringTables& tables) {
  StringTables::Table table;
  table.name = in.ReadString();
  table.maxEntries = in.Read(16);
  // The width of the entry count follows from maxEntries, so the header has to be read in this
  // order.
  const uint32_t entries = in.Read(FloorLog2(table.maxEntries) + 1);
  const uint32_t length = p.CreateLengthIsVarInt() ? in.ReadVarInt32() : in.Read(p.CreateLengthBits());
  table.fixedSize = in.ReadBit();
  if (table.fixedSize) {
    in.Skip(12);  // the data's size in bytes; its size in bits follows
    table.sizeBits = static_cast<int>(in.Read(4));
  }
  const bool compressed = p.CreateHasCompressedFlag() && in.ReadBit();
  if (p.CreateHasDictionaryFlag()) in.Skip(1);
  BitReader data = in.Sub(length);
  // Checked once after all header reads, so a header that runs past the packet never reaches
  // Create.
  if (in.Failed()) return false;
  return tables.Create(table, entries, data, compressed);
}

bool UpdateStringTable(BitReader& in, const SourceProtocol& p, StringTables& tables) {
  const uint32_t id = in.Read(5);
  // Protocols without a count leave UINT32_MAX, which lets Update read until its data ends.
  uint32_t entries = UINT32_MAX;  // as many as the data holds
  // When a count is given, a set bit means a 16-bit count follows; otherwise the update holds
  // exactly one entry.
  if (p.updateHasEntryCount) entries = in.ReadBit() ? in.Read(16) : 1;
  BitReader data = in.Sub(in.Read(p.UpdateLengthBits()));
  if (in.Failed()) return false;
  return tables.Update(id, entries, data);
}

// Skips one message; false when it cannot be read.
bool ReadMessage(Message message, BitReader& in, const SourceProtocol& p, StringTables& tables,
                 float& tickInterval, GameEventReading* events) {
  // Each case must use exactly its message's bits, because the next type number is read right
  // after it.
  switch (message) {
    case M::Nop: break;
    case M::Disconnect:
    case M::StringCmd:
    case M::Print: in.SkipString(); break;
    case M::File: in.Skip(32); in.SkipString(); in.Skip(1); break;
    case M::SplitScreenUser: in.Skip(1); break;
    case M::Tick: in.Skip(p.TickHasFrameTimes() ? 64 : 32); break;
    case M::SetConVar:
      // The loop stops on failure so that a broken count does not run on through up to 255 empty
      // pairs.
      for (uint32_t n = in.Read(8); n > 0 && !in.Failed(); --n) {
        in.SkipString();
        in.SkipString();
      }
      break;
    case M::SignonState:
      in.Skip(8 + 32);  // state, spawn count
      if (p.SignonStateHasPlayers()) {
        // Widened to size_t before the multiply, so a large 32-bit byte length times 8 does not
        // wrap.
        in.Skip(size_t{in.Read(32)} * 8);  // the players' network ids
        in.Skip(32);
        in.Skip(size_t{in.Read(32)} * 8);  // the map's name
      }
      break;
    case M::ServerInfo: ReadServerInfo(in, p, tickInterval); break;
    // This length is in bits and is skipped as is, unlike Menu's and CmdKeyValues', which are
    // multiplied by 8.
    case M::SendTable: in.Skip(1); in.Skip(in.Read(16)); break;
    case M::ClassInfo: {
      const uint32_t classes = in.Read(16);
      // With the flag set, no class entries follow the count.
      if (in.ReadBit()) break;  // the client makes them itself
      for (uint32_t i = 0; i < classes && !in.Failed(); ++i) {
        // Each entry's class number is as wide as the class count requires.
        in.Skip(FloorLog2(classes) + 1);
        in.SkipString();
        in.SkipString();
      }
      break;
    }
    case M::SetPause: in.Skip(1); break;
    case M::CreateStringTable: return CreateStringTable(in, p, tables);
    case M::UpdateStringTable: return UpdateStringTable(in, p, tables);
    case M::VoiceInit:
      in.SkipString();  // the codec
      // Quality 255 says a sample rate follows.
      if (in.Read(8) == 255 && p.VoiceInitMayGiveSampleRate()) in.Skip(16);
      break;
    case M::VoiceData:
      in.Skip(p.VoiceHasProximity() ? 16 : 8);
      in.Skip(in.Read(16));
      break;
    case M::Sounds:
      // One layout has an 8-bit length; the other has an 8-bit count and then a 16-bit length.
      if (in.ReadBit()) {
        in.Skip(in.Read(8));
      } else {
        in.Skip(8);
        in.Skip(in.Read(16));
      }
      break;
    case M::SetView: in.Skip(11); break;
    case M::FixAngle: in.Skip(1 + 48); break;
    case M::CrosshairAngle: in.Skip(48); break;
    case M::BspDecal:
      SkipBitCoordinates(in, 14, 5);
      in.Skip(9);
      if (in.ReadBit()) in.Skip(11 + p.DecalModelBits());
      in.Skip(1);
      break;
    case M::SplitScreen: in.Skip(1 + 11); in.Skip(in.Read(11)); break;
    case M::UserMessage: {
      const uint32_t type = in.Read(8);
      BitReader body = in.Sub(in.Read(p.UserMessageLengthBits()));
      // The body is cut out even when no handler takes it, so the walk goes on past it.
      if (events != nullptr && events->userMessage && !in.Failed()) events->userMessage(type, body);
      break;
    }
    case M::EntityMessage: in.Skip(11 + 9); in.Skip(in.Read(11)); break;
    case M::GameEvent: {
      BitReader body = in.Sub(in.Read(11));
      if (events != nullptr && !in.Failed()) {
        // An event that is not described or that does not decode is dropped, and the walk
        // continues.
        if (const auto event = events->descriptions.Decode(body)) events->found(*event);
      }
      break;
    }
    case M::PacketEntities:
      in.Skip(11);
      if (in.ReadBit()) in.Skip(32);  // delta from
      in.Skip(1 + 11);
      {
        // The entity data is skipped whole by its 20-bit length, after a 1-bit flag.
        const uint32_t length = in.Read(20);
        in.Skip(1);
        in.Skip(length);
      }
      break;
    case M::TempEntities:
      in.Skip(8);
      in.Skip(p.TempEntitiesLengthIsVarInt() ? in.ReadVarInt32() : in.Read(p.TempEntitiesLengthBits()));
      break;
    // The width depends on the sound table in `tables`, so it is correct only after that table has
    // been created.
    case M::Prefetch: in.Skip(p.SoundIndexBits(tables.SoundIndexBits())); break;
    case M::Menu: in.Skip(16); in.Skip(size_t{in.Read(16)} * 8); break;
    case M::GameEventList: {
      const uint32_t count = in.Read(9);
      BitReader body = in.Sub(in.Read(20));
      // A list that cannot be read ends the walk, unlike an undecodable event. Without `events`
      // the list is only skipped.
      if (events != nullptr && !in.Failed() && !events->descriptions.Read(body, count)) return false;
      break;
    }
    case M::GetCvarValue: in.Skip(32); in.SkipString(); break;
    case M::CmdKeyValues: in.Skip(size_t{in.Read(32)} * 8); break;
    case M::PaintmapData: in.Skip(in.Read(32)); break;
    case M::Unknown: return false;
  }
  return !in.Failed();
}

}  // namespace

bool WalkNetMessages(BitReader packet, const SourceProtocol& protocol, StringTables& tables, float& tickInterval,
                     GameEventReading* events) {
  const int typeBits = protocol.MessageTypeBits();
  // Fewer bits than a type are the padding of the last byte.
  while (packet.BitsLeft() >= static_cast<size_t>(typeBits)) {
    const Message message = MessageOf(packet.Read(typeBits), protocol);
    if (!ReadMessage(message, packet, protocol, tables, tickInterval, events)) return false;
  }
  return true;
}
