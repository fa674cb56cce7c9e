// Rewrites a demo into a repaired copy: every occurrence of a byte pattern,
// leftmost first and without overlaps, is replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/settings_keys.h"

// Called with 0..99 whenever the position of the progress bar changes.
using FixProgress = std::function<void(int percent)>;

// Streams `input` into `output` in large blocks; memory does not grow with
// the file. False when either file cannot be opened or written.
enum class FixResult { Done, InputNotOpened, OutputNotOpened, WriteFailed };
FixResult ReplaceInFile(const std::string& input, const std::string& output,
                        std::string_view pattern, std::string_view replacement,
                        const FixProgress& progress);

// Replacement over data that arrives in pieces: holds back only the few
// bytes at the end of a piece that may begin an occurrence.
class StreamingReplacer {
 public:
  // Receives the output in order, in pieces that point into the input where
  // they can, so large blocks are not copied on their way through.
  using Sink = std::function<void(std::string_view)>;

  StreamingReplacer(std::string_view pattern, std::string_view replacement)
      : pattern_(pattern), replacement_(replacement) {}
  // Passes on everything of `piece` that is final.
  void Feed(std::string_view piece, const Sink& sink);
  // Passes on what was held back.
  void Finish(const Sink& sink);

 private:
  // Replaces in `data`; returns where the unfinished tail begins.
  size_t ReplaceWithin(std::string_view data, const Sink& sink) const;

  std::string pattern_;
  std::string replacement_;
  std::string carry_;  // at most pattern size - 1 bytes that may begin a match
};

// The same over bytes in memory.
std::string ReplaceAll(std::string_view bytes, std::string_view pattern,
                       std::string_view replacement);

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
// "{name}_TAV_Demo_Fix.dem"; a copy that is fixed again is written to
// its own name + "2" and then moved over itself.
struct FixTarget {
  std::string output;
  bool replacesInput;
};
FixTarget FixTargetFor(const std::string& path, const std::string& fileName);

// One fix applied to the demo at `path`: the copy is written (or rewritten
// in place), and `finalPath` is the demo to go on with.
struct FixOutcome {
  FixResult result = FixResult::Done;
  std::string finalPath;
  bool deleteFailed = false;  // the previous copy could not be deleted
  bool moveFailed = false;    // the new copy stays under its ".dem2" name
};
FixOutcome ApplyFixToDemo(const std::string& path, const std::string& fileName,
                          std::string_view pattern, std::string_view replacement,
                          const FixProgress& progress);
