// The timeline pane's rows for a hand-made match: every event's words, the
// round rows with how the round ended, the score after it and each
// player's kills, the filters, the marks and the copied lines.
#include <gtest/gtest.h>

#include "library/demo_search.h"
#include "library/timeline_rows.h"

namespace {

// Only kind, time and round are set here; every other field keeps its default, so each event in
// Match sets just the fields its row is built from.
DemoEvent Event(DemoEventKind kind, double seconds, int round) {
  DemoEvent e;
  e.kind = kind;
  e.seconds = seconds;
  e.round = round;
  return e;
}

// Round 1 holds a headshot kill, a team kill, a death with no killer and a round end at 61 s
// followed by both teams' scores; round 2 holds a team chat, a bookmark, a rename at 3662 s (past
// the hour, so it prints as 1:01:02) and a leave at 3700 s. The join and the first chat come
// before any round, so they carry round 0.
DemoEvents Match() {
  DemoEvents read;
  read.complete = true;
  // The returned reference points into read.events, and emplace_back may move the vector's
  // elements. Each caller below finishes with its reference before the next add.
  auto add = [&](DemoEventKind kind, double seconds, int round) -> DemoEvent& {
    return read.events.emplace_back(Event(kind, seconds, round));
  };
  add(DemoEventKind::Join, 0, 0).name = "Alice";
  DemoEvent& chat = add(DemoEventKind::Chat, 2.9, 0);
  chat.sender = "Bob";
  chat.text = "hi";
  add(DemoEventKind::RoundStart, 5, 1).tick = 330;
  DemoEvent& kill = add(DemoEventKind::Kill, 20.5, 1);
  kill.killer = "Alice";
  kill.victim = "Bob";
  kill.weapon = "ak47";
  kill.headshot = true;
  kill.tick = 1353;
  DemoEvent& teamKill = add(DemoEventKind::Kill, 31, 1);
  teamKill.killer = "Alice";
  teamKill.victim = "Carol";
  teamKill.weapon = "glock";
  teamKill.teamKill = true;
  DemoEvent& world = add(DemoEventKind::Kill, 40, 1);
  world.victim = "Dave";
  world.weapon = "worldspawn";
  DemoEvent& end = add(DemoEventKind::RoundEnd, 61, 1);
  end.winner = "Terrorists";
  end.reason = "bomb exploded";
  DemoEvent& t = add(DemoEventKind::Score, 61, 1);
  t.team = "TERRORIST";
  t.score = 1;
  DemoEvent& ct = add(DemoEventKind::Score, 61, 1);
  ct.team = "CT";
  ct.score = 0;
  add(DemoEventKind::RoundStart, 66, 2);
  DemoEvent& team = add(DemoEventKind::Chat, 70, 2);
  team.sender = "Carol";
  team.text = "rush B";
  team.teamOnly = true;
  DemoEvent& mark = add(DemoEventKind::Bookmark, 75, 2);
  mark.name = "General";
  mark.text = "Bookmark";
  DemoEvent& rename = add(DemoEventKind::Rename, 3600 + 62, 2);
  rename.name = "Bobby";
  rename.text = "Bob";
  add(DemoEventKind::Leave, 3700, 2).name = "Carol";
  return read;
}

std::vector<std::string> Texts(const std::vector<TimelineRow>& rows) {
  std::vector<std::string> texts;
  // The "|R" suffix lets one string comparison check both a row's columns and whether it is a
  // round row.
  for (const TimelineRow& r : rows) texts.push_back(r.time + "|" + r.round + "|" + r.text + (r.roundRow ? "|R" : ""));
  return texts;
}

TEST(TimelineRows, EveryEventInItsWordsAndTheRoundsSetApart) {
  const DemoStory story = StoryOf(Match());
  // The round 1 row sits at the round's start and sums up the round end, the score after it and
  // the kills: Alice has 2 because the team kill counts and Dave's death has no killer. Round 2
  // never ends, so its row only carries the last score. Rows before round 1 leave the round column
  // empty.
  const std::vector<std::string> all = {
      "0:00||Alice joined",
      "0:02||Bob: hi",
      "0:05|1|Round 1  \u00B7  Terrorists win \u2014 bomb exploded  \u00B7  TERRORIST 1, CT 0  \u00B7  kills: Alice 2|R",
      "0:20|1|Alice killed Bob  ak47  headshot",
      "0:31|1|Alice killed Carol  glock  team kill",
      "0:40|1|Dave died  worldspawn",
      "1:01|1|Round 1: Terrorists win \u2014 bomb exploded",
      "1:01|1|Score: TERRORIST 1",
      "1:01|1|Score: CT 0",
      "1:06|2|Round 2  \u00B7  TERRORIST 1, CT 0|R",
      "1:10|2|Carol (team): rush B",
      "1:15|2|Bookmark General",
      "1:01:02|2|Bob is now Bobby",
      "1:01:40|2|Carol left",
  };
  // An empty filter and no marked events give one row per event plus one row per round.
  EXPECT_EQ(Texts(TimelineRowsOf(story, {}, {})), all);

  struct Case {
    TimelineFilter filter;
    std::vector<size_t> rows;  // of `all`
  };
  // Rounds keeps the round rows and the round-end event (2, 6, 9) but not the score events. The
  // player filter ignores case: "CAROL" finds her as victim (4), sender (10) and leaver (13).
  // Kills with "alice" drops Dave's death (5), which has no killer.
  const Case cases[] = {
      {{TimelineShow::Kills, ""}, {3, 4, 5}},
      {{TimelineShow::Rounds, ""}, {2, 6, 9}},
      {{TimelineShow::Chat, ""}, {1, 10}},
      {{TimelineShow::Bookmarks, ""}, {11}},
      {{TimelineShow::All, "CAROL"}, {4, 10, 13}},
      {{TimelineShow::Kills, "alice"}, {3, 4}},
      {{TimelineShow::Chat, "nobody"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const size_t i : c.rows) expected.push_back(all[i]);
    EXPECT_EQ(Texts(TimelineRowsOf(story, c.filter, {})), expected) << c.filter.player;
  }
}

TEST(TimelineRows, MomentsMarksAndCopiedLines) {
  const DemoStory story = StoryOf(Match());
  // The query marks Alice's headshot kill (row 3) and the chat containing "rush" (row 10); the
  // nearby round rows stay unmarked.
  const std::vector<TimelineRow> rows =
      TimelineRowsOf(story, {TimelineShow::All, ""}, DemoQuery("hs:alice chat:rush").MarkedEvents(story));
  std::vector<size_t> marked;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].marked) marked.push_back(i);
  }
  EXPECT_EQ(marked, (std::vector<size_t>{3, 10}));
  // The kill's own tick; a round row starts at the round's start.
  EXPECT_EQ(rows[3].moment.tick, 1353);
  EXPECT_DOUBLE_EQ(rows[3].moment.seconds, 20.5);
  EXPECT_FALSE(rows[3].moment.roundStart);
  EXPECT_TRUE(rows[2].moment.roundStart);
  EXPECT_EQ(rows[2].moment.tick, 330);
  // Bob's chat never set a tick, so its moment's tick tests false.
  EXPECT_FALSE(rows[1].moment.tick);
  // Each chosen row becomes time, round and text joined by tabs and ended with CRLF, in the order
  // given. Index 99 lies past the rows and adds nothing.
  EXPECT_EQ(TimelineLines(rows, {3, 10, 99}),
            "0:20\t1\tAlice killed Bob  ak47  headshot\r\n1:10\t2\tCarol (team): rush B\r\n");
}

TEST(TimelineRows, ADemoReadInPartSaysHowFar) {
  DemoEvents read = Match();
  read.complete = false;
  // readInPart is shown word for word after "Read in part: "; a complete read gives an empty
  // notice.
  read.readInPart = "up to frame 812 (0:41)";
  const DemoStory story = StoryOf(read);
  EXPECT_EQ(TimelineNotice(&story), "Read in part: up to frame 812 (0:41)");
  const DemoStory whole = StoryOf(Match());
  EXPECT_EQ(TimelineNotice(&whole), "");
  // A null story gives its own message rather than an empty notice.
  EXPECT_EQ(TimelineNotice(nullptr), "What happened in this demo could not be read.");
}

}  // namespace
