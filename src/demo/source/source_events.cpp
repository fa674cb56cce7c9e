#include "demo/source/source_events.h"

#include <array>
#include <string_view>

namespace {

std::string TeamName(const std::string& mod, int64_t team) {
  struct Sides {
    std::string_view mod, second, third;
  };
  static constexpr std::array<Sides, 3> kSides = {{
      {"cstrike", "Terrorists", "Counter-Terrorists"},
      {"tf", "RED", "BLU"},
      {"dod", "Allies", "Axis"},
  }};
  for (const Sides& sides : kSides) {
    if (sides.mod == mod && (team == 2 || team == 3)) return std::string(team == 2 ? sides.second : sides.third);
  }
  return team == 0 ? std::string() : "team " + std::to_string(team);
}

// A chat line without its colours: \x01 to \x06 switch them, \x07 and \x08
// bring six and eight digits of one.
std::string WithoutColours(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == 7 || c == 8) {
      i += c == 7 ? 6 : 8;
    } else if (c >= 0x20 || c == '\t') {
      out += line[i];
    }
  }
  return out;
}

// A message of the game's own ("TF_Chat_Team", "HL2MP_Chat_All") names the
// sender and the text as its parameters; a server's plugin writes the whole
// line itself ("[Rank] Name :  text"), the sender's name before the text.
void TakeChat(const GameEvent& e, DemoEvent& event) {
  event.sender = e.Text("sender");
  const std::string message = e.Text("message");
  const bool key = message.find("_Chat_") != std::string::npos && message.find(' ') == std::string::npos;
  if (key) {
    event.text = WithoutColours(e.Text("param2"));
    event.teamOnly = message.find("Team") != std::string::npos;
    return;
  }
  std::string line = WithoutColours(message);
  for (const std::string separator : {" : ", ": "}) {
    const size_t at = event.sender.empty() ? std::string::npos : line.find(event.sender + separator);
    if (at != std::string::npos) {
      line.erase(0, at + event.sender.size() + separator.size());
      break;
    }
  }
  event.text = line.substr(std::min(line.size(), line.find_first_not_of(' ')));
}

// Counter-Strike: Source's round message ("#Target_Bombed") in words; a
// message that only names the winner says nothing more.
std::string RoundReason(std::string message) {
  struct Reason {
    std::string_view key, words;
  };
  static constexpr std::array<Reason, 13> kReasons = {{
      {"#Target_Bombed", "bomb exploded"},
      {"#Bomb_Defused", "bomb defused"},
      {"#Target_Saved", "target saved"},
      {"#All_Hostages_Rescued", "hostages rescued"},
      {"#Hostages_Not_Rescued", "hostages not rescued"},
      {"#VIP_Escaped", "VIP escaped"},
      {"#VIP_Assassinated", "VIP assassinated"},
      {"#VIP_Not_Escaped", "VIP did not escape"},
      {"#Terrorists_Escaped", "terrorists escaped"},
      {"#Terrorists_Not_Escaped", "terrorists did not escape"},
      {"#CTs_PreventEscape", "escape prevented"},
      {"#Escaping_Terrorists_Neutralized", "escaping terrorists neutralized"},
      {"#Game_Commencing", "game commencing"},
  }};
  for (const Reason& reason : kReasons) {
    if (reason.key == message) return std::string(reason.words);
  }
  if (message == "#Terrorists_Win" || message == "#CTs_Win" || message == "#Round_Draw") return {};
  if (!message.empty() && message.front() == '#') message.erase(0, 1);
  return message;
}

}  // namespace

SourceEventRequest TimelineRequest(const std::string& mod) {
  SourceEventRequest request;
  request.gameEvents = {"player_death",    "round_start",   "round_end",      "teamplay_round_start",
                        "teamplay_round_win", "dod_round_start", "dod_round_win", "player_connect",
                        "player_disconnect",  "player_changename"};
  if (mod == "tf" || mod == "hl2mp") request.sayText2 = 4;
  // Counter-Strike: Source numbers it so since its Orange Box release.
  if (mod == "cstrike") {
    request.sayText2 = 4;
    request.sayText2FromNetwork = 24;
  }
  return request;
}

std::vector<DemoEvent> SourceTimeline(const SourcePlayers& read, const std::string& mod) {
  std::vector<DemoEvent> timeline;
  int round = 0;
  for (const TimedGameEvent& timed : read.Events) {
    const GameEvent& e = timed.event;
    DemoEvent event;
    event.tick = timed.tick;
    event.seconds = timed.tick * double{read.TickInterval};
    if (e.name == "player_death") {
      event.kind = DemoEventKind::Kill;
      event.victim = e.Text("userid");
      // Attacker 0 is the world; the victim's own id a suicide.
      event.killer = e.Number("attacker").value_or(0) == 0 ? std::string() : e.Text("attacker");
      event.weapon = e.Text("weapon");
      if (const auto headshot = e.Number("headshot")) event.headshot = *headshot != 0;
    } else if (e.name == "round_start" || e.name == "teamplay_round_start" || e.name == "dod_round_start") {
      // Team Fortress 2 starts a round again when its setup ends: one start a round.
      if (!timeline.empty() && timeline.back().kind == DemoEventKind::RoundStart) continue;
      event.kind = DemoEventKind::RoundStart;
      ++round;
    } else if (e.name == "round_end" || e.name == "teamplay_round_win" || e.name == "dod_round_win") {
      event.kind = DemoEventKind::RoundEnd;
      event.winner = TeamName(mod, e.Number("winner").value_or(e.Number("team").value_or(0)));
      event.reason = RoundReason(e.Text("message"));
    } else if (e.name == "SayText2") {
      // Only what players said: not the server's notices, nor SourceTV's.
      if (e.Number("chat").value_or(0) == 0 || e.Text("sender").empty()) continue;
      event.kind = DemoEventKind::Chat;
      TakeChat(e, event);
    } else if (e.name == "player_connect") {
      event.kind = DemoEventKind::Join;
      event.name = e.Text("name");
    } else if (e.name == "player_disconnect") {
      event.kind = DemoEventKind::Leave;
      event.name = e.Find("name") ? e.Text("name") : e.Text("userid");
    } else if (e.name == "player_changename") {
      event.kind = DemoEventKind::Rename;
      event.name = e.Text("newname");
      event.text = e.Text("oldname");
    } else {
      continue;
    }
    event.round = round;
    timeline.push_back(std::move(event));
  }
  return timeline;
}
