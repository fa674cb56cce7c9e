// The marks a player set while recording, kept beside the demo by the games
// with the demo support (Team Fortress 2 and others): "<demo>.json" and the
// lines of "_events.txt" in the demo's folder that name the demo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Bookmark {
  int32_t tick = 0;
  std::string kind;   // "Bookmark", "Killstreak", …
  std::string value;  // "General", "5", …
};

// Both files' marks, each once, in the order of their ticks; none when
// neither file is there.
std::vector<Bookmark> ReadBookmarks(const std::string& demoPath);

// Of one file's text; `demoName` is the demo's name without ".dem".
std::vector<Bookmark> BookmarksOfJson(const std::string& text);
std::vector<Bookmark> BookmarksOfEventsText(const std::string& text, const std::string& demoName);
