// The readers and the fixer on real demos recorded by the games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "corpus.h"
#include "demo/demo_events.h"
#include "demo/demo_fixer.h"
#include "core/utf8.h"
#include "demo/demo_header.h"
#include "demo/demo_timing.h"
#include "demo/player_scan.h"
#include "demo/source/source_players.h"
#include "core/path.h"
#include "fakes/temp_folder.h"
#include "support/reference_replace.h"

namespace {

// Header fields are compared against the manifest's values cut to their first 40 characters.
std::string Cut40(const std::string& s) { return s.substr(0, 40); }

TEST(RealData, HalfLifeHeadersMatchTheManifest) {
  SKIP_WITHOUT_CORPUS();
  const auto rows = corpus::Table("## Half-Life 1 demos");
  // Pinning the row count makes a changed manifest fail here instead of quietly checking fewer
  // demos.
  ASSERT_EQ(rows.size(), 86u);
  for (const corpus::Row& row : rows) {
    const auto header = ReadDemoHeader((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(header) << row.at("file");
    EXPECT_EQ(header->engine, Engine::HalfLife) << row.at("file");
    EXPECT_EQ(header->Map, Cut40(row.at("map"))) << row.at("file");
    EXPECT_EQ(header->Mod, row.at("gamedir")) << row.at("file");
    EXPECT_EQ(header->Size, std::stoull(row.at("size"))) << row.at("file");
    // Any "(HLTV)" cell other than "0" means an HLTV recording.
    EXPECT_EQ(header->Hltv, row.at("(HLTV)") != "0") << row.at("file");
  }
}

TEST(RealData, SourceHeadersMatchTheManifest) {
  SKIP_WITHOUT_CORPUS();
  const auto rows = corpus::Table("## Source demos");
  ASSERT_EQ(rows.size(), 27u);
  size_t sourceTv = 0;
  for (const corpus::Row& row : rows) {
    const auto header = ReadDemoHeader((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(header) << row.at("file");
    EXPECT_EQ(header->engine, Engine::Source) << row.at("file");
    EXPECT_EQ(header->Map, Cut40(row.at("map"))) << row.at("file");
    EXPECT_EQ(header->Mod, Cut40(row.at("gamedir"))) << row.at("file");
    EXPECT_EQ(header->ClientName, Cut40(row.at("client"))) << row.at("file");
    EXPECT_FALSE(header->Hltv);
    // The Source demos that cannot be fixed are counted as the SourceTV recordings.
    if (!DemoCanBeFixed(*header)) ++sourceTv;
  }
  EXPECT_EQ(sourceTv, 4u) << "the manifest lists four SourceTV demos";
}

TEST(RealData, PlayerNamesComeFromInfoStringsOfTheWholeFile) {
  // Players who joined late stand beyond the first 300,000 bytes, and some
  // names only before byte 25,000: 18 names in 6 demos are nowhere else.
  SKIP_WITHOUT_CORPUS();
  size_t withPlayers = 0, outsideWindow = 0, demosWithLateNames = 0, withSteamIds = 0;
  for (const corpus::Row& row : corpus::Table("## Half-Life 1 demos")) {
    const std::string file = (corpus::Folder() / row.at("file")).string();
    const auto players = ScanPlayerFile(file);
    ASSERT_TRUE(players) << row.at("file");
    const std::string bytes = corpus::Read(file);
    // The bytes from 25,000 up to 300,000, or to the end of a shorter file: a 100,000-byte demo
    // gives a 75,000-byte window. Each demo must be at least 25,000 bytes long, or substr throws.
    const std::string window = bytes.substr(25000, std::min<size_t>(bytes.size(), 300000) - 25000);
    size_t late = 0;
    for (const DemoPlayer& player : *players) {
      EXPECT_NE(bytes.find("name\\" + player.Name), std::string::npos) << row.at("file") << ": " << player.Name;
      // In the window when it stands there whole, ended by a backslash or a NUL.
      const bool inWindow = window.find("name\\" + player.Name + "\\") != std::string::npos ||
                            window.find("name\\" + player.Name + std::string(1, '\0')) != std::string::npos;
      // A name counts as late when it does not stand whole in the window, even if it appears
      // elsewhere in the file.
      if (!inWindow) ++late;
      if (player.SteamId64) {
        ++withSteamIds;
        EXPECT_NE(bytes.find("*sid\\" + std::to_string(*player.SteamId64)), std::string::npos) << player.Name;
      }
    }
    outsideWindow += late;
    if (late > 0) ++demosWithLateNames;
    if (!players->empty()) ++withPlayers;
  }
  EXPECT_GT(withPlayers, 0u);
  // Exact totals over the whole corpus, so a scan that gets or loses a single name fails.
  EXPECT_EQ(outsideWindow, 18u);
  EXPECT_EQ(demosWithLateNames, 6u);
  EXPECT_GT(withSteamIds, 0u);
}

TEST(RealData, NamesWithLettersBeyondAsciiAreUtf8) {
  // The manifest counts 58 Half-Life 1 demos with non-ASCII bytes in a name.
  SKIP_WITHOUT_CORPUS();
  size_t withUnicode = 0;
  for (const corpus::Row& row : corpus::Table("## Half-Life 1 demos")) {
    const auto names = ScanPlayerFile((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(names) << row.at("file");
    bool unicode = false;
    for (const DemoPlayer& player : *names) {
      const std::string& name = player.Name;
      // Any byte with its high bit set marks a name beyond ASCII.
      const bool beyondAscii = std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; });
      if (!beyondAscii) continue;
      EXPECT_TRUE(utf8::IsUnicodeText(name)) << row.at("file") << ": " << name;
      // Names that are already valid UTF-8 must come back unchanged.
      EXPECT_EQ(utf8::FromDemo(name), name) << "shown as the UTF-8 it is";
      unicode = true;
    }
    if (unicode) ++withUnicode;
  }
  EXPECT_EQ(withUnicode, 58u);
}

TEST(RealData, PlayingTimesComeFromTheDirectoryOrTheSourceHeader) {
  SKIP_WITHOUT_CORPUS();
  for (const corpus::Row& row : corpus::Table("## Half-Life 1 demos")) {
    // Half-Life 1 timings need only a positive frame count; Source timings are checked against the
    // manifest's own column below.
    const auto timing = ReadDemoTiming((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(timing) << row.at("file") << " (" << row.at("structure") << ")";
    EXPECT_GT(timing->Frames, 0) << row.at("file");
  }
  for (const corpus::Row& row : corpus::Table("## Source demos")) {
    const auto timing = ReadDemoTiming((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(timing) << row.at("file");
    double seconds = 0;
    long long ticks = 0, frames = 0;
    // A cell such as "60.5/4033/4000" gives 60.5 seconds, 4033 ticks and 4000 frames; any other
    // shape fails the test.
    ASSERT_EQ(std::sscanf(row.at("time/ticks/frames").c_str(), "%lf/%lld/%lld", &seconds, &ticks, &frames), 3);
    EXPECT_NEAR(timing->Seconds, seconds, 0.001) << row.at("file");
    EXPECT_EQ(timing->Ticks, ticks) << row.at("file");
    EXPECT_EQ(timing->Frames, frames) << row.at("file");
  }
}

TEST(RealData, EveryFixedDemoEqualsAPlainReplacementByteForByte) {
  // All three fixes chosen, applied in their order as "Fix demo" does; each
  // result compared whole with the plain in-memory replacement.
  SKIP_WITHOUT_CORPUS();
  size_t compared = 0;
  size_t withScoreboards = 0;
  for (const char* table : {"## Half-Life 1 demos", "## Source demos"}) {
    for (const corpus::Row& row : corpus::Table(table)) {
      const std::string file = (corpus::Folder() / row.at("file")).string();
      const auto header = ReadDemoHeader(file);
      ASSERT_TRUE(header) << row.at("file");
      // Demos that cannot be fixed are skipped, which the count at the end expects to be one
      // Half-Life 1 and four Source demos.
      if (!DemoCanBeFixed(*header)) continue;
      const std::string bytes = corpus::Read(file);
      TempFolder folder;
      folder.Write("demo.dem", bytes);
      // Each fix reads the file the previous fix wrote, and `expected` chains the plain
      // replacements in the same order, so both sides see the same sequence.
      std::string current = folder.File("demo.dem");
      std::string expected = bytes;
      for (const DemoFix& fix : kDemoFixes) {
        // Source demos take only the fixes marked for them too.
        if (header->engine == Engine::Source && !fix.sourceToo) continue;
        const FixOutcome outcome =
            ApplyFixToDemo(current, path::FileNameOf(current), fix.pattern, fix.replacement, nullptr);
        ASSERT_EQ(outcome.result, FixResult::Done) << row.at("file");
        current = outcome.finalPath;
        expected = ReferenceReplace(expected, fix.pattern, fix.replacement);
      }
      const std::string fixed = TempFolder::ReadFile(current);
      // Comparing both ranges to their ends catches a length difference as well as the first
      // differing byte.
      const auto diff = std::mismatch(fixed.begin(), fixed.end(), expected.begin(), expected.end());
      EXPECT_TRUE(diff.first == fixed.end() && diff.second == expected.end())
          << row.at("file") << ": first difference at byte " << (diff.first - fixed.begin());
      EXPECT_EQ(corpus::Count(fixed, "+showscores"), 0u) << row.at("file");
      // The fixes write new files, so the demo first written must still hold the original bytes.
      EXPECT_EQ(folder.Read("demo.dem"), bytes) << "the chosen demo changed: " << row.at("file");
      if (row.at("+showscores") != "0") ++withScoreboards;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 86u - 1 + 27 - 4) << "every demo but the HLTV and SourceTV ones";
  EXPECT_EQ(withScoreboards, 45u);
}

std::vector<std::string> PlayerNames(const SourcePlayers& read) {
  std::vector<std::string> names;
  for (const DemoPlayer& player : read.Players) names.push_back(player.Name);
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The older Source protocols beside the table: Counter-Strike: Source's
// network protocol 21 reads to its end and names the recording player (the
// manifest's client); the first release's demo protocol 2 is not read yet.
TEST(RealData, OlderSourceProtocols) {
  SKIP_WITHOUT_CORPUS();
  const corpus::Row* css = nullptr;
  const auto rows = corpus::Table("## Older Source protocols");
  for (const corpus::Row& row : rows) {
    // Finds the row for this demo; the pointer stays valid because `rows` lives to the end of the
    // test.
    if (row.at("file") == "source/steamtools-demo.dem") css = &row;
  }
  ASSERT_NE(css, nullptr);
  const auto read = ReadSourcePlayerFile((corpus::Folder() / "source/steamtools-demo.dem").string());
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Known);
  EXPECT_TRUE(read->Complete);
  // The only player read is the recording player named in the manifest's client column.
  EXPECT_EQ(PlayerNames(*read), std::vector<std::string>{css->at("client")});
  ASSERT_TRUE(read->Players[0].SteamId64);
  EXPECT_EQ(*read->Players[0].SteamId64 >> 32, 0x01100001u);
  EXPECT_FLOAT_EQ(read->TickInterval, 0.015f);
  const auto old = ReadSourcePlayerFile((corpus::Folder() / "source/sdpc-hl2_oe_2153.dem").string());
  ASSERT_TRUE(old);
  // The file is opened, but its older demo protocol is reported as not known.
  EXPECT_FALSE(old->Known);
}

// The demo's bytes read from each of the eight bit offsets, low bits first
// as the network streams are: a text a message carries stands in one of them.
std::vector<std::string> BitShifts(const std::string& bytes) {
  // Copy k holds each byte read from bit k onwards, so a text that starts at any bit position
  // becomes a plain byte run in one copy.
  std::vector<std::string> shifts(8);
  for (int k = 0; k < 8; ++k) {
    shifts[k].resize(bytes.size());
    // The last byte of each copy stays zero because it has no following byte to borrow bits from.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
      const auto low = static_cast<unsigned char>(bytes[i]), high = static_cast<unsigned char>(bytes[i + 1]);
      // For k = 3, low 0xB0 and high 0x05 give 0x16 | 0xA0 = 0xB6; for k = 0 the byte is copied
      // unchanged.
      shifts[k][i] = static_cast<char>((low >> k) | (k == 0 ? 0 : high << (8 - k)));
    }
  }
  return shifts;
}

bool StandsIn(const std::vector<std::string>& shifts, const std::string& text) {
  return std::any_of(shifts.begin(), shifts.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

// The timeline of every Source demo: read as far as the players are, and
// every player a kill or a chat line names, and every chat text, stands in
// the demo's bytes.
TEST(RealData, SourceTimelinesNameThePlayersOfTheDemo) {
  SKIP_WITHOUT_CORPUS();
  size_t kills = 0, chat = 0;
  for (const corpus::Row& row : corpus::Table("## Source demos")) {
    const std::string path = (corpus::Folder() / row.at("file")).string();
    const auto events = ReadDemoEvents(path);
    const auto players = ReadSourcePlayerFile(path);
    ASSERT_TRUE(events && players) << row.at("file");
    // Events and players must agree on whether the demo was read to its end.
    EXPECT_EQ(events->complete, players->Complete) << row.at("file");
    const std::vector<std::string> shifts = BitShifts(corpus::Read(path));
    for (const DemoEvent& event : events->events) {
      if (event.kind == DemoEventKind::Chat) {
        ++chat;
        EXPECT_TRUE(StandsIn(shifts, event.sender)) << row.at("file") << ": " << event.sender;
        EXPECT_TRUE(StandsIn(shifts, event.text)) << row.at("file") << ": " << event.text;
      }
      if (event.kind != DemoEventKind::Kill) continue;
      ++kills;
      for (const std::string& name : {event.killer, event.victim}) {
        // A kill may have no killer, but every name it does give must stand in the bytes, and its
        // victim must be named.
        EXPECT_TRUE(name.empty() || StandsIn(shifts, name)) << row.at("file") << ": " << name;
      }
      EXPECT_FALSE(event.victim.empty()) << row.at("file");
    }
  }
  EXPECT_GT(kills, 0u);
  EXPECT_GT(chat, 0u);
}

// How many DeathMsg messages a Half-Life 1 demo holds, found in its bytes
// without walking its messages: the number the demo registered the message
// under, its length, killer and victim, the headshot byte where the mod
// sends one, and a weapon's name.
size_t DeathMessagesInTheBytes(const std::string& demo, bool headshotByte) {
  // Stays -1 until a "DeathMsg" is found whose byte three before is 39 and whose byte just before
  // is 255; the byte between them is taken as the message's number, and with no such match nothing
  // is counted.
  int number = -1;
  for (size_t at = demo.find("DeathMsg"); at != std::string::npos; at = demo.find("DeathMsg", at + 1)) {
    if (at >= 3 && demo[at - 3] == 39 && static_cast<unsigned char>(demo[at - 1]) == 255) {
      number = static_cast<unsigned char>(demo[at - 2]);
      break;
    }
  }
  auto byteAt = [&demo](size_t at) { return static_cast<unsigned char>(demo[at]); };
  // Bytes between the length byte and the weapon: killer and victim, plus the headshot byte in
  // Counter-Strike.
  const size_t head = headshotByte ? 3 : 2;
  size_t found = 0;
  // Every offset is tried; a candidate has the number, a killer byte up to 32, a victim byte from
  // 1 to 32 and, where sent, a headshot byte of 0 or 1.
  for (size_t at = 0; number >= 0 && at + 2 + head < demo.size(); ++at) {
    if (byteAt(at) != number || byteAt(at + 2) > 32 || byteAt(at + 3) < 1 || byteAt(at + 3) > 32) continue;
    if (headshotByte && byteAt(at + 4) > 1) continue;
    const size_t weapon = at + 2 + head;
    size_t end = weapon;
    while (end < demo.size() && end - weapon < 32 && (std::isalnum(byteAt(end)) || demo[end] == '_')) ++end;
    const bool named = end - weapon >= 2 && end < demo.size() && demo[end] == '\0' &&
                       (std::islower(byteAt(weapon)) || std::isdigit(byteAt(weapon)));
    // The length byte must cover the head, the name and its NUL: "ak47" after a three-byte head
    // needs at least 8.
    if (named && byteAt(at + 1) >= head + end - weapon + 1) ++found;
  }
  return found;
}

// Every Half-Life 1 demo's messages are walked to the end of every frame;
// its kills are the DeathMsg messages a search of its bytes finds, and the
// names and chat texts stand in its bytes. A few demos, counted by hand.
TEST(RealData, HalfLifeTimelinesWalkEveryFrame) {
  SKIP_WITHOUT_CORPUS();
  struct Counts {
    size_t kills, headshots, chat, roundEnds;
    // The defaulted comparison lets a whole row of hand counts be checked in one expectation.
    bool operator==(const Counts&) const = default;
  };
  const std::map<std::string, Counts> byHand = {
      {"hl1/khsup-hldm.dem", {12, 0, 0, 0}},
      {"hl1/dars-274_dcj_Desu.dem", {1, 0, 2, 1}},
      {"hl1/uds-CheatDemos1_antifak.dem", {0, 0, 7, 0}},
      {"hl1/uds-CheatDemos1_furion_psilent1.dem", {49, 21, 0, 0}},
      {"hl1/uds-CheatDemos2_hpp_returntogame.dem", {5, 0, 0, 5}},
      {"hl1/uds-ClearDemos3_DemoPack4_cs-rulit-de_alexandra.dem", {15, 4, 2, 2}},
      {"hl1/uds-ClearDemos5_DemoPack1_New_Patriots_5.dem", {28, 12, 0, 1}},
      {"hl1/uds-hltvdemo_demotesttestste.dem-2405171129-cs_assault.dem", {0, 0, 0, 0}},
  };
  size_t complete = 0, kills = 0;
  for (const corpus::Row& row : corpus::Table("## Half-Life 1 demos")) {
    const std::string& file = row.at("file");
    const std::string path = (corpus::Folder() / file).string();
    const auto read = ReadDemoEvents(path);
    ASSERT_TRUE(read) << file;
    EXPECT_TRUE(read->complete) << file << ": " << read->readInPart;
    complete += read->complete;
    const std::string bytes = corpus::Read(path);
    Counts counts{};
    for (const DemoEvent& event : read->events) {
      if (event.kind == DemoEventKind::Kill) {
        ++counts.kills;
        // An event with no headshot value counts as no headshot.
        counts.headshots += event.headshot.value_or(false);
        for (const std::string& name : {event.killer, event.victim}) {
          EXPECT_TRUE(bytes.find(name) != std::string::npos) << file << ": " << name;
        }
      } else if (event.kind == DemoEventKind::Chat) {
        ++counts.chat;
        EXPECT_TRUE(bytes.find(event.sender) != std::string::npos) << file << ": " << event.sender;
        EXPECT_TRUE(bytes.find(event.text) != std::string::npos) << file << ": " << event.text;
      } else if (event.kind == DemoEventKind::RoundEnd) {
        ++counts.roundEnds;
      }
    }
    kills += counts.kills;
    // Only Counter-Strike rows search for the headshot byte.
    const bool headshotByte = row.at("gamedir") == "cstrike";
    // The walked kill count must equal the count found by the byte search.
    EXPECT_EQ(counts.kills, DeathMessagesInTheBytes(bytes, headshotByte)) << file;
    if (const auto it = byHand.find(file); it != byHand.end()) {
      EXPECT_EQ(counts, it->second) << file << ": " << counts.kills << " " << counts.headshots << " " << counts.chat
                                    << " " << counts.roundEnds;
    }
  }
  EXPECT_EQ(complete, 86u);
  EXPECT_GT(kills, 100u);
}

TEST(RealData, SourceDemosNameWhoPlayed) {
  SKIP_WITHOUT_CORPUS();
  // SourceTV recordings name no recording player; these are the players an
  // independent reading of the same demos found.
  const std::map<std::string, std::vector<std::string>> sourceTv = {
      {"source/demointerp-test.dem", {"vice", "dax"}},
      {"source/demojs-hl2dm_ffa.dem", {"[VDuS] Carbon", "SE.Hammarn"}},
      {"source/demoman-sourcetv.dem", {}},
      {"source/untitled-portal_1_5135_hltv_server.dem", {"UncraftedName"}},
  };
  // Messages of these two builds are not all known: their snapshot and the
  // packets before the first unknown message are read.
  const std::set<std::string> readInPart = {"source/untitled-l4d1_37_v1005.dem",
                                            "source/untitled-l4d2_2100_v2220.dem"};
  for (const corpus::Row& row : corpus::Table("## Source demos")) {
    const std::string& file = row.at("file");
    const auto read = ReadSourcePlayerFile((corpus::Folder() / file).string());
    ASSERT_TRUE(read) << file;
    EXPECT_TRUE(read->Known) << file;
    // Every Source demo reads to its end except the two builds listed above.
    EXPECT_EQ(read->Complete, !readInPart.count(file)) << file;
    const std::vector<std::string> names = PlayerNames(*read);
    // SourceTV rows must give exactly the independently found players; any other row must include
    // the recording player.
    if (row.at("client") == kSourceTvClient) {
      EXPECT_EQ(names, sourceTv.at(file)) << file;
    } else {
      EXPECT_TRUE(Contains(names, row.at("client"))) << file << ": the recording player";
    }
    for (const DemoPlayer& player : read->Players) {
      if (player.SteamId64) {
        EXPECT_EQ(*player.SteamId64 >> 32, 0x01100001u) << file << ": " << player.Name;
      }
    }
  }
  // The TF2 SourceTV demo's second player joins late, through an update message.
  const auto tf2 = ReadSourcePlayerFile((corpus::Folder() / "source/demointerp-test.dem").string());
  ASSERT_TRUE(tf2 && tf2->Players.size() == 2);
  // Both ids are the same base plus each account's number, and the order shows the late joiner
  // comes second.
  EXPECT_EQ(tf2->Players[0].SteamId64, 76561197960265728ull + 406102720);
  EXPECT_EQ(tf2->Players[1].SteamId64, 76561197960265728ull + 361619915);
}

TEST(RealData, CutSourceDemosGiveThePlayersReadSoFar) {
  SKIP_WITHOUT_CORPUS();
  for (const corpus::Row& row : corpus::Table("## Source demos")) {
    const std::string bytes = corpus::Read(corpus::Folder() / row.at("file"));
    // The names of the whole file, against which every cut is compared.
    const std::vector<std::string> whole = PlayerNames(ReadSourcePlayers(bytes));
    for (size_t step = 0; step <= 40; ++step) {
      // Even steps over the file, and odd lengths that cut inside fields.
      const size_t length = 1072 + (bytes.size() - 1072) * step / 40 + (step % 3);
      const SourcePlayers cut = ReadSourcePlayers(std::string_view(bytes).substr(0, length));
      const std::vector<std::string> names = PlayerNames(cut);
      ASSERT_LE(names.size(), whole.size()) << row.at("file") << " cut at " << length;
      // A cut demo must give a leading part of the whole list, in the same order, never a name the
      // whole file lacks.
      EXPECT_TRUE(std::equal(names.begin(), names.end(), whole.begin())) << row.at("file") << " cut at " << length;
    }
  }
}

}  // namespace
