#include "demo/source/source_players.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/file_io.h"
#include "core/byte_order.h"
#include "demo/demo_stream.h"
#include "demo/source/net_messages.h"
#include "demo/source/string_tables.h"
#include "demo/steam_id.h"

namespace {

constexpr size_t kHeaderSize = 1072;
constexpr size_t kCmdInfoSize = 76;
// The engine records a frame's data through a buffer of 2 MiB (packets are
// smaller still: at most a few hundred KB); a longer block is no demo's.
constexpr size_t kLargestBlock = 2 << 20;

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
  return bigEndian ? BigEndian(bytes, at, size) : LittleEndian(bytes, at, size);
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

  void Add(uint32_t slot, std::string_view userData) {
    const auto record = ParseRecord(userData, wide_);
    if (!record) return;
    if (bySlot_.size() < kMostUserIds || bySlot_.count(slot) != 0) bySlot_[slot] = record->userId;
    if (record->tv) return;
    auto it = byUserId_.find(record->userId);
    if (it == byUserId_.end()) {
      if (players_.size() == kMostUserIds) return;
      it = byUserId_.emplace(record->userId, players_.size()).first;
      players_.push_back({});
    }
    DemoPlayer& player = players_[it->second];
    player.Name = record->name;
    player.Bot = record->bot;
    // A SteamID the server did not know yet does not replace a known one.
    if (const auto id = SteamIdOf(*record)) player.SteamId64 = id;
  }

  // The player of a user id now; empty for one the demo has not named.
  std::string NameOf(int64_t userId) const {
    const auto it = byUserId_.find(static_cast<int32_t>(userId));
    return it == byUserId_.end() ? std::string() : players_[it->second].Name;
  }
  // The player in an entity's slot now.
  std::string NameAt(uint32_t slot) const {
    const auto it = bySlot_.find(slot);
    return it == bySlot_.end() ? std::string() : NameOf(it->second);
  }
  // One entry a person: by SteamID64, else by name; the later user id's
  // name is the last one the demo gave.
  std::vector<DemoPlayer> Take() {
    std::vector<DemoPlayer> people;
    std::unordered_map<uint64_t, size_t> byId;
    std::unordered_map<std::string, size_t> byName;
    for (DemoPlayer& player : players_) {
      const auto found = player.SteamId64 ? byId.find(*player.SteamId64) : byId.end();
      if (found != byId.end()) {
        people[found->second].Name = std::move(player.Name);
        continue;
      }
      if (!player.SteamId64) {
        if (byName.count(player.Name) != 0) continue;
        byName.emplace(player.Name, people.size());
      } else {
        byId.emplace(*player.SteamId64, people.size());
      }
      if (people.size() == kMostPlayersOfADemo) break;
      people.push_back(std::move(player));
    }
    return people;
  }

 private:
  // Reconnects give new user ids: room for them beyond the players' cap.
  static constexpr size_t kMostUserIds = 4 * kMostPlayersOfADemo;
  bool wide_;
  std::unordered_map<int32_t, size_t> byUserId_;
  std::unordered_map<uint32_t, int32_t> bySlot_;
  std::vector<DemoPlayer> players_;
};

enum Command : uint8_t { kSignon = 1, kPacket, kSyncTick, kConsoleCmd, kUserCmd, kDataTables, kStop };

SourcePlayers ReadWith(DemoStream& frames, const SourceProtocol& protocol, const SourceEventRequest& wanted) {
  SourcePlayers result;
  result.Known = true;
  Roster roster(protocol.WidePlayerRecord());
  StringTables tables(protocol, [&roster](uint32_t slot, std::string_view data) { roster.Add(slot, data); });
  int32_t frameTick = 0;
  GameEventReading reading;
  const std::vector<std::string>& names = wanted.gameEvents;
  reading.found = [&](const GameEvent& event) {
    if (result.Events.size() == kMostGameEvents || std::find(names.begin(), names.end(), event.name) == names.end()) {
      return;
    }
    TimedGameEvent timed{frameTick, event};
    for (GameEvent::Field& field : timed.event.fields) {
      if (field.key == "userid" || field.key == "attacker" || field.key == "assister") field.text = roster.NameOf(field.number);
    }
    result.Events.push_back(std::move(timed));
  };
  if (wanted.sayText2 && protocol.network >= wanted.sayText2FromNetwork) {
    reading.userMessage = [&](uint32_t type, BitReader body) {
      if (type != *wanted.sayText2 || result.Events.size() == kMostGameEvents) return;
      // The sender's entity index, whether it is chat, the message and its parameters.
      const uint32_t sender = body.Read(8);
      const uint32_t chat = body.Read(8);
      TimedGameEvent line{frameTick, {"SayText2", {}}};
      line.event.fields.push_back({"sender", sender == 0 ? std::string() : roster.NameAt(sender - 1), sender});
      line.event.fields.push_back({"chat", {}, chat});
      line.event.fields.push_back({"message", body.ReadString(1024), 0});
      for (const char* param : {"param1", "param2", "param3", "param4"}) {
        line.event.fields.push_back({param, body.BitsLeft() >= 8 ? body.ReadString(1024) : std::string(), 0});
      }
      if (!body.Failed()) result.Events.push_back(std::move(line));
    };
  }
  GameEventReading* events = names.empty() && !reading.userMessage ? nullptr : &reading;
  // The snapshot frame and the frame with extra data took turns in command 8.
  const uint8_t snapshotCommand = protocol.demo >= 4 ? 9 : 8;
  bool complete = true;
  for (;;) {
    const auto command = frames.Byte();
    // Most recordings end inside the stop frame's tick: the stop itself is what counts.
    if (command == kStop) break;
    const auto tick = command ? frames.Int() : std::nullopt;
    if (!tick || (protocol.SlotByte() && !frames.Skip(1))) {
      complete = false;  // cut before its stop frame
      break;
    }
    result.LastTick = std::max(result.LastTick, *tick);
    frameTick = *tick;
    std::optional<std::string_view> block;
    if (*command == kSignon || *command == kPacket) {
      // Each player's view and the sequence numbers come first.
      if (frames.Skip(kCmdInfoSize * protocol.cmdInfoSlots + 8)) block = frames.Block(kLargestBlock);
      if (block) complete &= WalkNetMessages(BitReader(*block), protocol, tables, result.TickInterval, events);
    } else if (*command == kSyncTick) {
      continue;
    } else if (*command == kConsoleCmd || *command == kDataTables) {
      block = frames.Block(kLargestBlock);
    } else if (*command == kUserCmd || (*command == 8 && protocol.demo >= 4)) {
      block = frames.Skip(4) ? frames.Block(kLargestBlock) : std::nullopt;
    } else if (*command == snapshotCommand) {
      if ((block = frames.Block(kLargestBlock))) complete &= tables.Snapshot(BitReader(*block));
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

std::optional<SourceProtocol> ProtocolOf(std::string_view header) {
  if (header.substr(0, 8) != std::string_view("HL2DEMO\0", 8)) return std::nullopt;
  return KnownSourceProtocol(static_cast<int32_t>(Number(header, 8, 4, false)),
                             static_cast<int32_t>(Number(header, 12, 4, false)));
}

// Reads the frames after the header with `first`; network protocol 7 is read
// the other way too, with a reader `open` gives, when the first way does not
// reach the end.
SourcePlayers ReadDemo(std::unique_ptr<DemoStream> first, const std::function<std::unique_ptr<DemoStream>()>& open,
                       const SourceEventRequest& events) {
  const std::optional<std::string_view> header = first->Bytes(kHeaderSize);
  std::optional<SourceProtocol> protocol = header ? ProtocolOf(*header) : std::nullopt;
  if (!protocol) return {};
  SourcePlayers result = ReadWith(*first, *protocol, events);
  if (result.Complete || protocol->network != 7) return result;
  first.reset();  // the second way never holds the file twice
  protocol->updateHasEntryCount = false;
  const std::unique_ptr<DemoStream> again = open();
  if (!again || !again->Bytes(kHeaderSize)) return result;
  SourcePlayers other = ReadWith(*again, *protocol, events);
  return other.Complete ? other : result;
}

}  // namespace

SourcePlayers ReadSourcePlayers(std::string_view demo, const SourceEventRequest& events) {
  auto open = [demo] { return std::make_unique<DemoStream>(demo); };
  return ReadDemo(open(), open, events);
}

std::optional<SourcePlayers> ReadSourcePlayerFile(const std::string& path, const SourceEventRequest& events) {
  // Read front to back, a piece at a time; a demo being recorded is not read half-way.
  auto open = [&path]() -> std::unique_ptr<DemoStream> {
    std::unique_ptr<SequentialFile> file = OpenForSequentialReading(path);
    return file ? std::make_unique<DemoStream>(std::move(file)) : nullptr;
  };
  std::unique_ptr<DemoStream> first = open();
  if (!first) return std::nullopt;
  return ReadDemo(std::move(first), open, events);
}
