/*
 * Exercises DemoQuery against records that MakeSearchable builds from a file name, a DemoSummary
 * and, optionally, a DemoStory of events. It also checks FoldCase, on which case-insensitive
 * matching rests. A query splits into words that must all match. A word may carry a key such as
 * map:, player:, game:, kill: or multikill: that narrows it to one field. MarkedEvents gives one
 * flag per story event, telling which events the query's event words hit.
 */
#include "library/demo_search.h"

#include <gtest/gtest.h>

#include "core/case_folding.h"

namespace {

DemoSummary Demo(std::string game, std::string mod, std::string map, std::vector<DemoPlayer> players) {
  DemoSummary demo;
  demo.game = std::move(game);
  demo.mod = std::move(mod);
  demo.map = std::move(map);
  demo.players = std::move(players);
  return demo;
}

TEST(DemoSearch, EveryWordMustMatchAField) {
  struct Named {
    const char* file;
    DemoSummary demo;
  };
  const Named demos[] = {
      {"match1.dem", Demo("HL", "cstrike", "de_nuke", {{"Alpha", 76561198093760026ull, false}, {"Ünal", {}, false}})},
      {"Привет.dem", Demo("HL2", "tf", "pl_upward", {{"Дмитрий", {}, false}, {"山田", {}, false}})},
      // A CP1252 name as an old client wrote it: "Jürgen".
      {"old.dem", Demo("HL", "svencoop", "svencoop1", {{"J\xfcrgen", {}, false}})},
      {"nuke_fun.dem", Demo("HL", "dod", "dod_anzio", {})},
  };
  struct Case {
    const char* query;
    std::vector<const char*> expected;
  };
  // Bare words also search the file name ("NUKE" finds nuke_fun.dem, "привет" finds Привет.dem)
  // and player IDs. A keyed word searches only its own field, so "player:match" finds nothing. A
  // key with no value, like "map:", passes every demo. game: matches a game name for the mod as
  // well as the mod itself, as "counter-strike" finds cstrike. "JÜRGEN" can match the single-byte
  // name only if MakeSearchable turns that byte into ü before folding.
  const Case cases[] = {
      {"", {"match1.dem", "Привет.dem", "old.dem", "nuke_fun.dem"}},
      {"NUKE", {"match1.dem", "nuke_fun.dem"}},
      {"map:nuke", {"match1.dem"}},
      {"map:", {"match1.dem", "Привет.dem", "old.dem", "nuke_fun.dem"}},
      {"alpha nuke", {"match1.dem"}},
      {"alpha anzio", {}},
      {"player:alpha", {"match1.dem"}},
      {"player:match", {}},
      {"76561198093760026", {"match1.dem"}},
      {"player:7656119809", {"match1.dem"}},
      {"game:counter-strike", {"match1.dem"}},
      {"game:fortress", {"Привет.dem"}},
      {"game:TF", {"Привет.dem"}},
      {"game:svencoop", {"old.dem"}},
      {"дмитрий", {"Привет.dem"}},
      {"ДМИТРИЙ", {"Привет.dem"}},
      {"привет", {"Привет.dem"}},
      {"山田", {"Привет.dem"}},
      {"ünal", {"match1.dem"}},
      {"ÜNAL", {"match1.dem"}},
      {"JÜRGEN", {"old.dem"}},
      {"  \tdod_  ", {"nuke_fun.dem"}},
      {"Map:ANZIO", {"nuke_fun.dem"}},
  };
  for (const Case& c : cases) {
    const DemoQuery query(c.query);
    std::vector<const char*> found;
    for (const Named& d : demos) {
      if (query.Matches(MakeSearchable(d.file, d.demo))) found.push_back(d.file);
    }
    // Both sides become std::string so that text is compared; comparing the const char* vectors
    // would compare pointer values.
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()),
              std::vector<std::string>(c.expected.begin(), c.expected.end()))
        << "query: " << c.query;
  }
}

// What happened in each demo, made by hand: a kill is (killer, victim,
// weapon, headshot, round, seconds); a killer "" is the world.
struct Kill {
  const char* killer;
  const char* victim;
  const char* weapon;
  bool headshot;
  int round;
  double seconds;
};
// Appends the events in a fixed order: round starts for rounds 1 to 3 when rounds is set, then the
// kills, the chat lines and one bookmark named General. The read is marked complete before StoryOf
// turns it into a story.
DemoStory Story(const std::vector<Kill>& kills, const std::vector<std::pair<const char*, const char*>>& chat,
                bool rounds, bool bookmark) {
  DemoEvents read;
  read.complete = true;
  for (int round = 1; rounds && round <= 3; ++round) {
    DemoEvent& start = read.events.emplace_back();
    start.kind = DemoEventKind::RoundStart;
    start.round = round;
  }
  for (const Kill& k : kills) {
    DemoEvent& e = read.events.emplace_back();
    e.kind = DemoEventKind::Kill;
    e.killer = k.killer;
    e.victim = k.victim;
    e.weapon = k.weapon;
    e.headshot = k.headshot;
    e.round = k.round;
    e.seconds = k.seconds;
  }
  for (const auto& [sender, text] : chat) {
    DemoEvent& e = read.events.emplace_back();
    e.kind = DemoEventKind::Chat;
    e.sender = sender;
    e.text = text;
  }
  if (bookmark) {
    DemoEvent& e = read.events.emplace_back();
    e.kind = DemoEventKind::Bookmark;
    e.name = "General";
  }
  return StoryOf(read);
}

// The words about what happened: chat, kills, weapons, headshots, several
// kills of one player together, bookmarks; one player's words bind.
TEST(DemoSearch, WhatHappenedInTheDemos) {
  struct Named {
    const char* file;
    DemoSummary demo;
    DemoStory story;
  };
  const std::vector<DemoPlayer> counter = {{"Alice", {}, false}, {"Bob", {}, false}, {"Carol", {}, false}};
  // Each demo gives the keys something to tell apart. aces has Alice's three kills in round 1.
  // spread has Alice's three kills over rounds 1 to 3 and Carol's two headshots in round 2. dm has
  // no rounds, a kill of Frank by himself and a kill of Eve by the world. Neither of those last
  // two counts for kill: or killed:, which is why kill:frank and killed:eve find nothing.
  const Named demos[] = {
      {"aces.dem", Demo("HL", "cstrike", "de_dust2", counter),
       Story({{"Alice", "Bob", "ak47", true, 1, 10}, {"Alice", "Carol", "ak47", false, 1, 80},
              {"Alice", "Dave", "awp", false, 1, 95}, {"Bob", "Alice", "deagle", false, 2, 130}},
             {{"Bob", "gg wp"}}, true, true)},
      {"spread.dem", Demo("HL", "cstrike", "de_nuke", counter),
       Story({{"Alice", "Bob", "m4a1", false, 1, 10}, {"Alice", "Bob", "m4a1", false, 2, 20},
              {"Alice", "Bob", "m4a1", false, 3, 30}, {"Carol", "Bob", "usp", true, 2, 21},
              {"Carol", "Bob", "usp", true, 2, 60}},
             {{"Carol", "Nice one"}}, true, false)},
      {"dm.dem", Demo("HL", "valve", "crossfire", {{"Eve", {}, false}, {"Frank", {}, false}}),
       Story({{"Eve", "Frank", "crossbow", false, 0, 10}, {"Eve", "Frank", "crossbow", false, 0, 15},
              {"Eve", "Frank", "crossbow", false, 0, 25}, {"Frank", "Frank", "grenade", false, 0, 40},
              {"", "Eve", "world", false, 0, 50}, {"Eve", "Frank", "rpg", false, 0, 90}},
             {}, false, false)},
  };
  struct Case {
    const char* query;
    std::vector<const char*> expected;
  };
  // multikill:N needs N kills by one player in one group. Alice's round-one kills in aces count
  // although 70 s apart. Her m4a1 kills in spread do not, as they fall in three rounds. In dm,
  // with no rounds, Eve's fourth kill 65 s after her third stays apart, so multikill:4 finds
  // nothing. player: binds to these words: "player:alice multikill:2" skips spread, whose double
  // kill is Carol's, and "player:bob weapon:ak47" fails because Bob only died to the ak47.
  const Case cases[] = {
      {"chat:gg", {"aces.dem"}},
      {"GG", {"aces.dem"}},
      {"nice", {"spread.dem"}},
      {"chat:alice", {}},
      {"kill:alice", {"aces.dem", "spread.dem"}},
      {"killed:ALICE", {"aces.dem"}},
      {"killed:bob", {"aces.dem", "spread.dem"}},
      {"kill:frank", {}},
      {"killed:eve", {}},
      {"weapon:awp", {"aces.dem"}},
      {"hs:carol", {"spread.dem"}},
      {"hs:alice", {"aces.dem"}},
      {"multikill:3", {"aces.dem", "dm.dem"}},
      {"multikill:2", {"aces.dem", "spread.dem", "dm.dem"}},
      {"multikill:4", {}},
      {"player:alice multikill:3", {"aces.dem"}},
      {"multikill:2 player:carol", {"spread.dem"}},
      {"player:alice multikill:2", {"aces.dem"}},
      {"player:eve multikill:3", {"dm.dem"}},
      {"player:alice weapon:m4a1", {"spread.dem"}},
      {"player:bob weapon:ak47", {}},
      {"bookmark:", {"aces.dem"}},
      {"multikill:x", {}},
      {"killed:", {"aces.dem", "spread.dem", "dm.dem"}},
      {"map:nuke kill:carol", {"spread.dem"}},
  };
  for (const Case& c : cases) {
    const DemoQuery query(c.query);
    std::vector<std::string> found;
    for (const Named& d : demos) {
      if (query.Matches(MakeSearchable(d.file, d.demo, &d.story))) found.push_back(d.file);
    }
    EXPECT_EQ(found, std::vector<std::string>(c.expected.begin(), c.expected.end())) << "query: " << c.query;
  }
}

// The words about what happened mark the events they found, for the
// timeline pane: event numbers in the order Story makes them (round starts,
// kills, chat, the bookmark).
TEST(DemoSearch, TheWordsMarkTheEventsTheyFound) {
  // Event numbers in aces: 0 to 2 are the round starts, 3 to 5 Alice's kills, 6 Bob's deagle kill,
  // 7 the chat line and 8 the bookmark. In dm, with no rounds: 0 to 2 are Eve's crossbow kills, 3
  // Frank's grenade, 4 the world's kill of Frank and 5 the rpg kill.
  const DemoStory aces = Story({{"Alice", "Bob", "ak47", true, 1, 10}, {"Alice", "Carol", "ak47", false, 1, 80},
                                {"Alice", "Dave", "awp", false, 1, 95}, {"Bob", "Alice", "deagle", false, 2, 130}},
                               {{"Bob", "gg wp"}}, true, true);
  const DemoStory dm = Story({{"Eve", "Frank", "crossbow", false, 0, 10}, {"Eve", "Frank", "crossbow", false, 0, 15},
                              {"Eve", "Frank", "crossbow", false, 0, 25}, {"Frank", "Frank", "grenade", false, 0, 40},
                              {"", "Frank", "world", false, 0, 50}, {"Eve", "Frank", "rpg", false, 0, 90}},
                             {}, false, false);
  struct Case {
    const DemoStory* story;
    const char* query;
    std::vector<size_t> marked;
  };
  // Words about summary fields mark no events, so "map:dust2 player:alice" marks nothing though
  // both words fit aces. Several event words mark the union of their events. killed:frank skips 3
  // and 4, the self-kill and the world kill. In dm, multikill:2 marks all three of Eve's grouped
  // kills, not just a pair.
  const Case cases[] = {
      {&aces, "chat:gg", {7}},
      {&aces, "GG", {7}},
      {&aces, "kill:alice", {3, 4, 5}},
      {&aces, "killed:bob", {3}},
      {&aces, "hs:alice", {3}},
      {&aces, "weapon:awp", {5}},
      {&aces, "multikill:3", {3, 4, 5}},
      {&aces, "multikill:4", {}},
      {&aces, "player:bob multikill:1", {6}},
      {&aces, "multikill:3 chat:gg", {3, 4, 5, 7}},
      {&aces, "bookmark:", {8}},
      {&aces, "map:dust2 player:alice", {}},
      {&dm, "multikill:3", {0, 1, 2}},
      {&dm, "multikill:2", {0, 1, 2}},
      {&dm, "killed:frank", {0, 1, 2, 5}},
      {&dm, "player:eve multikill:x", {}},
  };
  for (const Case& c : cases) {
    const std::vector<bool> marks = DemoQuery(c.query).MarkedEvents(*c.story);
    // There is one flag per event, so index i is the event number.
    ASSERT_EQ(marks.size(), c.story->events.size()) << c.query;
    std::vector<size_t> marked;
    for (size_t i = 0; i < marks.size(); ++i) {
      if (marks[i]) marked.push_back(i);
    }
    EXPECT_EQ(marked, c.marked) << "query: " << c.query;
  }
}

// A story keeps its texts once each and whole characters of a long line.
TEST(DemoStory, TextsOnceAndLongLinesCutOnACharacter) {
  DemoEvents read;
  for (int i = 0; i < 3; ++i) {
    DemoEvent& e = read.events.emplace_back();
    e.kind = DemoEventKind::Chat;
    e.sender = "Дмитрий";
    e.text = std::string(3000, 'x');
  }
  // 1023 'a' plus the two-byte UTF-8 ж makes 1025 bytes; the cut drops ж whole rather than keep
  // half of it.
  read.events[2].text = std::string(1023, 'a') + "ж";
  const DemoStory story = StoryOf(read);
  // There are three texts: the sender's name, stored once for all three lines, the 3000-x line,
  // stored once for its two copies, and the cut a-line.
  EXPECT_EQ(story.texts.size(), 3u);
  for (const std::string& text : story.texts) EXPECT_LE(text.size(), kLongestStoryText);
  EXPECT_EQ(story.Text(story.events[2].second), std::string(1023, 'a'));
}

TEST(DemoSearch, CaseFoldsLettersOfEveryCasedScript) {
  struct Case {
    const char* text;
    const char* folded;
  };
  // Letters of cased scripts fold to lower case, including fullwidth Latin, and final sigma folds
  // to σ. The sign ×, scripts without case, emoji and İ stay as they are. Bytes that are not valid
  // UTF-8 pass through unchanged.
  const Case cases[] = {
      {"ABC xyz 09", "abc xyz 09"},
      {"ÀÉÎÕÜÝ Þ ×", "àéîõüý þ ×"},
      {"ŁĄŻŹŚĆŃ ŐŰ Ÿ", "łążźśćń őű ÿ"},
      {"ΑΒΓ ΣΟΦΙΑ Ά Ώ", "αβγ σοφια ά ώ"},
      {"ς", "σ"},
      {"ЁЖИК ЇЄ Ѣ Ӂ", "ёжик їє ѣ ӂ"},
      {"ԱԲԳ", "աբգ"},
      {"ẠẶỄ", "ạặễ"},
      {"ＡＢＣ", "ａｂｃ"},
      {"山田 한국 😀", "山田 한국 😀"},
      {"İ", "İ"},
      {"\xff\xc3", "\xff\xc3"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

}  // namespace
