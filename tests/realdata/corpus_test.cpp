// The readers and the fixer on real demos recorded by the games.
#include <gtest/gtest.h>

#include <algorithm>

#include "corpus.h"
#include "demo/demo_fixer.h"
#include "core/utf8.h"
#include "demo/demo_header.h"
#include "demo/demo_timing.h"
#include "demo/player_scan.h"
#include "core/path.h"
#include "fakes/temp_folder.h"
#include "support/reference_replace.h"

namespace {

std::string Cut40(const std::string& s) { return s.substr(0, 40); }

TEST(Corpus, HalfLifeHeadersMatchTheManifest) {
  SKIP_WITHOUT_CORPUS();
  const auto rows = corpus::Table("## Half-Life 1 demos");
  ASSERT_EQ(rows.size(), 86u);
  for (const corpus::Row& row : rows) {
    const auto header = ReadDemoHeader((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(header) << row.at("file");
    EXPECT_EQ(header->Game, "HL") << row.at("file");
    EXPECT_EQ(header->Map, Cut40(row.at("map"))) << row.at("file");
    EXPECT_EQ(header->Mod, row.at("gamedir")) << row.at("file");
    EXPECT_EQ(header->Size, std::stoull(row.at("size"))) << row.at("file");
    EXPECT_EQ(header->Hltv, row.at("(HLTV)") != "0") << row.at("file");
  }
}

TEST(Corpus, SourceHeadersMatchTheManifest) {
  SKIP_WITHOUT_CORPUS();
  const auto rows = corpus::Table("## Source demos");
  ASSERT_EQ(rows.size(), 27u);
  size_t sourceTv = 0;
  for (const corpus::Row& row : rows) {
    const auto header = ReadDemoHeader((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(header) << row.at("file");
    EXPECT_EQ(header->Game, "HL2") << row.at("file");
    EXPECT_EQ(header->Map, Cut40(row.at("map"))) << row.at("file");
    EXPECT_EQ(header->Mod, Cut40(row.at("gamedir"))) << row.at("file");
    EXPECT_EQ(header->ClientName, Cut40(row.at("client"))) << row.at("file");
    EXPECT_FALSE(header->Hltv);
    if (!DemoCanBeFixed(*header)) ++sourceTv;
  }
  EXPECT_EQ(sourceTv, 4u) << "the manifest lists four SourceTV demos";
}

TEST(Corpus, PlayerNamesComeFromInfoStringsInTheWindow) {
  SKIP_WITHOUT_CORPUS();
  size_t withPlayers = 0;
  for (const corpus::Row& row : corpus::Table("## Half-Life 1 demos")) {
    const std::string file = (corpus::Folder() / row.at("file")).string();
    const auto names = ScanPlayerFile(file);
    ASSERT_TRUE(names) << row.at("file");
    const std::string bytes = corpus::Read(file);
    const std::string window =
        bytes.substr(kPlayerScanStart, std::min<size_t>(bytes.size(), kPlayerScanEnd) - kPlayerScanStart);
    for (const std::string& name : *names) {
      EXPECT_NE(window.find("name\\" + name), std::string::npos) << row.at("file") << ": " << name;
    }
    if (!names->empty()) ++withPlayers;
  }
  EXPECT_GT(withPlayers, 0u);
}

TEST(Corpus, NamesWithLettersBeyondAsciiAreUtf8) {
  // The manifest counts 58 Half-Life 1 demos with non-ASCII bytes in a name.
  SKIP_WITHOUT_CORPUS();
  size_t withUnicode = 0;
  for (const corpus::Row& row : corpus::Table("## Half-Life 1 demos")) {
    const auto names = ScanPlayerFile((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(names) << row.at("file");
    bool unicode = false;
    for (const std::string& name : *names) {
      const bool beyondAscii = std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; });
      if (!beyondAscii) continue;
      EXPECT_TRUE(utf8::IsUnicodeText(name)) << row.at("file") << ": " << name;
      EXPECT_EQ(utf8::FromDemo(name), name) << "shown as the UTF-8 it is";
      unicode = true;
    }
    if (unicode) ++withUnicode;
  }
  EXPECT_EQ(withUnicode, 58u);
}

TEST(Corpus, PlayingTimesComeFromTheDirectoryOrTheSourceHeader) {
  SKIP_WITHOUT_CORPUS();
  for (const corpus::Row& row : corpus::Table("## Half-Life 1 demos")) {
    const auto timing = ReadDemoTiming((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(timing) << row.at("file") << " (" << row.at("structure") << ")";
    EXPECT_GT(timing->Frames, 0) << row.at("file");
  }
  for (const corpus::Row& row : corpus::Table("## Source demos")) {
    const auto timing = ReadDemoTiming((corpus::Folder() / row.at("file")).string());
    ASSERT_TRUE(timing) << row.at("file");
    double seconds = 0;
    long long ticks = 0, frames = 0;
    ASSERT_EQ(std::sscanf(row.at("time/ticks/frames").c_str(), "%lf/%lld/%lld", &seconds, &ticks, &frames), 3);
    EXPECT_NEAR(timing->Seconds, seconds, 0.001) << row.at("file");
    EXPECT_EQ(timing->Ticks, ticks) << row.at("file");
    EXPECT_EQ(timing->Frames, frames) << row.at("file");
  }
}

TEST(Corpus, EveryFixedDemoEqualsAPlainReplacementByteForByte) {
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
      if (!DemoCanBeFixed(*header)) continue;
      const std::string bytes = corpus::Read(file);
      TempFolder folder;
      folder.Write("demo.dem", bytes);
      std::string current = folder.File("demo.dem");
      std::string expected = bytes;
      for (const DemoFix& fix : kDemoFixes) {
        if (header->Game == "HL2" && !fix.sourceToo) continue;
        const FixOutcome outcome =
            ApplyFixToDemo(current, path::FileNameOf(current), fix.pattern, fix.replacement, nullptr);
        ASSERT_EQ(outcome.result, FixResult::Done) << row.at("file");
        current = outcome.finalPath;
        expected = ReferenceReplace(expected, fix.pattern, fix.replacement);
      }
      const std::string fixed = TempFolder::ReadFile(current);
      const auto diff = std::mismatch(fixed.begin(), fixed.end(), expected.begin(), expected.end());
      EXPECT_TRUE(diff.first == fixed.end() && diff.second == expected.end())
          << row.at("file") << ": first difference at byte " << (diff.first - fixed.begin());
      EXPECT_EQ(corpus::Count(fixed, "+showscores"), 0u) << row.at("file");
      EXPECT_EQ(folder.Read("demo.dem"), bytes) << "the chosen demo changed: " << row.at("file");
      if (row.at("+showscores") != "0") ++withScoreboards;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 86u - 1 + 27 - 4) << "every demo but the HLTV and SourceTV ones";
  EXPECT_EQ(withScoreboards, 45u);
}

}  // namespace
