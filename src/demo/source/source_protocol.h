// What differs between the Source demo and network protocols the player
// reader knows: frame layout, message numbers and the width of fields.
#pragma once

#include <cstdint>
#include <optional>

struct SourceProtocol {
  int32_t demo = 0;     // 3: Orange Box generation, 4: Left 4 Dead and later
  int32_t network = 0;  // the header's second number
  int cmdInfoSlots = 1;
  // Network protocol 7 was written two ways: with the number of changed
  // entries in an update (Half-Life 2 as released), or without it, the entries
  // then filling the update (early Orange Box builds).
  bool updateHasEntryCount = true;

  bool SlotByte() const { return demo >= 4; }
  int MessageTypeBits() const { return demo == 3 && network <= 14 ? 5 : 6; }
  bool TickHasFrameTimes() const { return demo >= 4 || network > 7; }
  int UpdateLengthBits() const { return demo == 3 && network <= 7 ? 16 : 20; }
  int UserDataLengthBits() const { return demo == 3 && network <= 7 ? 12 : 14; }
  bool VoiceInitMayGiveSampleRate() const { return demo == 3 && network >= 24; }
  bool VoiceHasProximity() const { return demo >= 4 || network > 7; }
  bool CreateLengthIsVarInt() const { return demo == 3 && network >= 24; }
  int CreateLengthBits() const { return LeftForDead2() ? 21 : 20; }
  bool CreateHasCompressedFlag() const { return demo >= 4 || network >= 15; }
  bool CreateHasDictionaryFlag() const { return demo >= 4; }
  bool EntriesMayUseDictionary() const { return demo >= 4; }
  bool ServerInfoHasMapDigest() const { return demo == 3 && network >= 18; }
  // One more bit after the names: Counter-Strike: Source's network protocol
  // 21 has it (its demos read to their end with it), 15 does not.
  bool ServerInfoEndsWithFlag() const { return demo == 3 && network >= 21; }
  // Left 4 Dead 2 since network protocol 2100 names the campaign and the mode.
  bool ServerInfoHasMission() const { return demo >= 4 && network >= 2100; }
  int TempEntitiesLengthBits() const { return LeftForDead2() ? 18 : 17; }
  bool TempEntitiesLengthIsVarInt() const { return demo == 3 && network >= 24; }
  bool SignonStateHasPlayers() const { return demo >= 4 && network >= 1040; }
  int UserMessageLengthBits() const { return network == 2001 ? 12 : 11; }
  int DecalModelBits() const { return demo == 3 || network < 2000 ? 11 : 13; }
  // A sound's number: as wide as the sound table, but for Left 4 Dead 2.
  int SoundIndexBits(int tableBits) const { return LeftForDead2() ? 14 : tableBits; }
  bool LeftForDead2() const { return demo >= 4 && (network == 2012 || network == 2100); }
  // The player record: 132 bytes little-endian, or 144 bytes with the 64-bit
  // id first and big-endian numbers.
  bool WidePlayerRecord() const { return demo >= 4 && network != 37; }
};

// Empty for a protocol whose messages the reader does not know.
std::optional<SourceProtocol> KnownSourceProtocol(int32_t demo, int32_t network);
