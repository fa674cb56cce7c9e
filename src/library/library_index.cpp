#include "library/library_index.h"

#include <array>
#include <bit>

#include "core/byte_order.h"
#include "core/file_io.h"
#include "core/file_system.h"

namespace {

constexpr std::string_view kMagic("REELLIB\x01", 8);

enum Flags : uint8_t { kRead = 1, kHasSize = 2, kHasSeconds = 4, kHasPlayers = 8 };

// What a real demo can give, and no more: a longer field or more players
// than a reader keeps make the index damaged.
constexpr size_t kLongestPath = 65536;      // a long path of the system's, spelt in any script
constexpr size_t kLongestField = 1024;     // the headers' fields are 260 bytes, an error a line
enum PlayerFlags : uint8_t { kHasSteamId = 1, kBot = 2 };

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char b : bytes) crc = table[(crc ^ static_cast<uint8_t>(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Writer {
 public:
  void Number(uint64_t value, int bytes) {
    AppendLittleEndian(out_, value, static_cast<size_t>(bytes));
  }
  void Text(const std::string& text) {
    Number(text.size(), 4);
    out_ += text;
  }
  std::string& Bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Number(uint64_t& value, int bytes) {
    if (bytes_.size() < static_cast<size_t>(bytes)) return false;
    value = LittleEndian(bytes_, 0, static_cast<size_t>(bytes));
    bytes_.remove_prefix(bytes);
    return true;
  }
  bool Text(std::string& text, size_t longest) {
    uint64_t length = 0;
    if (!Number(length, 4) || length > bytes_.size() || length > longest) return false;
    text.assign(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return true;
  }
  size_t Left() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

void WriteDemo(Writer& w, const LibraryDemo& demo) {
  const DemoSummary& s = demo.summary;
  w.Text(demo.path);
  w.Number(demo.size, 8);
  w.Number(demo.writeTime, 8);
  w.Number((demo.read ? kRead : 0) | (s.size ? kHasSize : 0) | (s.seconds ? kHasSeconds : 0) |
               (s.players ? kHasPlayers : 0),
           1);
  for (const std::string* text : {&s.game, &s.mod, &s.map, &s.client, &s.tv, &s.date, &s.error}) w.Text(*text);
  if (s.size) w.Number(*s.size, 8);
  if (s.seconds) w.Number(std::bit_cast<uint64_t>(*s.seconds), 8);
  if (!s.players) return;
  w.Number(s.players->size(), 4);
  for (const DemoPlayer& p : *s.players) {
    w.Text(p.Name);
    w.Number((p.SteamId64 ? kHasSteamId : 0) | (p.Bot ? kBot : 0), 1);
    if (p.SteamId64) w.Number(*p.SteamId64, 8);
  }
}

bool ReadDemo(Reader& r, LibraryDemo& demo) {
  DemoSummary& s = demo.summary;
  uint64_t flags = 0;
  if (!r.Text(demo.path, kLongestPath) || demo.path.empty() || !r.Number(demo.size, 8) || !r.Number(demo.writeTime, 8) ||
      !r.Number(flags, 1) || flags > 15) {
    return false;
  }
  demo.read = (flags & kRead) != 0;
  for (std::string* text : {&s.game, &s.mod, &s.map, &s.client, &s.tv, &s.date, &s.error}) {
    if (!r.Text(*text, kLongestField)) return false;
  }
  if ((flags & kHasSize) != 0) {
    uint64_t size = 0;
    if (!r.Number(size, 8)) return false;
    s.size = size;
  }
  if ((flags & kHasSeconds) != 0) {
    uint64_t bits = 0;
    if (!r.Number(bits, 8)) return false;
    s.seconds = std::bit_cast<double>(bits);
  }
  if ((flags & kHasPlayers) == 0) return true;
  uint64_t count = 0;
  // Each player takes at least five bytes.
  if (!r.Number(count, 4) || count > r.Left() / 5 || count > kMostPlayersOfADemo) return false;
  s.players.emplace(count);
  for (DemoPlayer& p : *s.players) {
    uint64_t playerFlags = 0;
    if (!r.Text(p.Name, kLongestPlayerName) || !r.Number(playerFlags, 1) || playerFlags > 3) return false;
    p.Bot = (playerFlags & kBot) != 0;
    if ((playerFlags & kHasSteamId) != 0) {
      uint64_t id = 0;
      if (!r.Number(id, 8)) return false;
      p.SteamId64 = id;
    }
  }
  return true;
}

}  // namespace

std::string SerializeLibraryIndex(const std::vector<LibraryDemo>& demos) {
  Writer w;
  w.Bytes() = kMagic;
  w.Number(demos.size(), 4);
  for (const LibraryDemo& demo : demos) WriteDemo(w, demo);
  w.Number(Crc32(w.Bytes()), 4);
  return std::move(w.Bytes());
}

std::optional<std::vector<LibraryDemo>> ParseLibraryIndex(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint64_t stored = 0;
  Reader tail(bytes.substr(body.size()));
  if (!tail.Number(stored, 4) || stored != Crc32(body)) return std::nullopt;
  Reader r(body.substr(kMagic.size()));
  uint64_t count = 0;
  // Each demo takes at least 50 bytes (a path of one byte, seven empty
  // texts, two numbers, the flags).
  if (!r.Number(count, 4) || count > r.Left() / 50) return std::nullopt;
  std::vector<LibraryDemo> demos(count);
  for (LibraryDemo& demo : demos) {
    if (!ReadDemo(r, demo)) return std::nullopt;
  }
  if (r.Left() != 0) return std::nullopt;
  return demos;
}

LoadedIndex LoadLibraryIndex(const std::string& file) {
  LoadedIndex loaded;
  if (!FileExists(file)) return loaded;
  const std::optional<std::string> bytes = ReadWholeFile(file);
  std::optional<std::vector<LibraryDemo>> demos;
  if (bytes) demos = ParseLibraryIndex(*bytes);
  if (demos) {
    loaded.demos = std::move(*demos);
    return loaded;
  }
  loaded.setAside = ReplaceFileWith(file, file + ".damaged");
  return loaded;
}

bool SaveLibraryIndex(const std::string& file, const std::vector<LibraryDemo>& demos) {
  return WriteThroughTemporary(file, file + ".new", [&] { return SerializeLibraryIndex(demos); });
}
