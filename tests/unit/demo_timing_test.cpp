// The playing time from a demo's own directory or header.
#include "demo/demo_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "demo/source/source_players.h"
#include "fakes/demo_builder.h"
#include "fakes/source_demo_writer.h"
#include "fakes/temp_folder.h"

namespace {

namespace db = demo_builder;

// Writes the value's raw bytes at offset. A string that is too short first grows with zero bytes,
// so a field can be placed past the current end.
template <typename T>
void PutValue(std::string& bytes, size_t offset, T value) {
  if (bytes.size() < offset + sizeof value) bytes.resize(offset + sizeof value, '\0');
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A Half-Life 1 demo with a directory at its end: LOADING, then playback segments.
std::string WithDirectory(std::string bytes, std::vector<std::pair<float, int32_t>> segments) {
  // The directory goes at the current end of the data, and that offset is stored at
  // kDirectoryOffsetAt. Its count includes the LOADING entry, so one segment gives 2.
  const size_t at = bytes.size();
  PutValue<int32_t>(bytes, kDirectoryOffsetAt, static_cast<int32_t>(at));
  PutValue<int32_t>(bytes, at, static_cast<int32_t>(segments.size() + 1));
  size_t entry = at + 4;
  PutValue<int32_t>(bytes, entry, 0);
  db::Put(bytes, entry + 4, "LOADING");
  for (const auto& [seconds, frames] : segments) {
    entry += kDirectoryEntrySize;
    PutValue<int32_t>(bytes, entry, 1);
    db::Put(bytes, entry + 4, "Playback");
    // Each playback entry holds its seconds at byte 76 and its frames at byte 80 of the entry; the
    // LOADING entry leaves both zero.
    PutValue<float>(bytes, entry + 76, seconds);
    PutValue<int32_t>(bytes, entry + 80, frames);
  }
  // Extends the data to the end of the last entry, so that entry's unwritten trailing bytes exist
  // and are zero.
  bytes.resize(entry + kDirectoryEntrySize, '\0');
  return bytes;
}

TEST(DemoTiming, HalfLifeDirectorySumsItsPlaybackSegments) {
  TempFolder folder;
  folder.Write("a.dem", WithDirectory(db::HalfLife("cstrike", "de_dust2"), {{27.5f, 2717}, {2.5f, 100}}));
  const auto timing = ReadDemoTiming(folder.File("a.dem"));
  ASSERT_TRUE(timing);
  // This is 27.5 + 2.5 seconds and 2717 + 100 frames; the LOADING entry adds nothing.
  EXPECT_DOUBLE_EQ(timing->Seconds, 30.0);
  EXPECT_EQ(timing->Frames, 2817);
}

TEST(DemoTiming, SourceHeaderHoldsTimeTicksAndFrames) {
  std::string bytes = db::Source("tf", "pl_upward", "me");
  // In a Source header, the time, ticks and frames lie at bytes 1056, 1060 and 1064.
  PutValue<float>(bytes, 1056, 852.5f);
  PutValue<int32_t>(bytes, 1060, 56834);
  PutValue<int32_t>(bytes, 1064, 14207);
  TempFolder folder;
  folder.Write("s.dem", bytes);
  const auto timing = ReadDemoTiming(folder.File("s.dem"));
  ASSERT_TRUE(timing);
  EXPECT_DOUBLE_EQ(timing->Seconds, 852.5);
  EXPECT_EQ(timing->Ticks, 56834);
  EXPECT_EQ(timing->Frames, 14207);
}

TEST(DemoTiming, AMissingOrDamagedDirectoryGivesNoTime) {
  const std::string whole = WithDirectory(db::HalfLife("cstrike", "de_dust2"), {{10.0f, 10}});
  std::vector<std::pair<const char*, std::string>> cases = {
      {"no directory at all", db::HalfLife("cstrike", "de_dust2")},
      {"cut inside the directory", whole.substr(0, whole.size() - 50)},
      {"no demo", "just text"},
  };
  std::string offsetOutside = whole;
  PutValue<int32_t>(offsetOutside, kDirectoryOffsetAt, 1 << 30);
  cases.push_back({"an offset past the end", offsetOutside});
  std::string negative = whole;
  PutValue<int32_t>(negative, kDirectoryOffsetAt, -5);
  cases.push_back({"a negative offset", negative});
  std::string tooMany = whole;
  // With one segment, the directory is a 4-byte count followed by two entries, so this offset hits
  // the count.
  PutValue<int32_t>(tooMany, whole.size() - 2 * kDirectoryEntrySize - 4, 1 << 28);
  cases.push_back({"a count beyond any recording", tooMany});
  std::string notANumber = whole;
  // This is the last entry's seconds field, that of the only playback segment.
  PutValue<float>(notANumber, whole.size() - kDirectoryEntrySize + 76, std::nanf(""));
  cases.push_back({"a time that is no number", notANumber});
  std::string tooLong = whole;
  PutValue<float>(tooLong, whole.size() - kDirectoryEntrySize + 76, 1e30f);
  cases.push_back({"a time longer than any recording", tooLong});
  std::string source = db::Source("tf", "pl_upward", "me");
  // source is changed in place, but each push_back stores a copy of it, so every case keeps its
  // own time.
  for (const float seconds : {1e30f, -1e30f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    PutValue<float>(source, 1056, seconds);
    cases.push_back({"a Source header's implausible time", source});
  }
  TempFolder folder;
  for (const auto& [what, bytes] : cases) {
    folder.Write("d.dem", bytes);
    EXPECT_FALSE(ReadDemoTiming(folder.File("d.dem"))) << what;
  }
  EXPECT_FALSE(ReadDemoTiming(folder.File("gone.dem")));
}

}  // namespace

namespace {

// A SourceTV recording of a server that stopped: the header was never
// finished (time, ticks and frames 0). Its time is the last frame's tick
// at the server's tick interval, with or without its stop frame.
TEST(DemoTiming, AnUnfinishedSourceHeaderTakesTheLastTick) {
  using namespace source_demo;
  const Player alice{"Alice", 11, "[U:1:1001]", 1001};
  // ServerInfo sets a tick interval of 0.015 s, so the last tick, 6667, gives 100.005 s, within
  // 0.01 of 100. The frame at tick 3000 shows that the last tick, not an earlier one, decides.
  const std::string demo = DemoWriter()
                               .PacketFrame(Packet({ServerInfo(0.015f), CreateTable("downloadables", 8192, 0, BitWriter()),
                                                    CreateTable("userinfo", 256, 1, Entries({Record(alice)}))}),
                                            1)
                               .AtTick(3000)
                               .PacketFrame(Packet({Tick(3000)}))
                               .AtTick(6667)
                               .PacketFrame(Packet({Tick(6667)}))
                               .Bytes();
  TempFolder folder;
  // The two files differ only by one byte after the last frame.
  for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"stopped.dem", demo + "\x07"},
                                    {"cut.dem", demo}}) {
    folder.Write(name, bytes);
    const auto timing = ReadDemoTiming(folder.File(name));
    ASSERT_TRUE(timing) << name;
    EXPECT_NEAR(timing->Seconds, 100.0, 0.01) << name;
    EXPECT_EQ(timing->Ticks, 6667) << name;
  }
  // The same unfinished file still yields its one player, from the userinfo table created in the
  // first packet.
  const auto players = ReadSourcePlayerFile(folder.File("cut.dem"));
  ASSERT_TRUE(players);
  ASSERT_EQ(players->Players.size(), 1u) << "the players of the unfinished recording";
}

}  // namespace
