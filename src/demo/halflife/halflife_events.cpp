#include "demo/halflife/halflife_events.h"

#include <array>
#include <map>

#include "core/byte_order.h"
#include "demo/demo_stream.h"
#include "demo/demo_timing.h"
#include "demo/halflife/server_messages.h"

namespace {

constexpr size_t kHeaderSize = 544;
// A network frame's view of the player and its sequence numbers.
constexpr size_t kDemoInfoAndSequences = 436 + 7 * 4;
// The engine's messages are far smaller; a longer block is no demo's.
constexpr size_t kLargestMessage = 1 << 20;
// Games have two or four sides; names past this many are not scored.
constexpr size_t kMostSides = 16;

enum Frame : uint8_t { kNetwork0, kNetwork1, kDemoStart, kConsole, kClientData, kSegmentEnd, kEvent, kWeaponAnim,
                       kSound, kDemoBuffer };

// How a mod's DeathMsg names the weapon: after a headshot byte, as a
// number, or as a name.
enum class DeathLayout { Name, HeadshotThenName, Number };

struct Mod {
  std::string_view folder;
  DeathLayout death;
  bool teamScoreByNumber;  // TeamScore names its team by a number
  // The two sides as the game's messages name them, and in words.
  std::array<std::pair<std::string_view, std::string_view>, 2> sides;
};
constexpr std::array<Mod, 3> kMods = {{
    {"cstrike", DeathLayout::HeadshotThenName, false, {{{"TERRORIST", "Terrorists"}, {"CT", "Counter-Terrorists"}}}},
    {"czero", DeathLayout::HeadshotThenName, false, {{{"TERRORIST", "Terrorists"}, {"CT", "Counter-Terrorists"}}}},
    {"dod", DeathLayout::Number, true, {{{"1", "Allies"}, {"2", "Axis"}}}},
}};

Mod ModOf(std::string_view folder) {
  for (const Mod& mod : kMods) {
    if (mod.folder == folder) return mod;
  }
  return {folder, DeathLayout::Name, false, {}};
}

// A side in words; a mod's own team names as they are.
std::string SideName(const Mod& mod, std::string_view team) {
  for (const auto& [name, words] : mod.sides) {
    if (!name.empty() && name == team) return std::string(words);
  }
  return std::string(team);
}

// The value of `key` in an info string ("\name\Alice\team\blue").
std::string InfoValue(std::string_view info, std::string_view key) {
  size_t at = 0;
  while (at < info.size() && info[at] == '\\') {
    const size_t keyEnd = info.find('\\', at + 1);
    if (keyEnd == std::string_view::npos) break;
    const size_t valueEnd = std::min(info.find('\\', keyEnd + 1), info.size());
    if (info.substr(at + 1, keyEnd - at - 1) == key) return std::string(info.substr(keyEnd + 1, valueEnd - keyEnd - 1));
    at = valueEnd;
  }
  return {};
}

// Reads a user message's body: bytes, shorts and strings.
class Body {
 public:
  explicit Body(std::string_view bytes) : bytes_(bytes) {}
  uint8_t Byte() { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : (ok_ = false, 0); }
  int16_t Short() {
    if (bytes_.size() - at_ < 2) return ok_ = false, 0;
    at_ += 2;
    return static_cast<int16_t>(LittleEndian(bytes_, at_ - 2, 2));
  }
  // A text up to its NUL, or up to the message's end where it has none.
  std::string Text() {
    if (at_ >= bytes_.size()) return ok_ = false, std::string();
    const size_t end = std::min(bytes_.find('\0', at_), bytes_.size());
    std::string text(bytes_.substr(at_, end - at_));
    at_ = std::min(end + 1, bytes_.size());
    return text;
  }
  bool More() const { return at_ < bytes_.size(); }
  bool Ok() const { return ok_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// A chat line without its colours (\x01 to \x04) and its line end.
std::string WithoutColours(std::string_view line) {
  std::string out;
  for (const char c : line) {
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
  }
  return out;
}


// Counter-Strike's messages at a round's end: the winner and why.
struct RoundMessage {
  std::string_view key, winner, reason;
};
constexpr std::array<RoundMessage, 17> kRoundMessages = {{
    {"#Terrorists_Win", "Terrorists", ""},
    {"#CTs_Win", "Counter-Terrorists", ""},
    {"#Round_Draw", "draw", ""},
    {"#Target_Bombed", "Terrorists", "bomb exploded"},
    {"#Bomb_Defused", "Counter-Terrorists", "bomb defused"},
    {"#Target_Saved", "Counter-Terrorists", "target saved"},
    {"#All_Hostages_Rescued", "Counter-Terrorists", "hostages rescued"},
    {"#Hostages_Not_Rescued", "Terrorists", "hostages not rescued"},
    {"#VIP_Escaped", "Counter-Terrorists", "VIP escaped"},
    {"#VIP_Assassinated", "Terrorists", "VIP assassinated"},
    {"#VIP_Not_Escaped", "Terrorists", "VIP did not escape"},
    {"#Terrorists_Escaped", "Terrorists", "terrorists escaped"},
    {"#Terrorists_Not_Escaped", "Counter-Terrorists", "terrorists did not escape"},
    {"#CTs_PreventEscape", "Counter-Terrorists", "escape prevented"},
    {"#Escaping_Terrorists_Neutralized", "Counter-Terrorists", "escaping terrorists neutralized"},
    {"#Game_Commencing", "", "game commencing"},
    {"#Game_will_restart_in", "", "game restarts"},
}};

const RoundMessage* RoundMessageOf(std::string_view key) {
  for (const RoundMessage& message : kRoundMessages) {
    if (message.key == key) return &message;
  }
  return nullptr;
}

// The players and the round as the demo tells them, and the events that
// come of the game's messages.
class Story {
 public:
  explicit Story(const Mod& mod) : mod_(mod) {}

  void StartFrame(double seconds, int32_t frame, bool initial) {
    seconds_ = seconds;
    frame_ = frame;
    initial_ = initial;
    pending_.clear();
  }
  // The frame was understood whole: its events count.
  void EndFrame(std::vector<DemoEvent>& events) {
    for (DemoEvent& event : pending_) events.push_back(std::move(event));
    committed_ = events.size();
    pending_.clear();
  }
  // A frame that was not understood gives no events.
  void DropFrame() { pending_.clear(); }

  void UserInfo(uint32_t slot, int32_t userId, std::string_view info) {
    Player& player = players_[slot];
    const bool proxy = !InfoValue(info, "*hltv").empty();
    const std::string name = info.empty() ? std::string() : InfoValue(info, "name");
    if (!initial_ && !proxy) {
      if (!player.name.empty() && (name.empty() || player.userId != userId)) {
        Add(DemoEventKind::Leave).name = player.name;
      }
      if (!name.empty() && (player.name.empty() || player.userId != userId)) {
        Add(DemoEventKind::Join).name = name;
      } else if (!name.empty() && name != player.name) {
        DemoEvent& rename = Add(DemoEventKind::Rename);
        rename.name = name;
        rename.text = player.name;
      }
    }
    if (name.empty() || player.userId != userId) player.team.clear();
    player.name = proxy ? std::string() : name;
    player.userId = userId;
  }

  void UserMessage(std::string_view name, std::string_view bytes) {
    Body body(bytes);
    if (name == "DeathMsg") {
      Death(body);
    } else if (name == "SayText") {
      Chat(body);
    } else if (name == "TextMsg") {
      body.Byte();  // where it shows
      if (const RoundMessage* message = RoundMessageOf(body.Text()); message && body.Ok()) {
        EndRound(message->winner, message->reason);
      }
    } else if (name == "TeamInfo") {
      const uint8_t entity = body.Byte();
      const std::string team = body.Text();
      if (body.Ok() && entity > 0) players_[entity - 1].team = team;
    } else if (name == "SendAudio") {
      body.Byte();
      const std::string sound = body.Text();
      if (!body.Ok()) return;
      if (sound == "%!MRAD_terwin") EndRound("Terrorists", "");
      if (sound == "%!MRAD_ctwin") EndRound("Counter-Terrorists", "");
      if (sound == "%!MRAD_rounddraw") EndRound("draw", "");
    } else if (name == "RoundTime") {
      // Sent when a round begins, again when its freeze time ends.
      if (round_ == 0 || roundEnded_) {
        ++round_;
        roundEnded_ = false;
        Add(DemoEventKind::RoundStart);
      }
    } else if (name == "TeamScore") {
      const std::string team = mod_.teamScoreByNumber ? std::to_string(body.Byte()) : body.Text();
      const int score = body.Short();
      // Sent again and again: a score that did not change is no event.
      if (!body.Ok() || (scores_.size() == kMostSides && scores_.count(team) == 0) || scores_[team] == score) return;
      scores_[team] = score;
      DemoEvent& event = Add(DemoEventKind::Score);
      event.team = SideName(mod_, team);
      event.score = score;
    }
  }

 private:
  struct Player {
    std::string name;
    int32_t userId = 0;
    std::string team;  // as TeamInfo names it ("TERRORIST", "CT", "SPECTATOR")
  };

  // A new event of this frame; past the cap, one that is thrown away.
  DemoEvent& Add(DemoEventKind kind) {
    DemoEvent& event = committed_ + pending_.size() < kMostDemoEvents ? pending_.emplace_back() : (spare_ = {});
    event.kind = kind;
    event.seconds = seconds_;
    event.frame = frame_;
    event.round = round_;
    return event;
  }

  // The player at an entity's number (its slot + 1); empty for the world.
  std::string NameAt(uint8_t entity) const { return entity == 0 ? std::string() : players_[entity - 1].name; }

  void Death(Body& body) {
    const uint8_t killer = body.Byte();
    const uint8_t victim = body.Byte();
    std::optional<bool> headshot;
    std::string weapon;
    switch (mod_.death) {
      case DeathLayout::HeadshotThenName:
        headshot = body.Byte() != 0;
        weapon = body.Text();
        break;
      case DeathLayout::Number: weapon = std::to_string(body.Byte()); break;
      case DeathLayout::Name: weapon = body.Text(); break;
    }
    if (!body.Ok()) return;
    DemoEvent& event = Add(DemoEventKind::Kill);
    event.killer = NameAt(killer);
    event.victim = NameAt(victim);
    event.weapon = weapon;
    event.headshot = headshot;
    const std::string& killerTeam = killer == 0 ? std::string() : players_[killer - 1].team;
    const std::string& victimTeam = victim == 0 ? std::string() : players_[victim - 1].team;
    if (killer != victim && !killerTeam.empty() && !victimTeam.empty()) event.teamKill = killerTeam == victimTeam;
  }

  // Counter-Strike sends a key ("#Cstrike_Chat_All") with the sender's
  // name and the text as its parameters; other mods and servers' plugins
  // the whole line ("Alice: gg"), or a format ("%s") with the line as its
  // parameter. A line that does not begin with the sender's name is a
  // notice of the server's, not something the player said.
  void Chat(Body& body) {
    const uint8_t sender = body.Byte();
    std::string first = body.Text();
    std::vector<std::string> parameters;
    while (body.More() && parameters.size() < 4) parameters.push_back(body.Text());
    if (!body.Ok() || sender == 0) return;
    const std::string name = NameAt(sender);
    if (name.empty()) return;
    std::string text;
    bool teamOnly = false;
    if (first.rfind("#", 0) == 0 && first.find("_Chat_") != std::string::npos) {
      if (parameters.empty()) return;
      text = WithoutColours(parameters.back());
      teamOnly = first.find("_All") == std::string::npos;
    } else {
      std::string line = WithoutColours(first);
      for (const std::string& parameter : parameters) {
        const size_t at = line.find("%s");
        if (at == std::string::npos) break;
        const size_t length = at + 2 < line.size() && line[at + 2] >= '1' && line[at + 2] <= '4' ? 3 : 2;
        line.replace(at, length, WithoutColours(parameter));
      }
      teamOnly = line.rfind("(TEAM) ", 0) == 0;
      size_t at = std::string::npos;
      size_t skip = 0;
      for (const std::string separator : {": ", " : "}) {
        at = line.find(name + separator);
        skip = name.size() + separator.size();
        if (at != std::string::npos) break;
      }
      if (at == std::string::npos) return;
      text = line.substr(at + skip);
    }
    DemoEvent& event = Add(DemoEventKind::Chat);
    event.sender = name;
    event.text = std::move(text);
    event.teamOnly = teamOnly;
  }

  // A round's end comes as a text and a radio sound: the first makes it,
  // the other completes it.
  void EndRound(std::string_view winner, std::string_view reason) {
    DemoEvent* end = nullptr;
    if (roundEnded_) {
      for (auto it = pending_.rbegin(); it != pending_.rend() && !end; ++it) {
        if (it->kind == DemoEventKind::RoundEnd) end = &*it;
      }
      if (!end) return;
    } else {
      end = &Add(DemoEventKind::RoundEnd);
      roundEnded_ = true;
    }
    if (end->winner.empty()) end->winner = winner;
    if (end->reason.empty()) end->reason = reason;
  }

  Mod mod_;
  std::array<Player, 256> players_;
  int round_ = 0;
  bool roundEnded_ = false;
  double seconds_ = 0;
  int32_t frame_ = 0;
  bool initial_ = true;
  std::vector<DemoEvent> pending_;
  std::map<std::string, std::optional<int>> scores_;  // by the side's name, at most kMostSides
  size_t committed_ = 0;  // events of the frames before
  DemoEvent spare_;
};

std::string HowFar(double seconds, int32_t frame) {
  return "up to frame " + std::to_string(frame) + " (" + Duration(seconds) + ")";
}

DemoEvents ReadFrames(DemoStream& stream) {
  DemoEvents result;
  const auto header = stream.Bytes(kHeaderSize);
  if (!header || header->substr(0, 8) != std::string_view("HLDEMO\0\0", 8)) return result;
  if (!HalfLifeProtocolKnown(LittleEndianInt32(*header, 8), LittleEndianInt32(*header, 12))) {
    result.readInPart = "the demo's protocols are not known";
    return result;
  }
  const std::string_view folder = header->substr(276, 260);
  Story story(ModOf(folder.substr(0, folder.find('\0'))));
  const int32_t directory = LittleEndianInt32(*header, 540);
  ServerMessages messages;
  ServerMessageHandlers handlers;
  handlers.userInfo = [&story](uint32_t slot, int32_t userId, std::string_view info) {
    story.UserInfo(slot, userId, info);
  };
  handlers.userMessage = [&story](std::string_view name, std::string_view body) { story.UserMessage(name, body); };
  int segment = 0;
  double seconds = 0;
  int32_t lastFrame = 0;
  for (;;) {
    // A finished demo's frames end where its directory begins; one that was
    // never finished, at the file's end.
    if (directory > 0 ? stream.Position() == static_cast<uint64_t>(directory) : stream.AtEnd()) {
      result.complete = segment > 0;
      break;
    }
    const auto type = stream.Byte();
    const auto time = stream.Float();
    const auto frame = stream.Int();
    if (!type || !time || !frame) break;
    // The loading segment's frames carry the server's clock: what happens
    // there happens at the start.
    seconds = segment == 0 ? 0 : *time;
    lastFrame = segment == 0 ? 0 : *frame;
    story.StartFrame(seconds, lastFrame, segment == 0);
    bool understood = true;
    switch (*type) {
      case kNetwork0:
      case kNetwork1: {
        const auto block = stream.Skip(kDemoInfoAndSequences) ? stream.Block(kLargestMessage) : std::nullopt;
        understood = block && messages.Walk(*block, handlers);
        break;
      }
      case kDemoStart: break;
      case kConsole: understood = stream.Skip(64); break;
      case kClientData: understood = stream.Skip(32); break;
      case kSegmentEnd: ++segment; break;
      case kEvent: understood = stream.Skip(84); break;
      case kWeaponAnim: understood = stream.Skip(8); break;
      case kSound: {
        understood = stream.Skip(4) && stream.Block(kLargestMessage) && stream.Skip(16);
        break;
      }
      case kDemoBuffer: understood = stream.Block(kLargestMessage).has_value(); break;
      default: understood = false;
    }
    if (!understood) {
      story.DropFrame();
      break;
    }
    story.EndFrame(result.events);
  }
  if (!result.complete) result.readInPart = HowFar(seconds, lastFrame);
  return result;
}

}  // namespace

bool HalfLifeProtocolKnown(int32_t demoProtocol, int32_t networkProtocol) {
  return demoProtocol == 5 && (networkProtocol == 47 || networkProtocol == 48);
}

DemoEvents ReadHalfLifeEvents(std::string_view demo) {
  DemoStream stream(demo);
  return ReadFrames(stream);
}

std::optional<DemoEvents> ReadHalfLifeEventFile(const std::string& path) {
  std::unique_ptr<SequentialFile> file = OpenForSequentialReading(path);
  if (!file) return std::nullopt;
  DemoStream stream(std::move(file));
  return ReadFrames(stream);
}
