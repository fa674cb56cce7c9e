/*
 * Turns a chosen moment into the point where playback starts, with the lead taken from its setting
 * and the tick rate from the demo's timing.
 */
#include "demo/demo_moment.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "demo/demo_timing.h"

MomentStart StartOf(const DemoMoment& moment, double leadSeconds, double ticksPerSecond) {
  const double rate = ticksPerSecond > 0 ? ticksPerSecond : kDefaultTicksPerSecond;
  // A round's start is played from the moment itself.
  const double lead = moment.roundStart ? 0 : leadSeconds;
  MomentStart start;
  start.seconds = std::max(0.0, moment.seconds - lead);
  // Ticks counted from the tick the event names, so that a demo whose first
  // tick is not 0 still starts where the event was.
  const double tick = moment.tick ? *moment.tick - lead * rate : start.seconds * rate;
  // Floored and clamped into int32 range: tick 5535 with a 5-second lead at 66.67 ticks a second
  // gives 5201.67, so 5201.
  start.tick = static_cast<int32_t>(std::clamp(std::floor(tick), 0.0, 2147483647.0));
  return start;
}

double LeadSecondsFrom(const std::string& setting) {
  double lead = 0;
  const char* end = setting.data() + setting.size();
  const auto [at, error] = std::from_chars(setting.data(), end, lead);
  // Anything but a plain finite number in range, such as "5s", "-1" or an empty setting, falls
  // back to the default.
  if (setting.empty() || error != std::errc() || at != end || !std::isfinite(lead) || lead < 0 ||
      lead > kLongestLeadSeconds) {
    return kDefaultLeadSeconds;
  }
  return lead;
}

double DemoTicksPerSecond(const std::string& path) {
  const std::optional<DemoTiming> timing = ReadDemoTiming(path);
  // The negated comparison also rejects a NaN number of seconds.
  if (!timing || timing->Ticks <= 0 || !(timing->Seconds > 0)) return 0;
  return static_cast<double>(timing->Ticks) / timing->Seconds;
}

std::string MomentText(const DemoMoment& moment) {
  std::string text = Duration(std::max(0.0, moment.seconds));
  if (moment.tick) text += " (tick " + std::to_string(*moment.tick) + ")";
  return text;
}
