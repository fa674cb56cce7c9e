#include "demo/source/string_tables.h"

#include "demo/source/table_compression.h"

namespace {

constexpr std::string_view kUserInfo = "userinfo";

}  // namespace

int FloorLog2(uint32_t n) {
  int bits = 0;
  while (n > 1) {
    n >>= 1;
    ++bits;
  }
  return bits;
}

StringTables::StringTables(const SourceProtocol& protocol, UserInfoSink sink)
    : protocol_(protocol), sink_(std::move(sink)) {}

bool StringTables::Create(const Table& table, uint32_t entries, BitReader data, bool compressed) {
  tables_.push_back(table);
  if (table.name != kUserInfo) return true;
  if (!compressed) return ReadEntries(table, entries, data);
  const std::string packed = data.ReadBytes(data.BitsLeft() / 8);
  const auto unpacked = DecompressTableData(packed);
  if (!unpacked) return false;
  BitReader reader(*unpacked);
  return ReadEntries(table, entries, reader);
}

bool StringTables::Update(uint32_t tableId, uint32_t entries, BitReader data) {
  if (tableId >= tables_.size() || tables_[tableId].name != kUserInfo) return true;
  return ReadEntries(tables_[tableId], entries, data);
}

bool StringTables::ReadEntries(const Table& table, uint32_t count, BitReader& data) {
  // Tables in the dictionary encoding need the game's files; userinfo never uses it.
  if (protocol_.EntriesMayUseDictionary() && data.ReadBit()) return false;
  const int indexBits = FloorLog2(table.maxEntries);
  uint32_t slot = UINT32_MAX;  // the one before the first
  for (uint32_t i = 0; i < count && !data.Failed(); ++i) {
    if (count == UINT32_MAX && data.BitsLeft() == 0) break;
    // An entry that does not follow the last one names its slot.
    slot = data.ReadBit() ? slot + 1 : data.Read(indexBits);
    // The key (whole, or the start of an earlier one and the rest) names the
    // slot; only the user data matters here.
    if (data.ReadBit()) {
      if (data.ReadBit()) data.Skip(10);
      data.SkipString();
    }
    std::string userData;
    bool hasData = data.ReadBit();
    if (hasData) {
      if (table.fixedSize) {
        data.Skip(table.sizeBits);
        hasData = false;  // fixed-size data never holds a player
      } else {
        userData = data.ReadBytes(data.Read(protocol_.UserDataLengthBits()));
      }
    }
    if (hasData && !data.Failed()) sink_(slot, userData);
  }
  return !data.Failed();
}

bool StringTables::Snapshot(BitReader frame) {
  const uint32_t count = frame.Read(8);
  for (uint32_t t = 0; t < count && !frame.Failed(); ++t) {
    const std::string name = frame.ReadString();
    for (int side = 0; side < 2 && !frame.Failed(); ++side) {
      // The server's entries, then, if flagged, the client's own.
      if (side == 1 && !frame.ReadBit()) break;
      const uint32_t entries = frame.Read(16);
      for (uint32_t e = 0; e < entries && !frame.Failed(); ++e) {
        frame.SkipString();
        if (!frame.ReadBit()) continue;
        const std::string userData = frame.ReadBytes(frame.Read(16));
        if (side == 0 && name == kUserInfo && !frame.Failed()) sink_(e, userData);
      }
    }
  }
  return !frame.Failed();
}

int StringTables::SoundIndexBits() const {
  for (const Table& table : tables_) {
    if (table.name == "soundprecache") return FloorLog2(table.maxEntries);
  }
  return 13;
}
