/*
 * Finds a demo's playing time from the file, reading its frames only when it must. A Source demo's
 * time comes from fixed header offsets, and falls back to a reading of the frames when the header
 * holds zero time and zero ticks. A Half-Life 1 demo's time is the sum of its directory's entries
 * other than LOADING, found through the header's offset. Each time is checked against a week, and
 * Duration formats it.
 */
#include "demo/demo_timing.h"

#include <cmath>
#include <cstdio>
#include <algorithm>

#include "core/byte_order.h"
#include "core/file_io.h"
#include "core/file_system.h"
#include "demo/source/source_players.h"

namespace {

// More segments than any recording makes: a larger count is damage.
constexpr int32_t kMostEntries = 1024;
// A week: no recording runs longer, a longer time is damage.
constexpr double kLongestRecording = 7 * 24 * 3600.0;

bool Plausible(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestRecording; }

std::string ReadAt(std::FILE* file, uint64_t offset, size_t length) {
  std::string bytes(length, '\0');
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return {};
  // A short read shrinks the string to what was read, so the parsers reject a cut-off file for its
  // size instead of reading zeros.
  bytes.resize(std::fread(bytes.data(), 1, length, file));
  return bytes;
}

}  // namespace

std::optional<DemoTiming> ParseDemoDirectory(const std::string& bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const auto count = LittleEndianInt32(bytes, 0);
  // Count is capped at 1024, so count * 92 stays small; two entries, for example, need at least 4
  // + 184 = 188 bytes.
  if (count < 1 || count > kMostEntries || bytes.size() < 4 + count * kDirectoryEntrySize) return std::nullopt;
  DemoTiming timing;
  for (int32_t i = 0; i < count; ++i) {
    const size_t entry = 4 + i * kDirectoryEntrySize;
    if (LittleEndianInt32(bytes, entry) == 0) continue;  // LOADING
    // Each entry's time lies 76 bytes in and its frame count 80; the second entry's time is at 4 +
    // 92 + 76 = 172.
    const auto seconds = LittleEndianFloat(bytes, entry + 76);
    const auto frames = LittleEndianInt32(bytes, entry + 80);
    if (!Plausible(seconds) || frames < 0) return std::nullopt;
    timing.Seconds += seconds;
    timing.Frames += frames;
  }
  // Checked again because segments of under a week each can still add up to more.
  if (!Plausible(timing.Seconds)) return std::nullopt;
  return timing;
}

std::optional<DemoTiming> ParseSourceTiming(const std::string& header) {
  if (header.size() < 1072) return std::nullopt;
  const auto seconds = LittleEndianFloat(header, 1056);
  // Real recordings that stopped at once have a slightly negative time here.
  if (!Plausible(std::fabs(seconds))) return std::nullopt;
  // The header holds seconds at 1056, ticks at 1060 and frames at 1064, and DemoTiming takes
  // seconds, frames, ticks, so the last two trade places here.
  return DemoTiming{seconds, LittleEndianInt32(header, 1064), LittleEndianInt32(header, 1060)};
}

std::optional<DemoTiming> ReadDemoTiming(const std::string& path) {
  UniqueFile file = OpenForReadingExclusively(path);
  if (!file) return std::nullopt;
  const std::string header = ReadAt(file.get(), 0, 1072);
  if (header.compare(0, 8, std::string("HL2DEMO\0", 8)) == 0) {
    const auto timing = ParseSourceTiming(header);
    if (!timing || timing->Seconds != 0 || timing->Ticks != 0) return timing;
    file.reset();  // held exclusively: the frames are read through a file of their own
    // A recording whose header was never finished (a server that stopped):
    // its time is the last frame's tick.
    const auto frames = ReadSourcePlayerFile(path);
    if (!frames || frames->TickInterval <= 0 || !Plausible(frames->LastTick * double{frames->TickInterval})) {
      return timing;
    }
    // For example, last tick 6000 at an interval of 0.015 gives 90 seconds.
    return DemoTiming{frames->LastTick * double{frames->TickInterval}, timing->Frames, frames->LastTick};
  }
  if (header.compare(0, 8, std::string("HLDEMO\0\0", 8)) != 0 || header.size() < kDirectoryOffsetAt + 4) {
    return std::nullopt;
  }
  const auto offset = LittleEndianInt32(header, kDirectoryOffsetAt);
  const uint64_t size = FileSize(path).value_or(0);
  if (offset < static_cast<int32_t>(kDirectoryOffsetAt + 4) || static_cast<uint64_t>(offset) + 4 > size) {
    return std::nullopt;
  }
  // Reads at most a full directory of 1024 entries, 4 + 1024 * 92 = 94212 bytes, or less when the
  // file ends sooner.
  const uint64_t length = std::min<uint64_t>(size - offset, 4 + kMostEntries * kDirectoryEntrySize);
  return ParseDemoDirectory(ReadAt(file.get(), static_cast<uint64_t>(offset), static_cast<size_t>(length)));
}

std::string Duration(double seconds) {
  // Rounds to whole seconds before choosing the form, so 3599.6 shows as "1:00:00"; a negative
  // time shows as "0:00".
  const auto total = static_cast<long>(std::lround(std::max(seconds, 0.0)));
  char buffer[32];
  if (total >= 3600) {
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", total / 60, total % 60);
  }
  return buffer;
}
