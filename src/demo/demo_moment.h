// A moment of a demo to start its playback at: an event chosen in the
// library's timeline, or one given on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DemoMoment {
  double seconds = 0;           // from the start of the recording
  std::optional<int32_t> tick;  // Source demos, where the event or the command line gave one
  bool roundStart = false;      // a round's start: played from there, without a lead
};

// Where the playback starts: the moment less the lead, never before the start.
struct MomentStart {
  double seconds = 0;
  int32_t tick = 0;  // Source demos
};

// Source's own rate where a demo's header gives none (a tick of 15 ms).
inline constexpr double kDefaultTicksPerSecond = 1000.0 / 15.0;
inline constexpr double kDefaultLeadSeconds = 5;
inline constexpr double kLongestLeadSeconds = 600;

// `ticksPerSecond` is the demo's (its ticks over its playing time), 0 where unknown.
MomentStart StartOf(const DemoMoment& moment, double leadSeconds, double ticksPerSecond);

// The setting's lead: a number of seconds from 0 to kLongestLeadSeconds,
// the default for anything else.
double LeadSecondsFrom(const std::string& setting);

// A Source demo's ticks over its playing time, from its header; 0 where unknown.
double DemoTicksPerSecond(const std::string& path);

// "1:23", with the tick where there is one: "1:23 (tick 5535)".
std::string MomentText(const DemoMoment& moment);
