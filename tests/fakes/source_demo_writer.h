// Source demos written bit by bit for tests: the frames, the network
// messages that carry the "userinfo" string table and the player records,
// in the layout the games write (Orange Box: demo protocol 3, network
// protocol 24; Left 4 Dead 2: demo protocol 4, network protocol 2012).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace source_demo {

class BitWriter {
 public:
  BitWriter& Bits(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (size_ % 8 == 0) bytes_.push_back('\0');
      if ((value >> i) & 1) bytes_.back() = static_cast<char>(bytes_.back() | (1 << (size_ % 8)));
      ++size_;
    }
    return *this;
  }
  BitWriter& Bit(bool value) { return Bits(value ? 1 : 0, 1); }
  BitWriter& Text(const std::string& text) {
    for (const char c : text) Bits(static_cast<unsigned char>(c), 8);
    return Bits(0, 8);
  }
  BitWriter& Bytes(const std::string& bytes) {
    for (const char c : bytes) Bits(static_cast<unsigned char>(c), 8);
    return *this;
  }
  BitWriter& Append(const BitWriter& other) {
    for (size_t i = 0; i < other.size_; ++i) Bit((other.bytes_[i / 8] >> (i % 8)) & 1);
    return *this;
  }
  BitWriter& VarInt(uint32_t value) {
    do {
      Bits((value & 0x7f) | (value > 0x7f ? 0x80 : 0), 8);
      value >>= 7;
    } while (value != 0);
    return *this;
  }
  size_t Size() const { return size_; }
  const std::string& Data() const { return bytes_; }

 private:
  std::string bytes_;
  size_t size_ = 0;
};

struct Player {
  std::string name;
  int32_t userId;
  std::string guid;
  uint32_t friendsId = 0;
  bool bot = false;
  bool tv = false;
};

inline void PutNumber(std::string& out, size_t at, uint64_t value, size_t size, bool bigEndian) {
  for (size_t i = 0; i < size; ++i) {
    out[at + (bigEndian ? size - 1 - i : i)] = static_cast<char>((value >> (8 * i)) & 0xff);
  }
}

// 132 bytes little-endian, or 144 bytes big-endian with the 64-bit id first.
inline std::string Record(const Player& p, bool wide = false, uint64_t xuid = 0) {
  const size_t base = wide ? 8 : 0;
  std::string out(wide ? 144 : 132, '\0');
  if (wide) PutNumber(out, 0, xuid, 8, true);
  out.replace(base, std::min<size_t>(p.name.size(), 31), p.name.substr(0, 31));
  PutNumber(out, base + 32, static_cast<uint32_t>(p.userId), 4, wide);
  out.replace(base + 36, std::min<size_t>(p.guid.size(), 32), p.guid.substr(0, 32));
  PutNumber(out, base + 72, p.friendsId, 4, wide);
  out[base + 108] = p.bot ? 1 : 0;
  out[base + 109] = p.tv ? 1 : 0;
  return out;
}

// Table entries as the engine encodes them: each follows the last one, has a
// key (the slot's number) and, when given, user data with a 14-bit length.
inline BitWriter Entries(const std::vector<std::string>& userData, bool dictionaryFlag = false) {
  BitWriter out;
  if (dictionaryFlag) out.Bit(false);
  for (size_t i = 0; i < userData.size(); ++i) {
    out.Bit(true).Bit(true).Bit(false).Text(std::to_string(i));
    out.Bit(!userData[i].empty());
    if (!userData[i].empty()) out.Bits(userData[i].size(), 14).Bytes(userData[i]);
  }
  return out;
}

// Network messages of the Orange Box generation (6-bit types, protocol 24).
inline BitWriter Tick(uint32_t tick) { return BitWriter().Bits(3, 6).Bits(tick, 32).Bits(0, 32); }

// `leftForDead2`: a 21-bit length and a dictionary flag instead of the varint.
inline BitWriter CreateTable(const std::string& name, uint32_t maxEntries, uint32_t entries,
                             const BitWriter& data, bool leftForDead2 = false) {
  int bits = 0;
  while ((1u << (bits + 1)) <= maxEntries) ++bits;
  BitWriter out;
  out.Bits(12, 6).Text(name).Bits(maxEntries, 16).Bits(entries, bits + 1);
  if (leftForDead2) out.Bits(data.Size(), 21);
  else out.VarInt(static_cast<uint32_t>(data.Size()));
  out.Bit(false).Bit(false);  // not fixed-size, not compressed
  if (leftForDead2) out.Bit(false);
  return out.Append(data);
}

// A table as networks 15 to 23 create it: a 20-bit length and the
// compressed flag.
inline BitWriter CreateTableOfNetwork21(const std::string& name, uint32_t maxEntries, uint32_t entries,
                                        const BitWriter& data) {
  int bits = 0;
  while ((1u << (bits + 1)) <= maxEntries) ++bits;
  BitWriter out;
  out.Bits(12, 6).Text(name).Bits(maxEntries, 16).Bits(entries, bits + 1).Bits(data.Size(), 20);
  out.Bit(false).Bit(false);  // not fixed-size, not compressed
  return out.Append(data);
}

inline BitWriter UpdateTable(uint32_t tableId, uint32_t entries, const BitWriter& data) {
  BitWriter out;
  out.Bits(13, 6).Bits(tableId, 5);
  out.Bit(entries != 1);
  if (entries != 1) out.Bits(entries, 16);
  out.Bits(data.Size(), 20);
  return out.Append(data);
}

inline BitWriter Print(const std::string& text) { return BitWriter().Bits(7, 6).Text(text); }
// The server's information as network protocol 24 (or 21, the same fields)
// sends it, with its tick interval.
inline BitWriter ServerInfo(float tickInterval, uint32_t network = 24) {
  uint32_t bits = 0;
  std::memcpy(&bits, &tickInterval, sizeof bits);
  BitWriter out;
  out.Bits(8, 6).Bits(network, 16).Bits(1, 32).Bits(1, 1).Bits(1, 1).Bits(0, 32).Bits(300, 16);
  for (int i = 0; i < 4; ++i) out.Bits(0, 32);  // the map's digest
  out.Bits(0, 8).Bits(24, 8).Bits(bits, 32).Bits('w', 8);
  out.Text("tf").Text("ctf_2fort").Text("sky_tf2_04").Text("a server").Bits(0, 1);
  return out;
}
// The game's event descriptions as svc_GameEventList sends them: per event
// its 9-bit number, its name and its keys (a 3-bit type, then the name;
// type 0 ends them). Types: 1 string, 2 float, 3 long, 4 short, 5 byte,
// 6 bool, 7 64-bit number.
struct EventDescription {
  uint32_t id;
  std::string name;
  std::vector<std::pair<uint32_t, std::string>> keys;
};
inline BitWriter EventList(const std::vector<EventDescription>& events) {
  BitWriter body;
  for (const EventDescription& e : events) {
    body.Bits(e.id, 9).Text(e.name);
    for (const auto& [type, key] : e.keys) body.Bits(type, 3).Text(key);
    body.Bits(0, 3);
  }
  BitWriter out;
  out.Bits(30, 6).Bits(events.size(), 9).Bits(body.Size(), 20);
  return out.Append(body);
}
// One svc_GameEvent: the event's number, then `values` in its keys' order.
inline BitWriter Event(uint32_t id, const BitWriter& values) {
  BitWriter body;
  body.Bits(id, 9).Append(values);
  BitWriter out;
  out.Bits(25, 6).Bits(body.Size(), 11);
  return out.Append(body);
}
// A user message of the game's number `type` (11-bit length, protocol 24).
inline BitWriter UserMessage(uint32_t type, const BitWriter& body) {
  BitWriter out;
  out.Bits(23, 6).Bits(type, 8).Bits(body.Size(), 11);
  return out.Append(body);
}
inline BitWriter GameEventOfBits(size_t bits) { return BitWriter().Bits(25, 6).Bits(bits, 11).Bits(0, bits); }

// Fills a packet's last byte with zero bits that are no message.
inline std::string Packet(const std::vector<BitWriter>& messages) {
  BitWriter out;
  for (const BitWriter& m : messages) out.Append(m);
  return out.Data();
}

class DemoWriter {
 public:
  DemoWriter(int32_t demoProtocol = 3, int32_t networkProtocol = 24) : demo_(demoProtocol) {
    bytes_.assign(1072, '\0');
    bytes_.replace(0, 8, std::string("HL2DEMO\0", 8));
    PutNumber(bytes_, 8, static_cast<uint32_t>(demoProtocol), 4, false);
    PutNumber(bytes_, 12, static_cast<uint32_t>(networkProtocol), 4, false);
    bytes_.replace(796, 2, "tf");
  }

  // A signon (1) or network packet (2) frame.
  DemoWriter& PacketFrame(const std::string& data, uint8_t command = 2) {
    Head(command);
    bytes_.append(76 * (demo_ >= 4 ? 4 : 1) + 8, '\0');
    return Block(data);
  }
  // The snapshot of every table: name, entries with 16-bit lengths, no client side.
  DemoWriter& Snapshot(const std::vector<std::pair<std::string, std::vector<std::string>>>& tables) {
    BitWriter out;
    out.Bits(tables.size(), 8);
    for (const auto& [name, entries] : tables) {
      out.Text(name).Bits(entries.size(), 16);
      for (const std::string& data : entries) {
        out.Text("x").Bit(!data.empty());
        if (!data.empty()) out.Bits(data.size(), 16).Bytes(data);
      }
      out.Bit(false);
    }
    Head(demo_ >= 4 ? 9 : 8);
    return Block(out.Data());
  }
  DemoWriter& ConsoleCommand(const std::string& text) {
    Head(4);
    return Block(text);
  }
  DemoWriter& SyncTick() {
    Head(3);
    return *this;
  }
  DemoWriter& Stop() {
    Head(7);
    return *this;
  }
  // The game's folder in the header ("tf" unless given).
  DemoWriter& GameFolder(const std::string& mod) {
    bytes_.replace(796, 260, mod + std::string(260 - mod.size(), '\0'));
    return *this;
  }
  // The tick the following frames are recorded at.
  DemoWriter& AtTick(int32_t tick) {
    tick_ = tick;
    return *this;
  }
  DemoWriter& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Head(uint8_t command) {
    bytes_.push_back(static_cast<char>(command));
    std::string tick(4, '\0');
    PutNumber(tick, 0, static_cast<uint32_t>(tick_), 4, false);
    bytes_ += tick;
    if (demo_ >= 4) bytes_.push_back('\0');
  }
  DemoWriter& Block(const std::string& data) {
    std::string length(4, '\0');
    PutNumber(length, 0, data.size(), 4, false);
    bytes_ += length + data;
    return *this;
  }

  int32_t demo_;
  int32_t tick_ = 0;
  std::string bytes_;
};

}  // namespace source_demo
