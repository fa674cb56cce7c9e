// Files made to stall or swell the readers: a 2 GB sparse Source demo whose
// first packet claims nearly all of it, a sparse Half-Life 1 demo, and a
// demo naming two hundred thousand players. Each reader ends in bounded
// memory, read in part where the file lies.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "demo/player_scan.h"
#include "demo/source/source_players.h"
#include "fakes/demo_builder.h"
#include "fakes/source_demo_writer.h"
#include "fakes/temp_folder.h"
#include "library/library_scan.h"

namespace {

using namespace source_demo;

constexpr uint64_t kTwoGigabytes = 2ull << 30;

// The process's peak memory so far, in MB.
long PeakMegabytes() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// A Source demo of network protocol `network`: Alice joins, then a packet
// frame whose length claims 0x7ffff000 bytes, the file made 2 GB long
// without using the disk.
std::string WriteLyingSourceDemo(const TempFolder& folder, int32_t network = 24) {
  const Player alice{"Alice", 11, "[U:1:1001]", 1001};
  const std::string demo =
      DemoWriter(3, network)
          .PacketFrame(Packet({CreateTable("downloadables", 8192, 0, BitWriter()),
                               CreateTable("userinfo", 256, 1, Entries({Record(alice)}))}),
                       1)
          .Raw(std::string("\x02\0\0\0\0", 5) + std::string(84, '\0') + std::string("\x00\xf0\xff\x7f", 4))
          .Bytes();
  const std::string path = folder.File("claims-2gb.dem");
  TempFolder::WriteFile(path, demo);
  std::filesystem::resize_file(path, kTwoGigabytes);
  return path;
}

// Network protocol 7 is read a second way when the first does not reach
// the end: never with the file held twice.
TEST(HostileFiles, ASourcePacketClaimingTwoGigabytesEndsTheReadingAtOnce) {
  for (const int32_t network : {24, 7}) {
    TempFolder folder;
    const std::string path = WriteLyingSourceDemo(folder, network);
    const long before = PeakMegabytes();
    const auto read = ReadSourcePlayerFile(path);
    ASSERT_TRUE(read) << network;
    EXPECT_TRUE(read->Known) << network;
    EXPECT_FALSE(read->Complete) << network << ": read in part";
    EXPECT_LT(PeakMegabytes() - before, 64) << network << ": MB more at the peak";
    if (network == 24) {
      ASSERT_EQ(read->Players.size(), 1u);
      EXPECT_EQ(read->Players[0].Name, "Alice");
    }
  }
}

// The sparse Half-Life 1 demo is read to its end, a block at a time: the
// name at its end is found.
TEST(HostileFiles, ASparseHalfLifeDemoIsScannedInBoundedMemory) {
  TempFolder folder;
  const std::string path = folder.File("sparse.dem");
  TempFolder::WriteFile(path, demo_builder::HalfLife("cstrike", "de_dust2"));
  std::filesystem::resize_file(path, kTwoGigabytes);
  {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(kTwoGigabytes - 100));
    file << "\\name\\LastOne\\model\\urban";
  }
  const long before = PeakMegabytes();
  const auto players = ScanPlayerFile(path);
  ASSERT_TRUE(players);
  ASSERT_EQ(players->size(), 1u);
  EXPECT_EQ((*players)[0].Name, "LastOne");
  EXPECT_LT(PeakMegabytes() - before, 64) << "MB more at the peak";
}

// Each new name used to be compared with every earlier one (71 s for these
// 7.6 MB); the list keeps its rules (first appearance, exact duplicates
// once) up to its cap.
TEST(HostileFiles, TwoHundredThousandNamesStopAtTheCap) {
  std::string bytes = demo_builder::HalfLife("cstrike", "de_dust2");
  for (int i = 0; i < 200000; ++i) {
    const std::string name = "p" + std::to_string(i);
    bytes += "\\name\\" + name + "\\*sid\\" + std::to_string(76561197960265728ull + 1 + i) + '\0';
    if (i % 1000 == 0) bytes += "\\name\\p0\\model\\urban" + std::string(1, '\0');
  }
  const auto players = ScanPlayers(bytes);
  ASSERT_EQ(players.size(), kMostPlayersOfADemo);
  for (size_t i = 0; i < players.size(); ++i) {
    ASSERT_EQ(players[i].Name, "p" + std::to_string(i)) << i;
    ASSERT_EQ(players[i].SteamId64, 76561197960265728ull + 1 + i) << i;
  }
}

// The library reads the lying demo beside an ordinary one: both are listed,
// the ordinary one with its map, in bounded memory.
TEST(HostileFiles, TheLibraryReadsOnPastALyingDemo) {
  TempFolder folder;
  WriteLyingSourceDemo(folder);
  folder.Write("plain.dem", demo_builder::HalfLife("cstrike", "de_inferno"));
  const long before = PeakMegabytes();
  std::vector<LibraryDemo> demos;
  const std::atomic<bool> stop = false;
  ScanLibrary({{folder.Folder(), false}}, {}, stop, [&](ScanReport report) {
    demos.insert(demos.end(), report.demos.begin(), report.demos.end());
  });
  ASSERT_EQ(demos.size(), 2u);
  const auto plain = std::find_if(demos.begin(), demos.end(),
                                  [](const LibraryDemo& d) { return d.summary.map == "de_inferno"; });
  EXPECT_NE(plain, demos.end());
  EXPECT_LT(PeakMegabytes() - before, 64) << "MB more at the peak";
}

}  // namespace
