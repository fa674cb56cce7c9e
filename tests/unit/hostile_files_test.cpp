// Files made to stall or swell the readers: a 2 GB sparse Source demo whose
// first packet claims nearly all of it, a sparse Half-Life 1 demo, and a
// demo naming two hundred thousand players. Each reader ends in bounded
// memory, read in part where the file lies.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "core/file_io.h"
#include "demo/demo_fixer.h"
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

// A Half-Life 1 demo made 2 GB long without using the disk, `tail` 100
// bytes before its end.
std::string WriteSparseHalfLifeDemo(const TempFolder& folder, const std::string& tail) {
  const std::string path = folder.File("sparse.dem");
  TempFolder::WriteFile(path, demo_builder::HalfLife("cstrike", "de_dust2"));
  std::filesystem::resize_file(path, kTwoGigabytes);
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(kTwoGigabytes - 100));
  file << tail;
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
  const std::string path = WriteSparseHalfLifeDemo(folder, "\\name\\LastOne\\model\\urban");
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

// A demo that would take minutes (256 GB, nearly all of it holes) is read
// until the limit and kept with what it gave so far; the demo after it is
// read as ever.
TEST(HostileFiles, ADemoThatTakesTooLongIsKeptAsReadSoFarAndTheOthersGoOn) {
  TempFolder folder;
  std::string bytes = demo_builder::HalfLife("cstrike", "de_dust2");
  demo_builder::Put(bytes, 1000, "\\name\\Early\\model\\urban");
  const std::string huge = folder.File("huge.dem");
  TempFolder::WriteFile(huge, bytes);
  std::filesystem::resize_file(huge, 256ull << 30);
  folder.Write("plain.dem", demo_builder::HalfLife("cstrike", "de_inferno"));
  std::vector<LibraryDemo> demos;
  const std::atomic<bool> stop = false;
  ScanLibrary(
      {{folder.Folder(), false}}, {}, stop,
      [&](ScanReport report) { demos.insert(demos.end(), report.demos.begin(), report.demos.end()); }, 64,
      std::chrono::milliseconds(200));
  ASSERT_EQ(demos.size(), 2u);
  std::sort(demos.begin(), demos.end(), [](const LibraryDemo& a, const LibraryDemo& b) { return a.path < b.path; });
  EXPECT_EQ(demos[0].summary.error, kReadInPartTooLong);
  EXPECT_TRUE(demos[0].read) << "not read again until it changes";
  ASSERT_TRUE(demos[0].summary.players);
  ASSERT_EQ(demos[0].summary.players->size(), 1u);
  EXPECT_EQ((*demos[0].summary.players)[0].Name, "Early");
  EXPECT_EQ(demos[1].summary.map, "de_inferno");
  EXPECT_EQ(demos[1].summary.error, "");
}

// The fixer streams: a 2 GB demo (holes but for its header and the command
// at its end) gets its repaired copy in bounded memory, every byte as the
// original but the replaced ones.
TEST(HostileFiles, TheFixerRepairsASparseTwoGigabyteDemoInBoundedMemory) {
  TempFolder folder;
  const std::string path = WriteSparseHalfLifeDemo(folder, "+showscores");
  const long before = PeakMegabytes();
  const FixOutcome outcome = ApplyFixToDemo(path, "sparse.dem", "+showscores", "-showscores", nullptr);
  ASSERT_EQ(outcome.result, FixResult::Done) << outcome.reason;
  EXPECT_LT(PeakMegabytes() - before, 64) << "MB more at the peak";
  const std::unique_ptr<SequentialFile> original = OpenForSequentialReading(path);
  const std::unique_ptr<SequentialFile> copy = OpenForSequentialReading(outcome.finalPath);
  ASSERT_TRUE(original && copy);
  ASSERT_EQ(copy->Size(), kTwoGigabytes);
  std::string a(1 << 20, '\0'), b(1 << 20, '\0');
  uint64_t at = 0;
  for (std::optional<size_t> got; (got = original->Read(a.data(), a.size())) && *got > 0; at += *got) {
    ASSERT_EQ(copy->Read(b.data(), *got), got);
    if (at + *got == kTwoGigabytes) {
      ASSERT_EQ(a.compare(*got - 100, 11, "+showscores"), 0);
      a.replace(*got - 100, 11, "-showscores");
    }
    ASSERT_EQ(std::string_view(a.data(), *got), std::string_view(b.data(), *got)) << "at " << at;
  }
  EXPECT_EQ(at, kTwoGigabytes);
  std::filesystem::remove(outcome.finalPath);
}

}  // namespace
