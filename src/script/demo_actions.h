// The playback actions a Source game reads from NAME.vdm beside the demo
// NAME.dem it opens with playdemo, before the first frame plays: one action
// that skips ahead to a tick.
#pragma once

#include <cstdint>
#include <string>

// The tick the skip fires at: the first the demo plays.
inline constexpr int32_t kSkipFromTick = 1;

// The whole file (CR LF line ends); a tick at or before kSkipFromTick needs none.
std::string SourceSkipActions(int32_t toTick);
