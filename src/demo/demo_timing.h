// How long a demo plays, from the file itself: a Half-Life 1 demo's
// directory (its offset stands in the header) lists the playback segments
// with their time and frames; a Source demo's header holds the playing time,
// ticks and frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DemoTiming {
  double Seconds = 0;
  int64_t Frames = 0;
  int64_t Ticks = 0;  // Source demos only
};

// Where a Half-Life 1 header says the directory begins.
inline constexpr size_t kDirectoryOffsetAt = 540;
// The directory of a Half-Life 1 demo: a count, then 92-byte entries.
inline constexpr size_t kDirectoryEntrySize = 92;

// The playback segments of a directory (every entry but LOADING), summed;
// empty when the bytes are no directory of that many entries.
std::optional<DemoTiming> ParseDemoDirectory(const std::string& bytes);

// The Source header's fields; `header` holds at least its first 1072 bytes.
std::optional<DemoTiming> ParseSourceTiming(const std::string& header);

// Reads only what is needed: the header's few bytes, and the directory.
std::optional<DemoTiming> ReadDemoTiming(const std::string& path);

// A playing time as "m:ss", or "h:mm:ss" from an hour on.
std::string Duration(double seconds);
