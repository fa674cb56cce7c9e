/*
 * Tests the player scan of demo bytes. ScanPlayers reads in-memory strings and ScanPlayerFile
 * reads files in blocks, and both are held to ReferenceNames, a byte-by-byte version of the marker
 * rules. The string cases cover marker matching, NUL cuts, duplicates, order, and Steam ids taken
 * from the same NUL-ended info string as the name. The file cases plant markers across block
 * boundaries or use random bytes, so reading in blocks must agree with reading in one piece. A
 * last test checks the case-blind list box order.
 */
#include "demo/player_scan.h"

#include <gtest/gtest.h>

#include <random>

#include "fakes/demo_builder.h"
#include "fakes/temp_folder.h"

namespace {

using Names = std::vector<std::string>;

// Keeps order and duplicates, so the comparisons below check the order of appearance too.
Names NamesOf(const std::vector<DemoPlayer>& players) {
  Names names;
  for (const DemoPlayer& p : players) names.push_back(p.Name);
  return names;
}

// The rules byte by byte, as plainly as they read: the reference the
// block-wise scan is held to.
Names ReferenceNames(std::string_view bytes) {
  static constexpr std::string_view kMarker = "name\\";
  Names names;
  // Counts how many marker bytes have matched so far. Once it reaches kMarker.size(), every byte
  // up to the next backslash belongs to the name.
  size_t state = 0;
  std::string name;
  for (const char c : bytes) {
    if (state < kMarker.size()) {
      // A mismatch drops back to 0 without testing the same byte again. For "nname\\", the second
      // 'n' fails against 'a', and "ame\\" never starts a match.
      state = c == kMarker[state] ? state + 1 : 0;
      continue;
    }
    if (c != '\\') {
      name.push_back(c);
      continue;
    }
    // Cuts the name at its first NUL; when there is none, find returns npos and min keeps the
    // whole name. For example, "Bra\0vo" becomes "Bra".
    name.resize(std::min(name.size(), name.find('\0')));
    // The linear search keeps the first appearance and is case-sensitive, so "alpha" and "Alpha"
    // are both kept.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    name.clear();
    // Matching restarts only after the closing backslash, so "Xname" inside a name is plain text.
    // A name still open when the bytes end is never pushed.
    state = 0;
  }
  return names;
}

TEST(PlayerScan, MarkerRules) {
  struct Case {
    const char* name;
    std::string bytes;
    Names expected;
  };
  const Case cases[] = {
      {"plain", "\\name\\Alpha\\model\\gsg9", {"Alpha"}},
      {"broken marker is not retried", "nname\\Alpha\\", {}},
      {"other prefix is fine", "xname\\Alpha\\", {"Alpha"}},
      {"duplicates once", "name\\Alpha\\name\\Alpha\\", {"Alpha"}},
      {"case matters", "name\\alpha\\name\\Alpha\\", {"alpha", "Alpha"}},
      {"cut at NUL", std::string("name\\Bra\0vo\\", 12), {"Bra"}},
      {"open name dropped", "name\\Alpha\\name\\Bravo", {"Alpha"}},
      {"empty name once", "name\\\\name\\\\", {""}},
      {"order of appearance", "name\\Zulu\\name\\Echo\\", {"Zulu", "Echo"}},
      {"a marker inside a name is text", "name\\Xname\\Y\\", {"Xname"}},
  };
  for (const Case& c : cases) {
    // Each case checks the scanner and the reference alike, so the reference is itself pinned to
    // the rules.
    EXPECT_EQ(NamesOf(ScanPlayers(c.bytes)), c.expected) << c.name;
    EXPECT_EQ(ReferenceNames(c.bytes), c.expected) << "reference: " << c.name;
  }
}

TEST(PlayerScan, SteamIdsFromTheSameInfoString) {
  using std::string_literals::operator""s;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::optional<uint64_t>> expected;
  };
  const Case cases[] = {
      {"after the name", "\\rate\\1\\name\\A\\*sid\\76561198093760026\0"s, {76561198093760026ull}},
      {"before the name", "\0\\*sid\\76561198093760026\\name\\A\\model\\x\0"s, {76561198093760026ull}},
      {"none", "\\name\\A\\model\\x\0"s, {std::nullopt}},
      {"another string's after a NUL", "\\name\\A\\model\\x\0\\*sid\\76561198093760026\0"s, {std::nullopt}},
      {"another string's before a NUL", "\\*sid\\76561198093760026\0\\name\\A\\x\0"s, {std::nullopt}},
      {"not an individual account", "\\name\\A\\*sid\\90071996842377216\0"s, {std::nullopt}},
      {"zero", "\\name\\A\\*sid\\0\0"s, {std::nullopt}},
      {"not digits", "\\name\\A\\*sid\\abc\0"s, {std::nullopt}},
      {"each player their own",
       "\\name\\A\\*sid\\76561197960265729\0\\name\\B\\*sid\\76561197960265730\0"s,
       {76561197960265729ull, 76561197960265730ull}},
      {"a later string fills it in", "\\name\\A\\x\\y\0\\name\\A\\*sid\\76561197960265729\0"s,
       {76561197960265729ull}},
      {"the first id stays", "\\name\\A\\*sid\\76561197960265729\0\\name\\A\\*sid\\76561197960265731\0"s,
       {76561197960265729ull}},
      {"a name cut at NUL ended its string", "\\name\\A\0b\\*sid\\76561197960265729\0"s, {std::nullopt}},
  };
  for (const Case& c : cases) {
    std::vector<std::optional<uint64_t>> ids;
    for (const DemoPlayer& p : ScanPlayers(c.bytes)) ids.push_back(p.SteamId64);
    EXPECT_EQ(ids, c.expected) << c.name;
  }
}

TEST(PlayerScan, TheWholeFileIsReadAsOnePieceWould) {
  TempFolder folder;
  // Just over 3 MiB, so a block-wise reader crosses several boundaries.
  std::string bytes = demo_builder::HalfLife("cstrike", "de_dust2", "", 3 * 1024 * 1024 + 77);
  demo_builder::Put(bytes, 100, "name\\Early\\");
  demo_builder::Put(bytes, 30000, "name\\Inside\\");
  demo_builder::Put(bytes, 299990, "name\\Crossing\\");
  // Markers, names and ids across the block boundaries of the reader.
  for (const size_t boundary : {size_t{1} << 20, size_t{2} << 20, (size_t{2} << 20) + 512}) {
    // Starting 3 bytes early puts "nam" before the boundary and the rest after it, for example at
    // 1048573 for the first boundary.
    demo_builder::Put(bytes, boundary - 3, "name\\Late" + std::to_string(boundary) + "\\*sid\\76561197960265800");
  }
  // Here the id comes before the name within the same string.
  demo_builder::Put(bytes, (size_t{3} << 20) - 200, "\\*sid\\76561197960265900\\name\\Last\\");
  folder.Write("a.dem", bytes);
  const auto players = ScanPlayerFile(folder.File("a.dem"));
  ASSERT_TRUE(players);
  EXPECT_EQ(NamesOf(*players), ReferenceNames(bytes));
  EXPECT_EQ(NamesOf(*players), (Names{"Early", "Inside", "Crossing", "Late1048576", "Late2097152",
                                      "Late2097664", "Last"}));
  for (const DemoPlayer& p : *players) {
    if (p.Name.rfind("Late", 0) == 0) {
      EXPECT_EQ(p.SteamId64, 76561197960265800ull) << p.Name;
    }
  }
  EXPECT_EQ(players->back().SteamId64, 76561197960265900ull);

  folder.Write("small.dem", demo_builder::HalfLife("cstrike", "x", "name\\A\\", 2000));
  // A file smaller than one block still yields its one player, and a missing file yields nullopt
  // rather than an empty list.
  EXPECT_EQ(ScanPlayerFile(folder.File("small.dem")).value_or(std::vector<DemoPlayer>()).size(), 1u);
  EXPECT_EQ(ScanPlayerFile(folder.File("missing.dem")), std::nullopt);
}

TEST(PlayerScan, RandomBytesAgreeWithTheReference) {
  // Text dense in markers, backslashes and NULs, read in blocks.
  TempFolder folder;
  // The fixed seed keeps the bytes, and any failure, the same on every run.
  std::mt19937 random(7);
  // The explicit length 13 keeps the embedded NUL. The doubled backslash makes backslashes twice
  // as frequent as the other letters.
  const std::string alphabet = std::string("name\\\\\0ab*sid", 13);
  std::string bytes(2500000, 'x');
  for (char& c : bytes) c = alphabet[random() % alphabet.size()];
  folder.Write("r.dem", bytes);
  const auto players = ScanPlayerFile(folder.File("r.dem"));
  ASSERT_TRUE(players);
  EXPECT_EQ(NamesOf(*players), ReferenceNames(bytes));
}

TEST(PlayerScan, ListBoxOrderIgnoresCase) {
  Names names = {"zulu", "Alpha", "bravo", "alpha"};
  SortLikeListBox(names);
  EXPECT_EQ(names, (Names{"Alpha", "alpha", "bravo", "zulu"}));
}

}  // namespace
