// The rows of the library's timeline pane for one demo: its events in
// order, each round set apart by a row at its start (how it ended, the
// score after it, each player's kills in it), filtered by kind and player,
// the ones the search found marked. Texts are UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_moment.h"
#include "library/demo_story.h"

enum class TimelineShow { All, Kills, Rounds, Chat, Bookmarks };
inline constexpr std::array<const char*, 5> kTimelineShowNames = {"All events", "Kills", "Rounds", "Chat",
                                                                 "Bookmarks"};
inline constexpr std::array<const char*, 3> kTimelineColumnTitles = {"Time", "Round", "Event"};

struct TimelineRow {
  std::string time;   // "m:ss"
  std::string round;  // the round's number, empty before the first
  std::string text;
  bool roundRow = false;
  bool marked = false;
  DemoMoment moment;  // where "Play from here" starts (less the lead)
};

struct TimelineFilter {
  TimelineShow show = TimelineShow::All;
  std::string player;  // rows whose text holds it, letter case aside; empty: all
};

// `marked` by event index, as DemoQuery::MarkedEvents gives it (may be empty).
std::vector<TimelineRow> TimelineRowsOf(const DemoStory& story, const TimelineFilter& filter,
                                        const std::vector<bool>& marked);

// What the pane says above the rows: a demo read in part says how far.
std::string TimelineNotice(const DemoStory* story);

// The rows as text lines, "m:ss<TAB>round<TAB>event", CR LF after each.
std::string TimelineLines(const std::vector<TimelineRow>& rows, const std::vector<size_t>& which);
