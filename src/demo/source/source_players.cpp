#include "demo/source/source_players.h"

#include <algorithm>

#include "core/file_io.h"
#include "demo/source/net_messages.h"
#include "demo/source/string_tables.h"
#include "demo/steam_id.h"

namespace {

constexpr size_t kHeaderSize = 1072;
constexpr size_t kCmdInfoSize = 76;

struct PlayerRecord {
  std::string name;
  int32_t userId = 0;
  std::string guid;
  uint32_t friendsId = 0;
  uint64_t xuid = 0;
  bool bot = false;
  bool tv = false;
};

uint64_t Number(std::string_view bytes, size_t at, size_t size, bool bigEndian) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint64_t byte = static_cast<unsigned char>(bytes[at + i]);
    value |= byte << (8 * (bigEndian ? size - 1 - i : i));
  }
  return value;
}

std::string FixedText(std::string_view bytes, size_t at, size_t size) {
  const std::string_view field = bytes.substr(at, size);
  return std::string(field.substr(0, field.find('\0')));
}

std::optional<PlayerRecord> ParseRecord(std::string_view data, bool wide) {
  // Both layouts: name[32], user id, guid[33], friends id, friends name[32],
  // bot, TV; the wide one has the 64-bit id in front.
  const size_t base = wide ? 8 : 0;
  if (data.size() < (wide ? 144u : 132u)) return std::nullopt;
  PlayerRecord record;
  if (wide) record.xuid = Number(data, 0, 8, true);
  record.name = FixedText(data, base, 32);
  record.userId = static_cast<int32_t>(Number(data, base + 32, 4, wide));
  record.guid = FixedText(data, base + 36, 33);
  record.friendsId = static_cast<uint32_t>(Number(data, base + 72, 4, wide));
  record.bot = data[base + 108] != 0;
  record.tv = data[base + 109] != 0;
  return record;
}

std::optional<uint64_t> SteamIdOf(const PlayerRecord& record) {
  if (record.bot) return std::nullopt;
  if (const auto id = SteamId64FromText(record.guid)) return id;
  if (const auto id = SteamId64FromAccount(record.friendsId)) return id;
  // An individual account in the public universe.
  if ((record.xuid >> 32) == 0x01100001u) return record.xuid;
  return std::nullopt;
}

class Roster {
 public:
  explicit Roster(bool wide) : wide_(wide) {}

  void Add(std::string_view userData) {
    const auto record = ParseRecord(userData, wide_);
    if (!record || record->tv) return;
    auto it = std::find(userIds_.begin(), userIds_.end(), record->userId);
    if (it == userIds_.end()) {
      userIds_.push_back(record->userId);
      players_.push_back({});
      it = userIds_.end() - 1;
    }
    DemoPlayer& player = players_[it - userIds_.begin()];
    player.Name = record->name;
    player.Bot = record->bot;
    // A SteamID the server did not know yet does not replace a known one.
    if (const auto id = SteamIdOf(*record)) player.SteamId64 = id;
  }

  std::vector<DemoPlayer> Take() { return std::move(players_); }

 private:
  bool wide_;
  std::vector<int32_t> userIds_;
  std::vector<DemoPlayer> players_;
};

class FrameReader {
 public:
  explicit FrameReader(std::string_view demo) : demo_(demo), at_(kHeaderSize) {}

  bool Skip(size_t bytes) {
    if (demo_.size() - at_ < bytes) return false;
    at_ += bytes;
    return true;
  }
  std::optional<int32_t> Int() {
    if (demo_.size() - at_ < 4) return std::nullopt;
    const auto value = static_cast<int32_t>(Number(demo_, at_, 4, false));
    at_ += 4;
    return value;
  }
  std::optional<uint8_t> Byte() {
    if (at_ >= demo_.size()) return std::nullopt;
    return static_cast<uint8_t>(demo_[at_++]);
  }
  // A length-prefixed block; empty when the length lies.
  std::optional<std::string_view> Block() {
    const auto length = Int();
    if (!length || *length < 0 || static_cast<size_t>(*length) > demo_.size() - at_) return std::nullopt;
    const std::string_view block = demo_.substr(at_, *length);
    at_ += *length;
    return block;
  }

 private:
  std::string_view demo_;
  size_t at_;
};

enum Command : uint8_t { kSignon = 1, kPacket, kSyncTick, kConsoleCmd, kUserCmd, kDataTables, kStop };

}  // namespace

namespace {

SourcePlayers ReadWith(std::string_view demo, const SourceProtocol& protocol) {
  SourcePlayers result;
  result.Known = true;
  Roster roster(protocol.WidePlayerRecord());
  StringTables tables(protocol, [&roster](std::string_view data) { roster.Add(data); });
  // The snapshot frame and the frame with extra data took turns in command 8.
  const uint8_t snapshotCommand = protocol.demo >= 4 ? 9 : 8;
  bool complete = true;
  FrameReader frames(demo);
  for (;;) {
    const auto command = frames.Byte();
    // Most recordings end inside the stop frame's tick: the stop itself is what counts.
    if (command == kStop) break;
    if (!command || !frames.Skip(4) || (protocol.SlotByte() && !frames.Skip(1))) {
      complete = false;  // cut before its stop frame
      break;
    }
    std::optional<std::string_view> block;
    if (*command == kSignon || *command == kPacket) {
      // Each player's view and the sequence numbers come first.
      if (frames.Skip(kCmdInfoSize * protocol.cmdInfoSlots + 8)) block = frames.Block();
      if (block) complete &= WalkNetMessages(BitReader(*block), protocol, tables);
    } else if (*command == kSyncTick) {
      continue;
    } else if (*command == kConsoleCmd || *command == kDataTables) {
      block = frames.Block();
    } else if (*command == kUserCmd || (*command == 8 && protocol.demo >= 4)) {
      block = frames.Skip(4) ? frames.Block() : std::nullopt;
    } else if (*command == snapshotCommand) {
      if ((block = frames.Block())) complete &= tables.Snapshot(BitReader(*block));
    }
    if (!block) {
      complete = false;
      break;
    }
  }
  result.Complete = complete;
  result.Players = roster.Take();
  return result;
}

}  // namespace

SourcePlayers ReadSourcePlayers(std::string_view demo) {
  if (demo.size() < kHeaderSize || demo.substr(0, 8) != std::string_view("HL2DEMO\0", 8)) return {};
  auto protocol = KnownSourceProtocol(static_cast<int32_t>(Number(demo, 8, 4, false)),
                                      static_cast<int32_t>(Number(demo, 12, 4, false)));
  if (!protocol) return {};
  SourcePlayers result = ReadWith(demo, *protocol);
  if (!result.Complete && protocol->network == 7) {
    // The other way protocol 7 was written; the one read to the end is the one.
    protocol->updateHasEntryCount = false;
    SourcePlayers other = ReadWith(demo, *protocol);
    if (other.Complete) return other;
  }
  return result;
}

std::optional<SourcePlayers> ReadSourcePlayerFile(const std::string& path) {
  // A demo being recorded is not read half-way.
  const auto demo = ReadWholeFileExclusively(path);
  if (!demo) return std::nullopt;
  return ReadSourcePlayers(*demo);
}
