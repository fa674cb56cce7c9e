// The string tables of a Source demo as far as the players need them: which
// table has which number, and every entry's user data of the "userinfo"
// table, from the snapshot frame and from create and update messages.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/bit_reader.h"
#include "demo/source/source_protocol.h"

class StringTables {
 public:
  // An entry's slot (a player's is their entity index less one) and its data.
  using UserInfoSink = std::function<void(uint32_t slot, std::string_view userData)>;
  StringTables(const SourceProtocol& protocol, UserInfoSink sink);

  struct Table {
    std::string name;
    uint32_t maxEntries = 0;
    bool fixedSize = false;
    int sizeBits = 0;
  };
  // Each returns false when what it was given could not be read whole.
  bool Create(const Table& table, uint32_t entries, BitReader data, bool compressed);
  bool Update(uint32_t tableId, uint32_t entries, BitReader data);
  bool Snapshot(BitReader frame);

  // The width of a sound's number: the sound table's size, as the game sets it.
  int SoundIndexBits() const;

 private:
  bool ReadEntries(const Table& table, uint32_t count, BitReader& data);

  SourceProtocol protocol_;
  UserInfoSink sink_;
  std::vector<Table> tables_;
};

// The number of bits that hold 0..n-1 as the engine counts them (floor of log2).
int FloorLog2(uint32_t n);
