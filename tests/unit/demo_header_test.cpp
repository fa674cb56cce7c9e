/*
 * Checks that ParseDemoHeader tells the engine from a demo's bytes and reads the map, mod, client
 * name and HLTV mark, and that DemoCanBeFixed refuses HLTV and SourceTV recordings. The bytes come
 * from demo_builder. SizeText formats a byte count. ReadDemoHeader parses a file on disk, adds its
 * size and date text, and gives nullopt for a file that does not exist.
 */
#include "demo/demo_header.h"

#include <gtest/gtest.h>

#include "fakes/demo_builder.h"
#include "fakes/temp_folder.h"

namespace {

namespace db = demo_builder;

TEST(DemoHeader, ReadsBothEnginesAndTheirMarks) {
  struct Case {
    const char* name;
    std::string bytes;
    Engine engine;
    std::string map, mod, client;
    bool hltv;
    bool fixable;
  };
  // The HLTV mark counts only as "(HLTV)" in upper case, and blanks around the client name are
  // ignored. A HalfLife header leaves ClientName empty even when the builder is given one. A
  // 45-character map comes back as its first 40 characters.
  const Case cases[] = {
      {"half-life", db::HalfLife("cstrike", "de_dust2"), Engine::HalfLife, "de_dust2", "cstrike", "", false,
       true},
      {"hltv", db::HalfLife("cstrike", "de_inferno", "  spectator (HLTV)  "), Engine::HalfLife, "de_inferno",
       "cstrike", "", true, false},
      {"hltv in lower case does not count", db::HalfLife("dod", "dod_anzio", "x (hltv)"), Engine::HalfLife,
       "dod_anzio", "dod", "", false, true},
      {"source", db::Source("cstrike", "de_nuke", "Player One"), Engine::Source, "de_nuke", "cstrike",
       "Player One", false, true},
      {"sourcetv", db::Source("dod", "dod_avalanche", "SourceTV Demo"), Engine::Source, "dod_avalanche",
       "dod", "SourceTV Demo", false, false},
      {"blanks trimmed", db::HalfLife("  tfc ", " 2fort\t"), Engine::HalfLife, "2fort", "tfc", "", false, true},
      {"map cut to 40", db::HalfLife("cstrike", std::string(45, 'm')), Engine::HalfLife, std::string(40, 'm'),
       "cstrike", "", false, true},
  };
  for (const Case& c : cases) {
    const DemoHeader h = ParseDemoHeader(c.bytes, c.bytes.size());
    EXPECT_EQ(h.engine, c.engine) << c.name;
    EXPECT_EQ(h.Map, c.map) << c.name;
    EXPECT_EQ(h.Mod, c.mod) << c.name;
    EXPECT_EQ(h.ClientName, c.client) << c.name;
    EXPECT_EQ(h.Hltv, c.hltv) << c.name;
    EXPECT_EQ(DemoCanBeFixed(h), c.fixable) << c.name;
  }
}

TEST(DemoHeader, OtherFilesHaveNoEngineMapOrMod) {
  const DemoHeader other = ParseDemoHeader("PK\x03\x04zipped", 10);
  EXPECT_EQ(other.engine, Engine::None);
  EXPECT_EQ(other.Map, std::nullopt);
  EXPECT_EQ(other.Mod, std::nullopt);
  EXPECT_FALSE(other.Hltv);
  // A file with no known engine still counts as fixable; only the HLTV and SourceTV marks above
  // refuse a fix.
  EXPECT_TRUE(DemoCanBeFixed(other));

  const DemoHeader empty = ParseDemoHeader("", 0);
  EXPECT_EQ(empty.engine, Engine::None);
  EXPECT_EQ(empty.SizeText, "0.00 Mb");
  EXPECT_EQ(empty.Map, std::nullopt);
}

TEST(DemoHeader, ShortFileYieldsShortTexts) {
  // Cutting at 280 bytes leaves the map whole but only four bytes of the mod, so a short file
  // yields cut texts instead of failing.
  const std::string cut = db::HalfLife("cstrike", "de_dust2").substr(0, 280);
  const DemoHeader h = ParseDemoHeader(cut, cut.size());
  EXPECT_EQ(h.Map, "de_dust2");
  EXPECT_EQ(h.Mod, "cstr");
}

TEST(DemoHeader, SizeInMegabytesWithTwoDecimals) {
  EXPECT_EQ(SizeText(1048576), "1.00 Mb");
  // 5452595 bytes is 5.1999998 Mb, so the text is rounded to two decimals, not cut to 5.19.
  EXPECT_EQ(SizeText(5452595), "5.20 Mb");
  EXPECT_EQ(SizeText(0), "0.00 Mb");
}

TEST(DemoHeader, ReadsAFileWithItsDate) {
  TempFolder folder;
  folder.Write("match1.dem", db::HalfLife("cstrike", "de_dust2", "", 3000));
  const auto h = ReadDemoHeader(folder.File("match1.dem"));
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->Size, 3000u);
  EXPECT_EQ(h->Map, "de_dust2");
  ASSERT_EQ(h->DateText.size(), 20u);  // dd.mm.yyyy, hh:mm:ss
  EXPECT_EQ(h->DateText.substr(10, 2), ", ");
  EXPECT_EQ(ReadDemoHeader(folder.File("missing.dem")), std::nullopt);
}

}  // namespace
