// What happened in a demo, in order: kills, rounds, chat, bookmarks, who
// joined, left or took another name. One reading for the command line's
// timeline (and, next, the library and Play from the moment).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demo/source/source_players.h"

enum class DemoEventKind { Kill, RoundStart, RoundEnd, Score, Chat, Bookmark, Join, Leave, Rename };

struct DemoEvent {
  DemoEventKind kind = DemoEventKind::Kill;
  double seconds = 0;            // from the start of the recording
  std::optional<int32_t> tick;   // Source demos
  std::optional<int32_t> frame;  // Half-Life 1 demos
  int round = 0;                 // 0 before the first round's start
  // Kill: the killer is empty for the world; a suicide names the victim twice.
  std::string killer, victim, weapon;
  std::optional<bool> headshot;  // none where the game does not say
  std::optional<bool> teamKill;  // none where the sides are not known
  // Round end: the winning side and why.
  std::string winner, reason;
  // Score: a side's score.
  std::string team;
  std::optional<int> score;
  // Chat.
  std::string sender, text;
  bool teamOnly = false;
  // Bookmark: its value ("General"), its kind of mark in `text`
  // ("Bookmark", "Killstreak"); join, leave: the player; rename: the new
  // name, the old one in `text`.
  std::string name;
};

struct DemoEvents {
  std::vector<DemoEvent> events;
  bool complete = false;  // the whole demo was read
  std::string readInPart;  // how far, when not
};

// More events than any real recording has: a reader keeps no more.
inline constexpr size_t kMostDemoEvents = 100000;

// "kill", "round_start", …: the words of the timeline's JSON.
const char* KindName(DemoEventKind kind);

// The events of a demo and the bookmarks beside it; none when the file
// cannot be opened or is no demo.
std::optional<DemoEvents> ReadDemoEvents(const std::string& path);
// The same of a Source demo at `path` whose frames were read already with
// TimelineRequest(mod).
DemoEvents SourceDemoEvents(const SourcePlayers& read, const std::string& mod, const std::string& path);
