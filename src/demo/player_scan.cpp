#include "demo/player_scan.h"

#include <charconv>
#include <cstring>
#include <unordered_map>

#include "core/file_io.h"
#include "core/text.h"
#include "demo/steam_id.h"

namespace {

constexpr std::string_view kMarker = "name\\";
constexpr std::string_view kSidKey = "*sid\\";
// The engine's info strings hold at most 256 bytes; a "*sid" farther from
// the name is not in the same string.
constexpr size_t kInfoReach = 512;

// The individual account's id after the first "*sid\" in `info`, if any.
std::optional<uint64_t> SidIn(std::string_view info) {
  for (size_t at = info.find(kSidKey); at != std::string_view::npos; at = info.find(kSidKey, at + 1)) {
    const char* digits = info.data() + at + kSidKey.size();
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(digits, info.data() + info.size(), id);
    if (error != std::errc() || end == digits) continue;
    // Clients outside Steam put other numbers there.
    if (id > kFirstSteamId64 && id - kFirstSteamId64 <= 0xffffffffull) return id;
  }
  return std::nullopt;
}

// The byte-by-byte rules of the marker (a byte that breaks it does not
// start a new one; a name runs to the next backslash and is cut at a NUL),
// run over blocks, jumping with memchr where the rules wait for one byte.
class Scanner {
 public:
  // `data[begin, end)` is scanned; up to kInfoReach bytes before `begin`
  // and after `end` (to `size`) are there to be looked at.
  void Scan(const char* data, size_t begin, size_t end, size_t size) {
    size_t at = begin;
    while (at < end) {
      if (state_ == 0) {
        const void* n = std::memchr(data + at, kMarker[0], end - at);
        if (n == nullptr) return;
        at = static_cast<size_t>(static_cast<const char*>(n) - data) + 1;
        state_ = 1;
      } else if (state_ < kMarker.size()) {
        state_ = data[at] == kMarker[state_] ? state_ + 1 : 0;
        ++at;
        if (state_ == kMarker.size()) StartName(data, at);
      } else {
        const void* slash = std::memchr(data + at, '\\', end - at);
        const size_t stop = slash == nullptr ? end : static_cast<size_t>(static_cast<const char*>(slash) - data);
        Take(std::string_view(data + at, stop - at));
        at = stop;
        if (slash == nullptr) return;
        EndName(data, at, size);
        ++at;
        state_ = 0;
      }
    }
  }

  std::vector<DemoPlayer> Players() { return std::move(players_); }

 private:
  void StartName(const char* data, size_t nameStart) {
    // The info string before the name runs back to the last NUL.
    const size_t from = nameStart > kInfoReach ? nameStart - kInfoReach : 0;
    std::string_view before(data + from, nameStart - from);
    if (const size_t nul = before.rfind('\0'); nul != std::string_view::npos) before.remove_prefix(nul + 1);
    sid_ = SidIn(before);
    name_.clear();
    cut_ = false;
  }

  void Take(std::string_view piece) {
    if (cut_) return;
    const size_t nul = piece.find('\0');
    cut_ = nul != std::string_view::npos;
    piece = piece.substr(0, std::min(nul, kLongestPlayerName - std::min(kLongestPlayerName, name_.size())));
    name_.append(piece);
  }

  void EndName(const char* data, size_t slash, size_t size) {
    // A name cut at a NUL ended its info string; otherwise the string goes on.
    if (!sid_ && !cut_) {
      std::string_view after(data + slash, std::min(size - slash, kInfoReach));
      after = after.substr(0, after.find('\0'));
      sid_ = SidIn(after);
    }
    // Looked up by name: comparing with every earlier name would grow with
    // the square of a hostile file's names.
    const auto known = index_.find(name_);
    if (known == index_.end()) {
      if (players_.size() == kMostPlayersOfADemo) return;
      index_.emplace(name_, players_.size());
      players_.push_back({name_, sid_, false});
    } else if (!players_[known->second].SteamId64) {
      players_[known->second].SteamId64 = sid_;
    }
  }

  size_t state_ = 0;
  std::string name_;
  bool cut_ = false;
  std::optional<uint64_t> sid_;
  std::vector<DemoPlayer> players_;
  std::unordered_map<std::string, size_t> index_;
};

constexpr size_t kBlock = 1 << 20;

}  // namespace

std::vector<DemoPlayer> ScanPlayers(std::string_view bytes) {
  Scanner scanner;
  scanner.Scan(bytes.data(), 0, bytes.size(), bytes.size());
  return scanner.Players();
}

std::optional<std::vector<DemoPlayer>> ScanPlayerFile(const std::string& path) {
  const std::unique_ptr<SequentialFile> file = OpenForSequentialReading(path);
  if (!file) return std::nullopt;
  // The buffer holds kInfoReach bytes already scanned, then the bytes to
  // scan; the last kInfoReach of them wait for the next block unless the
  // file has ended, so that an info string is always seen whole.
  std::vector<char> buffer(kInfoReach + kBlock + kInfoReach);
  Scanner scanner;
  size_t scanned = 0;  // where the bytes not yet scanned begin
  size_t held = 0;
  for (bool end = false; !end;) {
    const std::optional<size_t> got = file->Read(buffer.data() + held, buffer.size() - held);
    if (!got) return std::nullopt;
    end = *got == 0;
    held += *got;
    const size_t until = end ? held : std::max(scanned, held - std::min(held, kInfoReach));
    scanner.Scan(buffer.data(), scanned, until, held);
    const size_t keepFrom = until - std::min(until, kInfoReach);
    std::memmove(buffer.data(), buffer.data() + keepFrom, held - keepFrom);
    held -= keepFrom;
    scanned = until - keepFrom;
  }
  return scanner.Players();
}

bool ListBoxOrder(const std::string& a, const std::string& b) { return text::ToLower(a) < text::ToLower(b); }
