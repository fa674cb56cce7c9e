// The readers and the fixer on real demos recorded by the games.
#include <gtest/gtest.h>

#include "corpus.h"
#include "demo/demo_fixer.h"
#include "demo/demo_header.h"
#include "demo/player_scan.h"
#include "fakes/temp_folder.h"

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

TEST(Corpus, ScoreboardFixTurnsEveryCommandAndKeepsTheSize) {
  SKIP_WITHOUT_CORPUS();
  TempFolder out;
  size_t fixed = 0;
  for (const char* table : {"## Half-Life 1 demos", "## Source demos"}) {
    for (const corpus::Row& row : corpus::Table(table)) {
      if (row.at("+showscores") == "0") continue;
      const std::string file = (corpus::Folder() / row.at("file")).string();
      const std::string bytes = corpus::Read(file);
      ASSERT_EQ(ReplaceInFile(file, out.File("fixed.dem"), "+showscores", "-showscores", nullptr),
                FixResult::Done);
      const std::string result = out.Read("fixed.dem");
      EXPECT_EQ(result.size(), bytes.size()) << row.at("file");
      EXPECT_EQ(corpus::Count(result, "+showscores"), 0u) << row.at("file");
      EXPECT_EQ(corpus::Count(result, "-showscores"),
                corpus::Count(bytes, "-showscores") + std::stoul(row.at("+showscores")))
          << row.at("file");
      ++fixed;
    }
  }
  EXPECT_EQ(fixed, 45u);
}

}  // namespace
