// Rewrites a demo into a repaired copy: every occurrence of a byte pattern,
// leftmost first and without overlaps, is replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/settings_keys.h"

// Called with 0..100 whenever the position of the progress bar changes.
using FixProgress = std::function<void(int percent)>;

// Small enough that a block stays in the processor's cache from its read
// through its search to its write, large enough for few system calls.
inline constexpr size_t kFixBlockSize = 256 << 10;

enum class FixResult { Done, InputNotOpened, OutputNotOpened, ReadFailed, WriteFailed, RenameFailed };

// Streams `input` into the new file `output` in blocks of `blockSize`;
// memory does not grow with the file. `output` must not exist yet: nothing
// that stands under its name is ever written through.
FixResult ReplaceInFile(const std::string& input, const std::string& output,
                        std::string_view pattern, std::string_view replacement,
                        const FixProgress& progress, size_t blockSize = kFixBlockSize);

// One fix of the fixer's table.
struct DemoFix {
  const SettingKey* key;
  std::string_view pattern;
  std::string_view replacement;
  bool sourceToo;  // applied to Source demos as well as Half-Life 1
  const char* logLine;
};

inline constexpr DemoFix kDemoFixes[] = {
    {&settings::kFixScoreboard, "+showscores", "-showscores", true, "Scoreboard entfernt"},
    {&settings::kFixCondumps, "condump", "", false, "Condumps entfernt"},
    {&settings::kFixAdjustCrosshair, "adjust_crosshair", "", false, "Crosshair-Farbwechsel entfernt"},
};

// Where the repaired copy of the demo at `path` goes: beside it, named
// "{name}_TAV_Demo_Fix.dem"; a copy that is fixed again is rewritten in
// place. Either way it is written under `temporary` first and takes its
// name only when it is complete.
struct FixTarget {
  std::string output;
  std::string temporary;
  bool replacesInput;
};
FixTarget FixTargetFor(const std::string& path, const std::string& fileName);

// One fix applied to the demo at `path`: the copy is written (or rewritten
// in place), and `finalPath` is the demo to go on with. The demo at `path`
// is only ever replaced as a whole, and only when it is itself a copy.
struct FixOutcome {
  FixResult result = FixResult::Done;
  std::string finalPath;
  bool moveFailed = false;  // the new copy stays under its temporary name
  // Where it failed, and the system's reason in its words.
  std::string failedPath;
  std::string reason;
};
// What went wrong, for a message: "cannot write PATH: REASON".
std::string FixFailureText(const FixOutcome& outcome);
FixOutcome ApplyFixToDemo(const std::string& path, const std::string& fileName,
                          std::string_view pattern, std::string_view replacement,
                          const FixProgress& progress, size_t blockSize = kFixBlockSize);
