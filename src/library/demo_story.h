// A demo's events as the library keeps them for thousands of demos: each
// text (a name, a weapon, a chat line) once, the events as small records
// that point at them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_events.h"

// A chat line is at most this long in the game; the story keeps no more.
inline constexpr size_t kLongestStoryText = 1024;

struct DemoStory {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  enum Flags : uint8_t { kHeadshot = 1, kNoHeadshot = 2, kTeamKill = 4, kNoTeamKill = 8, kTeamOnly = 16, kHasScore = 32, kTick = 64 };
  struct Event {
    DemoEventKind kind = DemoEventKind::Kill;
    uint8_t flags = 0;
    uint16_t round = 0;
    float seconds = 0;
    int32_t at = 0;  // the tick (Source, bookmarks: kTick) or the frame (Half-Life 1)
    int32_t score = 0;
    // By kind: kill: killer, victim, weapon; round end: winner, reason;
    // score: team; chat: sender, text; bookmark: value, kind; join, leave:
    // the player; rename: the new name, the old one.
    uint32_t first = kNone, second = kNone, third = kNone;
  };
  std::vector<std::string> texts;
  std::vector<Event> events;
  bool complete = false;
  std::string readInPart;

  const std::string& Text(uint32_t index) const;
};

DemoStory StoryOf(const DemoEvents& read);

// What a demo's story comes to: its kills, rounds (started), chat lines,
// and each side's last score in the order the sides were first scored.
struct StoryCounts {
  size_t kills = 0, rounds = 0, chat = 0;
  std::vector<std::pair<std::string, int>> score;
};
StoryCounts CountsOf(const DemoStory& story);
// The last scores, the higher first: "16–14"; empty where none was given.
std::string ScoreText(const StoryCounts& counts);
// The events again, as the timeline shows them.
DemoEvents EventsOf(const DemoStory& story);
