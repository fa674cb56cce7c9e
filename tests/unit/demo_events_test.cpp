// What happened in a demo: the game events a Source demo describes itself,
// their values of every type, the timeline made of them, the bookmarks
// beside a demo, and `reeltender-demo timeline`.
#include <gtest/gtest.h>

#include <cstring>

#include "demo/bookmarks.h"
#include "demo/demo_events.h"
#include "demo/source/game_events.h"
#include "demo/source/source_events.h"
#include "fakes/cli_run.h"
#include "fakes/source_demo_writer.h"
#include "fakes/temp_folder.h"

namespace {

using namespace source_demo;

// Gives the float's bit pattern for a 32-bit field; memcpy copies the bytes without aliasing
// through a pointer cast.
uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The body of a message as the decoder gets it: past its type and length.
BitReader Body(const BitWriter& message, int headerBits) {
  // The bytes live in a static string so they outlast the return. The next Body call overwrites
  // them, so each reader is used before that call.
  static std::string bytes;
  bytes = message.Data();
  BitReader reader(bytes);
  // Callers pass the number of bits to skip: 6 + 9 + 20 for the list and 6 + 11 for an event.
  reader.Skip(static_cast<size_t>(headerBits));
  return reader;
}

// Event 7 has one key of each of the types 1 to 7, and the values are written in the same order.
// -12.75 reads as -12, and the 16-bit 0xFFFE as -2, so short is signed. Byte 200 stays 200. The
// wide value is two 32-bit words, low word first.
TEST(GameEvents, EveryKeyTypeIsReadInItsOrder) {
  const BitWriter list = EventList({{7, "everything",
                                     {{1, "text"}, {2, "float"}, {3, "long"}, {4, "short"}, {5, "byte"}, {6, "bool"},
                                      {7, "wide"}}}});
  GameEventDescriptions descriptions;
  // The second argument is the number of descriptions the list claims to hold.
  ASSERT_TRUE(descriptions.Read(Body(list, 6 + 9 + 20), 1));
  BitWriter values;
  values.Text("gg").Bits(FloatBits(-12.75f), 32).Bits(static_cast<uint32_t>(-70000), 32).Bits(0xFFFE, 16).Bits(200, 8).Bit(true);
  values.Bits(0x89abcdefu, 32).Bits(0x01100001u, 32);
  const auto event = descriptions.Decode(Body(Event(7, values), 6 + 11));
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, "everything");
  EXPECT_EQ(event->Text("text"), "gg");
  EXPECT_EQ(event->Number("float"), -12);
  EXPECT_EQ(event->Number("long"), -70000);
  EXPECT_EQ(event->Number("short"), -2);
  EXPECT_EQ(event->Number("byte"), 200);
  EXPECT_EQ(event->Number("bool"), 1);
  EXPECT_EQ(event->Number("wide"), 0x0110000189abcdefll);
  // A key the event does not have gives nullopt, not zero.
  EXPECT_EQ(event->Number("none"), std::nullopt);
  // An event the list did not describe, and one cut short.
  EXPECT_FALSE(descriptions.Decode(Body(Event(8, values), 6 + 11)));
  EXPECT_FALSE(descriptions.Decode(Body(Event(7, BitWriter().Text("gg")), 6 + 11)));
}

// The first list claims one event with 100 keys of type 3; the second claims two descriptions but
// holds one. Both are refused.
TEST(GameEvents, AListThatLiesIsRefused) {
  BitWriter many;
  many.Bits(1, 9).Text("e");
  for (int i = 0; i < 100; ++i) many.Bits(3, 3).Text("k" + std::to_string(i));
  many.Bits(0, 3);
  GameEventDescriptions descriptions;
  EXPECT_FALSE(descriptions.Read(Body(many, 0), 1)) << "more keys than any game describes";
  EXPECT_FALSE(descriptions.Read(Body(BitWriter().Bits(1, 9).Text("cut"), 0), 2)) << "fewer descriptions than it says";
}

// The numbers 11 and 12 are the user ids that the events below use as userid and attacker.
const Player kAlice{"Alice", 11, "STEAM_0:1:1", 3};
const Player kBob{"Bob", 12, "STEAM_0:1:2", 5};

// A Counter-Strike: Source match: Alice and Bob, a round, a headshot, the
// bomb, and a rename.
std::string CounterStrikeDemo() {
  // Only these descriptions are known; an event number outside them cannot be decoded.
  const std::vector<EventDescription> list = {
      {1, "round_start", {{3, "timelimit"}}},
      {2, "player_death", {{4, "userid"}, {4, "attacker"}, {1, "weapon"}, {6, "headshot"}}},
      {3, "round_end", {{5, "winner"}, {5, "reason"}, {1, "message"}}},
      {4, "player_changename", {{4, "userid"}, {1, "oldname"}, {1, "newname"}}},
      {5, "player_hurt", {{4, "userid"}, {4, "attacker"}}},
  };
  // ServerInfo(0.015f) makes one tick 0.015 seconds, so ticks 100, 2000, 3000 and 4000 fall at
  // 1.5, 30, 45 and 60 seconds.
  return DemoWriter(3, 24)
      .GameFolder("cstrike")
      .PacketFrame(Packet({ServerInfo(0.015f), CreateTable("downloadables", 8192, 0, BitWriter()),
                           CreateTable("userinfo", 256, 2, Entries({Record(kAlice), Record(kBob)})), EventList(list)}),
                   1)
      .AtTick(100)
      .PacketFrame(Packet({Tick(100), Event(1, BitWriter().Bits(115, 32))}))
      .AtTick(2000)
      .PacketFrame(Packet({Tick(2000), Event(5, BitWriter().Bits(12, 16).Bits(11, 16)),
                           Event(2, BitWriter().Bits(12, 16).Bits(11, 16).Text("ak47").Bit(true))}))
      .AtTick(3000)
      .PacketFrame(Packet({Tick(3000), Event(2, BitWriter().Bits(11, 16).Bits(0, 16).Text("world").Bit(false))}))
      .AtTick(4000)
      .PacketFrame(Packet({Tick(4000), Event(3, BitWriter().Bits(2, 8).Bits(0, 8).Text("#Target_Bombed")),
                           Event(4, BitWriter().Bits(12, 16).Text("Bob").Text("Robert"))}))
      .Stop()
      .Bytes();
}

TEST(SourceTimeline, KillsRoundsAndRenamesWithThePlayersOfTheirMoment) {
  // TimelineRequest("cstrike") chooses which events are kept; without a request none are kept.
  const SourcePlayers read = ReadSourcePlayers(CounterStrikeDemo(), TimelineRequest("cstrike"));
  ASSERT_TRUE(read.Complete);
  ASSERT_EQ(read.Events.size(), 5u) << "the hurt event is not asked for";
  // Names come from the userinfo table, which turns the user ids in each event into players.
  const std::vector<DemoEvent> timeline = SourceTimeline(read, "cstrike");
  ASSERT_EQ(timeline.size(), 5u);
  EXPECT_EQ(timeline[0].kind, DemoEventKind::RoundStart);
  EXPECT_EQ(timeline[0].round, 1);
  EXPECT_DOUBLE_EQ(timeline[0].seconds, 100 * double{0.015f});
  const DemoEvent& kill = timeline[1];
  EXPECT_EQ(kill.kind, DemoEventKind::Kill);
  EXPECT_EQ(kill.killer, "Alice");
  EXPECT_EQ(kill.victim, "Bob");
  EXPECT_EQ(kill.weapon, "ak47");
  EXPECT_EQ(kill.headshot, true);
  EXPECT_EQ(kill.tick, 2000);
  EXPECT_EQ(timeline[2].killer, "") << "attacker 0 is the world";
  EXPECT_EQ(timeline[2].victim, "Alice");
  EXPECT_EQ(timeline[2].headshot, false);
  EXPECT_EQ(timeline[3].kind, DemoEventKind::RoundEnd);
  EXPECT_EQ(timeline[3].winner, "Terrorists");
  EXPECT_EQ(timeline[3].reason, "bomb exploded");
  EXPECT_EQ(timeline[3].round, 1);
  EXPECT_EQ(timeline[4].kind, DemoEventKind::Rename);
  // For a rename, name holds the new name and text the old one.
  EXPECT_EQ(timeline[4].name, "Robert");
  EXPECT_EQ(timeline[4].text, "Bob");
  // Without being asked for, no event is kept.
  EXPECT_TRUE(ReadSourcePlayers(CounterStrikeDemo()).Events.empty());
}

// SayText2 in both forms real demos hold: the game's own message with the
// sender and the text as parameters, and a line a server's plugin wrote
// whole with colours; the sender is the player in the entity's slot.
TEST(SourceTimeline, ChatOfBothFormsWithoutTheServersNotices) {
  // Writes the entity, the chat flag, the message name and two parameters, followed by two empty
  // texts.
  auto say = [](uint32_t entity, uint32_t chat, const std::string& message, const std::string& param1 = "",
                const std::string& param2 = "") {
    BitWriter body;
    body.Bits(entity, 8).Bits(chat, 8).Text(message).Text(param1).Text(param2).Text("").Text("");
    return UserMessage(4, body);
  };
  const Player tv{"SourceTV", 2, "BOT", 0, false, true};
  // Entity numbers count from 1 over the userinfo entries, so 1 is SourceTV, 2 is Alice and 3 is
  // Bob. The notice from entity 0 and the joining line from SourceTV's slot give no chat; the
  // three messages from Alice and Bob remain.
  const std::string demo =
      DemoWriter(3, 24)
          .PacketFrame(Packet({ServerInfo(0.015f), CreateTable("downloadables", 8192, 0, BitWriter()),
                               CreateTable("userinfo", 256, 3, Entries({Record(tv), Record(kAlice), Record(kBob)}))}),
                       1)
          .AtTick(1000)
          .PacketFrame(Packet({say(2, 1, "TF_Chat_All", "Alice", "gg"), say(3, 1, "TF_Chat_Team", "Bob", "push mid"),
                               say(0, 0, "\x01\x07" "FFFFFFTip: use /settings"), say(1, 1, "dax is joining the server."),
                               say(3, 1, "\x01\x07" "B0C4DE[Platinum II] \x03" "Bob\x01 :  lol")}))
          .Stop()
          .Bytes();
  const SourcePlayers read = ReadSourcePlayers(demo, TimelineRequest("tf"));
  const std::vector<DemoEvent> timeline = SourceTimeline(read, "tf");
  ASSERT_EQ(timeline.size(), 3u);
  EXPECT_EQ(timeline[0].kind, DemoEventKind::Chat);
  EXPECT_EQ(timeline[0].sender, "Alice");
  EXPECT_EQ(timeline[0].text, "gg");
  EXPECT_FALSE(timeline[0].teamOnly);
  EXPECT_EQ(timeline[1].sender, "Bob");
  EXPECT_EQ(timeline[1].text, "push mid");
  EXPECT_TRUE(timeline[1].teamOnly);
  EXPECT_EQ(timeline[2].sender, "Bob");
  // For the plugin's line, the text is what follows the " :  " after the sender's name.
  EXPECT_EQ(timeline[2].text, "lol");
  EXPECT_EQ(timeline[2].tick, 1000);
  // Counter-Strike: Source's is the same number since its Orange Box release
  // (network protocol 24); a game whose chat number is not known has no chat.
  EXPECT_EQ(SourceTimeline(ReadSourcePlayers(demo, TimelineRequest("cstrike")), "cstrike").size(), 3u);
  EXPECT_TRUE(SourceTimeline(ReadSourcePlayers(demo, TimelineRequest("dod")), "dod").empty());
  // Network protocol 21 with its own form of the userinfo table.
  const std::string older =
      DemoWriter(3, 21)
          .PacketFrame(Packet({ServerInfo(0.015f, 21),
                               CreateTableOfNetwork21("userinfo", 256, 2, Entries({Record(kAlice), Record(kBob)}))}),
                       1)
          .PacketFrame(Packet({say(2, 1, "Cstrike_Chat_All", "Alice", "gg")}))
          .Stop()
          .Bytes();
  const SourcePlayers olderRead = ReadSourcePlayers(older, TimelineRequest("cstrike"));
  EXPECT_TRUE(olderRead.Complete);
  // The read is complete, yet under protocol 21 cstrike has no chat while tf keeps its one line.
  // The chat number therefore depends on both the game and the protocol.
  EXPECT_TRUE(SourceTimeline(olderRead, "cstrike").empty());
  EXPECT_EQ(SourceTimeline(ReadSourcePlayers(older, TimelineRequest("tf")), "tf").size(), 1u);
}

// The JSON file beside the demo and the _events.txt lines naming this demo are merged. General at
// 20000 appears in both and is listed once. The results are sorted by tick. The JSON entry without
// a tick, the other demo's line and the "at lots" line are dropped.
TEST(Bookmarks, BothFilesOnceEachAndOnlyThisDemosLines) {
  const std::string json =
      "{\"events\" : [ {\"name\":\"Bookmark\",\"value\":\"General\",\"tick\":20000},\n"
      "  {\"name\":\"Killstreak\",\"value\":\"5\",\"tick\":900}, {\"name\":\"Bookmark\",\"value\":\"no tick\"} ] }";
  const std::string events =
      ">\r\n[2023/11/08 23:48] Bookmark General (\"2023-11-08_23-32-45\" at 20000)\r\n"
      "[2023/11/08 23:49] Bookmark Clutch round (\"2023-11-08_23-32-45\" at 25000)\r\n"
      "[2023/11/09 20:01] Bookmark General (\"another_demo\" at 100)\r\n"
      "[2023/11/09 20:01] Bookmark General (\"2023-11-08_23-32-45\" at lots)\r\n";
  TempFolder folder;
  folder.Write("2023-11-08_23-32-45.dem", "HL2DEMO");
  folder.Write("2023-11-08_23-32-45.json", json);
  folder.Write("_events.txt", events);
  const std::vector<Bookmark> marks = ReadBookmarks(folder.File("2023-11-08_23-32-45.dem"));
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].tick, 900);
  EXPECT_EQ(marks[0].kind, "Killstreak");
  EXPECT_EQ(marks[0].value, "5");
  EXPECT_EQ(marks[1].tick, 20000);
  EXPECT_EQ(marks[1].value, "General");
  EXPECT_EQ(marks[2].tick, 25000);
  EXPECT_EQ(marks[2].value, "Clutch round");
  // Cut and hostile files give what they held before the fault.
  EXPECT_EQ(BookmarksOfJson(json.substr(0, 70)).size(), 1u);
  // An oversized tick gives no bookmark.
  EXPECT_TRUE(BookmarksOfJson("{\"events\":[{\"name\":\"Bookmark\",\"tick\":99999999999}]}").empty());
  // 100000 nested brackets give an empty result.
  EXPECT_TRUE(BookmarksOfJson(std::string(100000, '[')).empty());
  // A demo with neither file beside it has no bookmarks.
  EXPECT_TRUE(ReadBookmarks(folder.File("elsewhere.dem")).empty());
}

TEST(Cli, TimelineListsTheEventsAsLinesOrJson) {
  TempFolder folder;
  folder.Write("match.dem", CounterStrikeDemo());
  folder.Write("match.json", "{\"events\":[{\"name\":\"Bookmark\",\"value\":\"General\",\"tick\":2500}]}");
  // Times are minutes and whole seconds, with the fraction cut off: tick 100 at 1.5 s shows 0:01,
  // and the bookmark at tick 2500 (37.5 s) shows 0:37. The bookmark is placed between the kills by
  // its tick.
  const CliRun text = Cli("timeline " + folder.File("match.dem"));
  EXPECT_EQ(text.status, 0) << text.out;
  EXPECT_EQ(text.out,
            "  0:01  R1   Round 1 starts\n"
            "  0:30  R1   Alice killed Bob with ak47 (headshot)\n"
            "  0:37  R1   Bookmark General\n"
            "  0:45  R1   Alice died\n"
            "  1:00  R1   Round 1 won by Terrorists (bomb exploded)\n"
            "  1:00  R1   Bob is now Robert\n");
  const CliRun json = Cli("timeline --json " + folder.File("match.dem"));
  EXPECT_EQ(json.status, 0);
  // The JSON gives seconds with two decimals, and team_kill is null when unknown. A last line
  // reports whether the read was complete.
  EXPECT_EQ(json.out,
            "{\"seconds\":1.50,\"tick\":100,\"kind\":\"round_start\",\"round\":1}\n"
            "{\"seconds\":30.00,\"tick\":2000,\"kind\":\"kill\",\"round\":1,\"killer\":\"Alice\",\"victim\":\"Bob\","
            "\"weapon\":\"ak47\",\"headshot\":true,\"team_kill\":null}\n"
            "{\"seconds\":37.50,\"tick\":2500,\"kind\":\"bookmark\",\"round\":1,\"name\":\"General\",\"text\":\"Bookmark\"}\n"
            "{\"seconds\":45.00,\"tick\":3000,\"kind\":\"kill\",\"round\":1,\"killer\":\"\",\"victim\":\"Alice\","
            "\"weapon\":\"world\",\"headshot\":false,\"team_kill\":null}\n"
            "{\"seconds\":60.00,\"tick\":4000,\"kind\":\"round_end\",\"round\":1,\"winner\":\"Terrorists\","
            "\"reason\":\"bomb exploded\"}\n"
            "{\"seconds\":60.00,\"tick\":4000,\"kind\":\"rename\",\"round\":1,\"name\":\"Robert\",\"text\":\"Bob\"}\n"
            "{\"complete\":true,\"readInPart\":null}\n");
  // An HLDEMO header followed by zeros is read only in part, with the reason given in the summary.
  folder.Write("old.dem", std::string("HLDEMO\0\0", 8) + std::string(600, '\0'));
  const CliRun halfLife = Cli("timeline --json " + folder.File("old.dem"));
  EXPECT_EQ(halfLife.out, "{\"complete\":false,\"readInPart\":\"the demo's protocols are not known\"}\n");
  // A demo that does not exist ends with status 1.
  EXPECT_EQ(Cli("timeline " + folder.File("none.dem")).status, 1);
}

}  // namespace
