// The events of Half-Life 1 demos written byte by byte: every server
// message walked (delta-compressed entities with the demo's own
// descriptions, bit-packed sounds, temporary entities), the game's messages
// found by the names the demo registered, and frames that are not
// understood ending the reading there.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo/halflife/halflife_events.h"
#include "fakes/cli_run.h"
#include "fakes/halflife_demo_writer.h"
#include "fakes/temp_folder.h"

namespace {

using namespace halflife_demo;

constexpr int kDeathMsg = 70, kSayText = 99, kTextMsg = 77, kSendAudio = 81, kRoundTime = 90, kTeamScore = 91,
              kTeamInfo = 92;

// What a recording's loading segment brings: the server, two descriptions
// of entities, the game's messages by name, the players, the baselines.
std::vector<Frame> Loading(int deathMsg = kDeathMsg) {
  const std::vector<Field> entity = {{8, "modelindex", 10}, {0x80000004u, "origin[0]", 18}, {128, "model", 0}};
  BitWriter baseline;
  baseline.Bits(1, 11).Bits(1, 2);
  Delta(baseline, {{0, 7, 10}, {1, 1000, 18}});
  baseline.Bits(0xFFFF, 16).Bits(0, 6);
  return {Network(12.5f, 900,
                  ServerInfo(2) + DeltaDescription("entity_state_t", entity) +
                      DeltaDescription("entity_state_player_t", entity) + NewUserMessage(deathMsg, 255, "DeathMsg") +
                      NewUserMessage(kSayText, 255, "SayText") + NewUserMessage(kTextMsg, 255, "TextMsg") +
                      NewUserMessage(kSendAudio, 255, "SendAudio") + NewUserMessage(kRoundTime, 2, "RoundTime") +
                      NewUserMessage(kTeamScore, 255, "TeamScore") + NewUserMessage(kTeamInfo, 255, "TeamInfo") + UserInfo(0, 11, "Alice") + UserInfo(1, 12, "Bob") +
                      BitMessage(22, baseline)),
          SegmentEnd(12.5f, 901)};
}

std::string RoundTime() { return UserMessage(kRoundTime, Short(115), false); }
std::string Team(int entity, const std::string& team) { return UserMessage(kTeamInfo, Byte(entity) + Text(team)); }
std::string Death(int killer, int victim, const std::string& rest) {
  return UserMessage(kDeathMsg, Byte(killer) + Byte(victim) + rest);
}

// The entities of a frame: the player in entity 1 by one step, entity 5 by
// its number, sixteen zero bits at the end.
std::string Entities() {
  BitWriter bits;
  bits.Bits(2, 16).Bit(true).Bit(false).Bit(false);
  Delta(bits, {{0, 9, 10}, {1, 0x20001, 18}});
  bits.Bit(false).Bit(true).Bits(5, 11).Bit(false).Bit(false);
  Delta(bits, {{0, 300, 10}});
  bits.Bits(0, 16);
  return BitMessage(40, bits);
}

// A sound with its volume, from entity 3, at a position with a whole and a fraction on one axis.
std::string Sound() {
  BitWriter bits;
  bits.Bits(1, 9).Bits(255, 8).Bits(2, 3).Bits(3, 11).Bits(40, 8);
  bits.Bit(true).Bit(false).Bit(false).Bit(true).Bit(true).Bit(false).Bits(100, 12).Bits(4, 3);
  return BitMessage(6, bits);
}

std::string Match() {
  const std::string say = "\x02(TEAM) Bob : nice\n";
  return Demo("cstrike", Loading(),
              {Network(1.0f, 1,
                       RoundTime() + UserMessage(kTeamScore, Text("TERRORIST") + Short(0)) + Team(1, "TERRORIST") +
                           Team(2, "CT")),
               Network(30.25f, 2, Entities() + Death(1, 2, Byte(1) + Text("ak47"))),
               Network(31.0f, 3,
                       UserMessage(kSayText, Byte(1) + Text("#Cstrike_Chat_All") + Text("") + Text("gg\n")) +
                           UserMessage(kSayText, Byte(2) + Text(say)) +
                           UserMessage(kSayText, Byte(2) + Text("\x04[AMX] Bob has 100 HP")) +
                           UserMessage(kSayText, Byte(2) + Text("%s") + Text("\x01" "Bob (RADIO): Fire in the hole!"))),
               Network(45.0f, 4,
                       Sound() + Byte(23) + Byte(29) + std::string(5, '\1') + Byte(2) + std::string(16, '\1') +
                           Text("Round over soon") + Team(2, "TERRORIST") + Death(2, 1, Byte(0) + Text("glock18")) +
                           Death(0, 1, Byte(0) + Text("worldspawn"))),
               Network(60.0f, 5,
                       UserMessage(kSendAudio, Byte(0) + Text("%!MRAD_terwin") + Short(100)) +
                           UserMessage(kTextMsg, Byte(4) + Text("#Target_Bombed")) +
                           UserMessage(kTeamScore, Text("TERRORIST") + Short(1)) +
                           UserMessage(kTeamScore, Text("TERRORIST") + Short(1))),
               Network(61.0f, 6, UserInfo(1, 12, "Robert") + UserInfo(0, 11, "")),
               Network(65.0f, 7, RoundTime() + RoundTime() + UserInfo(2, 13, "Carol")),
               SegmentEnd(65.0f, 8)});
}

TEST(HalfLifeEvents, AMatchReadWholeAsTheTimelineSaysIt) {
  TempFolder folder;
  folder.Write("match.dem", Match());
  const CliRun text = Cli("timeline " + folder.File("match.dem"));
  EXPECT_EQ(text.status, 0) << text.out;
  EXPECT_EQ(text.out,
            "  0:01  R1   Round 1 starts\n"
            "  0:01  R1   Terrorists: 0\n"
            "  0:30  R1   Alice killed Bob with ak47 (headshot)\n"
            "  0:31  R1   Alice: gg\n"
            "  0:31  R1   Bob (team): nice\n"
            "  0:45  R1   Bob killed Alice with glock18 (team kill)\n"
            "  0:45  R1   Alice died with worldspawn\n"
            "  1:00  R1   Round 1 won by Terrorists (bomb exploded)\n"
            "  1:00  R1   Terrorists: 1\n"
            "  1:01  R1   Bob is now Robert\n"
            "  1:01  R1   Alice left\n"
            "  1:05  R2   Round 2 starts\n"
            "  1:05  R2   Carol joined\n");
  const CliRun json = Cli("timeline --json " + folder.File("match.dem"));
  EXPECT_NE(json.out.find("{\"seconds\":30.25,\"frame\":2,\"kind\":\"kill\",\"round\":1,\"killer\":\"Alice\","
                          "\"victim\":\"Bob\",\"weapon\":\"ak47\",\"headshot\":true,\"team_kill\":false}\n"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("{\"seconds\":31.00,\"frame\":3,\"kind\":\"chat\",\"round\":1,\"sender\":\"Bob\","
                          "\"text\":\"nice\",\"team_only\":true}\n"),
            std::string::npos);
  EXPECT_NE(json.out.find("{\"complete\":true,\"readInPart\":null}\n"), std::string::npos);
  const CliRun list = Cli("list --json " + folder.File("match.dem"));
  EXPECT_NE(list.out.find("\"kills\":3,\"rounds\":2,\"chat\":2,\"score\":{\"Terrorists\":1},\"error\":null}"),
            std::string::npos)
      << list.out;
}

// Mods that send their DeathMsg otherwise, and a demo that numbers it otherwise.
TEST(HalfLifeEvents, EachModsDeathMessageByItsName) {
  struct Case {
    std::string mod;
    int number;
    std::string rest;
    std::string weapon;
    std::optional<bool> headshot;
  };
  const Case cases[] = {
      {"valve", kDeathMsg, Text("crossbow"), "crossbow", std::nullopt},
      {"tfc", 200, Text("rocket"), "rocket", std::nullopt},
      {"dod", kDeathMsg, Byte(9), "9", std::nullopt},
      {"czero", 64, Byte(0) + Text("awp"), "awp", false},
  };
  for (const Case& c : cases) {
    const std::string demo = Demo(c.mod, Loading(c.number),
                                  {Network(3.0f, 1, UserMessage(c.number, Byte(2) + Byte(1) + c.rest))});
    const DemoEvents read = ReadHalfLifeEvents(demo);
    EXPECT_TRUE(read.complete) << c.mod;
    ASSERT_EQ(read.events.size(), 1u) << c.mod;
    const DemoEvent& kill = read.events[0];
    EXPECT_EQ(kill.kind, DemoEventKind::Kill);
    EXPECT_EQ(kill.killer, "Bob") << c.mod;
    EXPECT_EQ(kill.victim, "Alice") << c.mod;
    EXPECT_EQ(kill.weapon, c.weapon) << c.mod;
    EXPECT_EQ(kill.headshot, c.headshot) << c.mod;
    EXPECT_EQ(kill.frame, 1);
  }
}

// Each mod's scores: Day of Defeat names its side by a number, others by a name.
TEST(HalfLifeEvents, EachModsTeamScoreInItsSidesWords) {
  struct Case {
    std::string mod, body, team;
    int score;
  };
  const Case cases[] = {
      {"cstrike", Text("CT") + Short(3), "Counter-Terrorists", 3},
      {"czero", Text("TERRORIST") + Short(16), "Terrorists", 16},
      {"dod", Byte(2) + Short(5), "Axis", 5},
      {"tfc", Text("Blue") + Short(7) + Short(2), "Blue", 7},
  };
  for (const Case& c : cases) {
    const DemoEvents read =
        ReadHalfLifeEvents(Demo(c.mod, Loading(), {Network(3.0f, 1, UserMessage(kTeamScore, c.body))}));
    ASSERT_EQ(read.events.size(), 1u) << c.mod;
    EXPECT_EQ(read.events[0].kind, DemoEventKind::Score) << c.mod;
    EXPECT_EQ(read.events[0].team, c.team) << c.mod;
    EXPECT_EQ(read.events[0].score, c.score) << c.mod;
  }
}

// A frame that is not understood ends the reading before it: its own
// events (the kill ahead of the fault) are not taken, nor any after it.
TEST(HalfLifeEvents, AFrameNotUnderstoodEndsTheReadingBeforeIt) {
  BitWriter unknownField;
  unknownField.Bits(1, 16).Bit(true).Bit(false).Bit(false);
  Delta(unknownField, {{6, 1, 8}});
  unknownField.Bits(0, 16);
  BitWriter cutSound;
  cutSound.Bits(8, 9).Bits(0, 3);
  struct Case {
    std::string what;
    std::string messages;
  };
  const Case cases[] = {
      {"a message number the engine does not send", Byte(60)},
      {"a game's message never registered", Byte(120) + Byte(1) + Byte(0)},
      {"a variable message longer than the frame", UserMessage(kSayText, Byte(1) + Text("hi")).substr(0, 4)},
      {"a delta field the description does not have", BitMessage(40, unknownField)},
      {"a sound cut inside its bits", BitMessage(6, cutSound)},
      {"a temporary entity of no known type", Byte(23) + Byte(200)},
  };
  for (const Case& c : cases) {
    const std::string demo =
        Demo("cstrike", Loading(),
             {Network(10.0f, 2, Death(1, 2, Byte(0) + Text("usp"))),
              Network(40.0f, 3, Death(2, 1, Byte(0) + Text("glock18")) + c.messages),
              Network(50.0f, 4, Death(1, 2, Byte(1) + Text("deagle"))), SegmentEnd(50.0f, 5)});
    const DemoEvents read = ReadHalfLifeEvents(demo);
    EXPECT_FALSE(read.complete) << c.what;
    EXPECT_EQ(read.readInPart, "up to frame 3 (0:40)") << c.what;
    ASSERT_EQ(read.events.size(), 1u) << c.what;
    EXPECT_EQ(read.events[0].weapon, "usp") << c.what;
  }
}

// A game's message that ends too soon gives no event.
TEST(HalfLifeEvents, AMessageCutShortGivesNoEvent) {
  const std::string demo =
      Demo("cstrike", Loading(),
           {Network(3.0f, 1,
                    UserMessage(kTeamScore, "TERRORIST") + UserMessage(kTeamScore, Text("CT") + Byte(4)) +
                        Death(1, 2, "") + UserMessage(kSayText, Byte(1)))});
  const DemoEvents read = ReadHalfLifeEvents(demo);
  EXPECT_TRUE(read.complete);
  EXPECT_TRUE(read.events.empty()) << KindName(read.events[0].kind);
}

// A demo made to hold more events than any recording, and more sides than
// any game: the reader keeps its caps.
TEST(HalfLifeEvents, AHostileDemoKeepsTheCaps) {
  std::string kills;
  for (int i = 0; i < 60000; ++i) kills += Death(1, 2, Byte(0) + Text("x"));
  std::string sides;
  for (int i = 0; i < 40; ++i) sides += UserMessage(kTeamScore, Text("side" + std::to_string(i)) + Short(1));
  const DemoEvents read = ReadHalfLifeEvents(
      Demo("cstrike", Loading(), {Network(1.0f, 1, sides), Network(2.0f, 2, kills), Network(3.0f, 3, kills)}));
  EXPECT_TRUE(read.complete);
  ASSERT_EQ(read.events.size(), kMostDemoEvents);
  EXPECT_EQ(std::count_if(read.events.begin(), read.events.end(),
                          [](const DemoEvent& e) { return e.kind == DemoEventKind::Score; }),
            16);
}

TEST(HalfLifeEvents, CutAndUnfinishedDemos) {
  const std::vector<Frame> playback = {Network(10.0f, 2, Death(1, 2, Byte(0) + Text("usp"))),
                                       Network(40.0f, 3, Death(2, 1, Byte(0) + Text("glock18")))};
  // A game that crashed wrote no directory: its frames are read to the file's end.
  const DemoEvents unfinished = ReadHalfLifeEvents(Demo("cstrike", Loading(), playback, false));
  EXPECT_TRUE(unfinished.complete);
  EXPECT_EQ(unfinished.events.size(), 2u);
  // Cut inside the last frame's messages.
  const std::string whole = Demo("cstrike", Loading(), playback, false);
  const DemoEvents cut = ReadHalfLifeEvents(std::string_view(whole).substr(0, whole.size() - 3));
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.readInPart, "up to frame 3 (0:40)");
  EXPECT_EQ(cut.events.size(), 1u);
  // A frame of a type no demo has.
  std::vector<Frame> odd = playback;
  odd.push_back({12, 41.0f, 4, {}});
  const DemoEvents strange = ReadHalfLifeEvents(Demo("cstrike", Loading(), odd));
  EXPECT_FALSE(strange.complete);
  EXPECT_EQ(strange.readInPart, "up to frame 4 (0:41)");
  EXPECT_EQ(strange.events.size(), 2u);
}

}  // namespace
