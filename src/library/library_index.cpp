/*
 * Keeps the library's demos in one binary file and reads it back, refusing any byte it cannot
 * account for. Writer appends little-endian numbers and length-prefixed texts, and Reader takes
 * them off the front of a view, failing when too few bytes remain or a length passes its limit.
 * Serializing writes the magic, the demo count, each demo with its story when it has one, then a
 * CRC-32 of all of that. Parsing checks the magic and checksum first, reads the fields in the same
 * order, and demands that nothing is left over.
 */
#include "library/library_index.h"

#include <array>
#include <bit>

#include "core/byte_order.h"
#include "core/file_io.h"
#include "core/file_system.h"

namespace {

constexpr std::string_view kMagic("REELLIB\x02", 8);
// The index of the release before, without the demos' events: read for what
// it holds, the demos read again for their events.
constexpr std::string_view kMagicWithoutEvents("REELLIB\x01", 8);

enum Flags : uint8_t { kRead = 1, kHasSize = 2, kHasSeconds = 4, kHasPlayers = 8, kHasStory = 16 };
// One event on disk is kind 1 + flags 1 + round 2 + seconds 4 + at 4 + score 4 + three text
// indices 12 = 28 bytes, which bounds the event count by the bytes left.
constexpr size_t kStoryEventSize = 28;

// What a real demo can give, and no more: a longer field or more players
// than a reader keeps make the index damaged.
constexpr size_t kLongestPath = 65536;      // a long path of the system's, spelt in any script
constexpr size_t kLongestField = 1024;     // the headers' fields are 260 bytes, an error a line
enum PlayerFlags : uint8_t { kHasSteamId = 1, kBot = 2 };

// A table-driven reflected CRC-32: the 256-entry table is built once, on the first call, and each
// byte then indexes it with the low byte of the running value.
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
  // A text is its byte length in four bytes, then its bytes with no terminator, so an empty text
  // is four zero bytes.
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
  // Fails without consuming anything when fewer than `bytes` remain, so a cut file ends in false
  // rather than in a read past the end.
  bool Number(uint64_t& value, int bytes) {
    if (bytes_.size() < static_cast<size_t>(bytes)) return false;
    value = LittleEndian(bytes_, 0, static_cast<size_t>(bytes));
    bytes_.remove_prefix(bytes);
    return true;
  }
  // The length is checked against what is left and against `longest` before anything is copied, so
  // a damaged length fails at once.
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

// The order here must match ReadStory exactly. Signed at and score go out as their 32-bit
// two's-complement pattern, and seconds as its float bits.
void WriteStory(Writer& w, const DemoStory& story) {
  w.Number(story.complete ? 1 : 0, 1);
  w.Text(story.readInPart);
  w.Number(story.texts.size(), 4);
  for (const std::string& text : story.texts) w.Text(text);
  w.Number(story.events.size(), 4);
  for (const DemoStory::Event& e : story.events) {
    w.Number(static_cast<uint8_t>(e.kind), 1);
    w.Number(e.flags, 1);
    w.Number(e.round, 2);
    w.Number(std::bit_cast<uint32_t>(e.seconds), 4);
    w.Number(static_cast<uint32_t>(e.at), 4);
    w.Number(static_cast<uint32_t>(e.score), 4);
    for (const uint32_t text : {e.first, e.second, e.third}) w.Number(text, 4);
  }
}

// Rejects a completeness byte other than 0 or 1, and a text count above the bytes left over four
// or above three per allowed event. Both bounds come before the resize, so a damaged count cannot
// build a huge vector.
bool ReadStory(Reader& r, DemoStory& story) {
  uint64_t complete = 0, texts = 0, events = 0;
  // Each text takes at least its length's four bytes.
  if (!r.Number(complete, 1) || complete > 1 || !r.Text(story.readInPart, kLongestField) || !r.Number(texts, 4) ||
      texts > r.Left() / 4 || texts > 3 * kMostDemoEvents) {
    return false;
  }
  story.complete = complete != 0;
  story.texts.resize(texts);
  for (std::string& text : story.texts) {
    if (!r.Text(text, kLongestStoryText)) return false;
  }
  if (!r.Number(events, 4) || events > r.Left() / kStoryEventSize || events > kMostDemoEvents) return false;
  story.events.resize(events);
  for (DemoStory::Event& e : story.events) {
    uint64_t kind = 0, flags = 0, round = 0, seconds = 0, at = 0, score = 0, first = 0, second = 0, third = 0;
    // A flags byte of 128 or more has a bit no story flag uses; a kind past Rename is refused.
    if (!r.Number(kind, 1) || kind > static_cast<uint8_t>(DemoEventKind::Rename) || !r.Number(flags, 1) ||
        flags >= 128 || !r.Number(round, 2) || !r.Number(seconds, 4) || !r.Number(at, 4) || !r.Number(score, 4) ||
        !r.Number(first, 4) || !r.Number(second, 4) || !r.Number(third, 4)) {
      return false;
    }
    // Each slot must be kNone or an index below the text count, so looking a text up in texts
    // stays in range.
    for (const uint64_t text : {first, second, third}) {
      if (text != DemoStory::kNone && text >= texts) return false;
    }
    // Casting back through uint32_t restores negatives: -5 was written as 0xFFFFFFFB and reads
    // back as -5.
    e = {static_cast<DemoEventKind>(kind), static_cast<uint8_t>(flags), static_cast<uint16_t>(round),
         std::bit_cast<float>(static_cast<uint32_t>(seconds)), static_cast<int32_t>(at), static_cast<int32_t>(score),
         static_cast<uint32_t>(first), static_cast<uint32_t>(second), static_cast<uint32_t>(third)};
  }
  return true;
}

// The seven texts are always written, even when empty; size, seconds, players and story follow in
// that order, each only when its flag bit is set.
void WriteDemo(Writer& w, const LibraryDemo& demo) {
  const DemoSummary& s = demo.summary;
  w.Text(demo.path);
  w.Number(demo.size, 8);
  w.Number(demo.writeTime, 8);
  w.Number((demo.read ? kRead : 0) | (s.size ? kHasSize : 0) | (s.seconds ? kHasSeconds : 0) |
               (s.players ? kHasPlayers : 0) | (demo.story ? kHasStory : 0),
           1);
  for (const std::string* text : {&s.game, &s.mod, &s.map, &s.client, &s.tv, &s.date, &s.error}) w.Text(*text);
  if (s.size) w.Number(*s.size, 8);
  if (s.seconds) w.Number(std::bit_cast<uint64_t>(*s.seconds), 8);
  if (s.players) {
    w.Number(s.players->size(), 4);
    for (const DemoPlayer& p : *s.players) {
      w.Text(p.Name);
      w.Number((p.SteamId64 ? kHasSteamId : 0) | (p.Bot ? kBot : 0), 1);
      if (p.SteamId64) w.Number(*p.SteamId64, 8);
    }
  }
  if (demo.story) WriteStory(w, *demo.story);
}

// An empty path is refused. The flags byte may be at most 31 (all five bits) in the current
// format, but only 15 in the older one, so a story flag there makes the whole index damaged.
bool ReadDemo(Reader& r, LibraryDemo& demo, bool withStory) {
  DemoSummary& s = demo.summary;
  uint64_t flags = 0;
  if (!r.Text(demo.path, kLongestPath) || demo.path.empty() || !r.Number(demo.size, 8) || !r.Number(demo.writeTime, 8) ||
      !r.Number(flags, 1) || flags > (withStory ? 31u : 15u)) {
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
  if ((flags & kHasPlayers) != 0) {
    uint64_t count = 0;
    // Each player takes at least five bytes.
    if (!r.Number(count, 4) || count > r.Left() / 5 || count > kMostPlayersOfADemo) return false;
    // The count was first bounded by the bytes left over five and by kMostPlayersOfADemo, so this
    // vector of default players cannot outgrow the file.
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
  }
  if ((flags & kHasStory) == 0) return true;
  return ReadStory(r, demo.story.emplace());
}

}  // namespace

// The checksum covers the magic and every demo and is appended last, so the file ends in four
// bytes of CRC.
std::string SerializeLibraryIndex(const std::vector<LibraryDemo>& demos) {
  Writer w;
  w.Bytes() = kMagic;
  w.Number(demos.size(), 4);
  for (const LibraryDemo& demo : demos) WriteDemo(w, demo);
  w.Number(Crc32(w.Bytes()), 4);
  return std::move(w.Bytes());
}

std::optional<std::vector<LibraryDemo>> ParseLibraryIndex(std::string_view bytes) {
  // At least sixteen bytes: eight of magic, four of count and four of checksum.
  if (bytes.size() < kMagic.size() + 8) return std::nullopt;
  const std::string_view magic = bytes.substr(0, kMagic.size());
  if (magic != kMagic && magic != kMagicWithoutEvents) return std::nullopt;
  // The checksum is over everything but the last four bytes, and it is checked before any field is
  // read.
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint64_t stored = 0;
  Reader tail(bytes.substr(body.size()));
  if (!tail.Number(stored, 4) || stored != Crc32(body)) return std::nullopt;
  Reader r(body.substr(kMagic.size()));
  uint64_t count = 0;
  // Each demo takes at least 50 bytes (a path of one byte, seven empty
  // texts, two numbers, the flags).
  if (!r.Number(count, 4) || count > r.Left() / 50) return std::nullopt;
  // The count was bounded by the bytes left over 50, so a damaged count fails before that many
  // demos are allocated.
  std::vector<LibraryDemo> demos(count);
  for (LibraryDemo& demo : demos) {
    if (!ReadDemo(r, demo, magic == kMagic)) return std::nullopt;
  }
  // Bytes left after the last demo mean the count and the contents disagree, so the index is
  // refused.
  if (r.Left() != 0) return std::nullopt;
  return demos;
}

// A missing file gives no demos and leaves setAside false. A file that cannot be read or parsed is
// moved beside itself, and setAside takes what ReplaceFileWith returned.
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
