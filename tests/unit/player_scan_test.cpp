#include "demo/player_scan.h"

#include <gtest/gtest.h>

#include "fakes/demo_builder.h"
#include "fakes/temp_folder.h"

namespace {

using Names = std::vector<std::string>;

TEST(PlayerScan, MarkerRules) {
  struct Case {
    const char* name;
    std::string window;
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
  };
  for (const Case& c : cases) EXPECT_EQ(ScanPlayerNames(c.window), c.expected) << c.name;
}

TEST(PlayerScan, OnlyTheWindowOfTheFileIsRead) {
  TempFolder folder;
  std::string bytes = demo_builder::HalfLife("cstrike", "de_dust2", "", 310000);
  demo_builder::Put(bytes, 100, "name\\BeforeWindow\\");
  demo_builder::Put(bytes, 30000, "name\\Inside\\");
  demo_builder::Put(bytes, 299990, "name\\Crossing\\");
  folder.Write("a.dem", bytes);
  EXPECT_EQ(ScanPlayerFile(folder.File("a.dem")), (Names{"Inside"}));

  folder.Write("small.dem", demo_builder::HalfLife("cstrike", "x", "name\\A\\", 20000));
  EXPECT_EQ(ScanPlayerFile(folder.File("small.dem")), Names{});
  EXPECT_EQ(ScanPlayerFile(folder.File("missing.dem")), std::nullopt);
}

TEST(PlayerScan, ListBoxOrderIgnoresCase) {
  Names names = {"zulu", "Alpha", "bravo", "alpha"};
  SortLikeListBox(names);
  EXPECT_EQ(names, (Names{"Alpha", "alpha", "bravo", "zulu"}));
}

}  // namespace
