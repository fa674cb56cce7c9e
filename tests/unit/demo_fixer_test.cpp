/*
 * Tests the demo fixer. ReplaceInFile streams a file in blocks of a chosen size and must match a
 * whole-string ReferenceReplace, whatever the block size. It reports progress, refuses a missing
 * input or an occupied output, and agrees with every PatternSearch the processor offers.
 * FixTargetFor picks the copy's name and a temporary name beside the demo. ApplyFixToDemo writes
 * under the temporary name and gives the final name only once complete, leaving the chosen demo's
 * bytes untouched.
 */
#include "demo/demo_fixer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "core/path.h"
#include "demo/pattern_search.h"
#include "fakes/temp_folder.h"
#include "support/reference_replace.h"

namespace {

// Varied bytes: pieces written out of order or twice show as differences.
std::string VariedBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // A fixed seed makes each run's bytes the same, so a failure can be repeated.
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// EXPECT rather than ASSERT, so a failed result still returns the output for comparison.
std::string FixedThroughFile(const std::string& input, const DemoFix& fix, size_t blockSize) {
  TempFolder folder;
  folder.Write("in.dem", input);
  EXPECT_EQ(ReplaceInFile(folder.File("in.dem"), folder.File("out.dem"), fix.pattern,
                          fix.replacement, nullptr, blockSize),
            FixResult::Done);
  return folder.Read("out.dem");
}

TEST(DemoFixer, ReplacesEveryOccurrenceLeftmostWithoutOverlap) {
  struct Case {
    std::string input, pattern, replacement, expected;
  };
  // Matching is leftmost and without overlap: "aaa" with "aa" gives "ba", and "aaaaa" gives two
  // replacements and a trailing "a". In "adjust_adjust_crosshair!" the first "adjust_" fails, and
  // the match starts at byte 7.
  const Case cases[] = {
      {"a+showscores b +showscores", "+showscores", "-showscores", "a-showscores b -showscores"},
      {"++showscores", "+showscores", "-showscores", "+-showscores"},
      {"ccondump", "condump", "", "c"},
      {"condumpcondump", "condump", "", ""},
      {"x+show", "+showscores", "-showscores", "x+show"},
      {"adjust_adjust_crosshair!", "adjust_crosshair", "", "adjust_!"},
      {"", "condump", "", ""},
      {"aaa", "aa", "b", "ba"},
      {"aaaa", "aa", "", ""},
      {"xaay aa", "aa", "bbbb", "xbbbby bbbb"},
      {"aaaaa", "aa", "<longer>", "<longer><longer>a"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    // Every block size from one byte up, so each case also straddles blocks.
    for (size_t block : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(16), kFixBlockSize}) {
      folder.Write("in.dem", c.input);
      // An existing output is refused (see MissingInputOrAnOccupiedOutputNameAreReported), so the
      // previous pass's file must go.
      std::remove(folder.File("out.dem").c_str());
      ASSERT_EQ(ReplaceInFile(folder.File("in.dem"), folder.File("out.dem"), c.pattern,
                              c.replacement, nullptr, block),
                FixResult::Done);
      EXPECT_EQ(folder.Read("out.dem"), c.expected) << c.input << " in blocks of " << block;
    }
  }
}

TEST(DemoFixer, WholeOutputEqualsAPlainReplacementAroundEveryBoundary) {
  // Several blocks of varied bytes with an occurrence starting `shift` bytes
  // before block and quarter-block boundaries, runs of occurrences with
  // gaps of every small size, and one cut off by the end of the file.
  for (const DemoFix& fix : kDemoFixes) {
    const std::string pattern(fix.pattern);
    const size_t n = pattern.size();
    for (size_t block : {size_t(4096), kFixBlockSize}) {
      // With kFixBlockSize the shift advances by half the pattern to keep the run short; with 4096
      // every shift from 0 to n + 1 is tried.
      for (size_t shift = 0; shift <= n + 1; shift += block == kFixBlockSize ? n / 2 : 1) {
        std::string bytes = VariedBytes(3 * block + 777, static_cast<unsigned>(shift));
        // Some quarters are skipped, so that long and short stretches
        // without an occurrence alternate.
        for (size_t quarter : {1, 2, 3, 4, 7, 8, 11}) bytes.replace(quarter * block / 4 - shift, n, pattern);
        // Each occurrence starts n + gap bytes after the one before; gap 0 gives back-to-back
        // occurrences.
        for (size_t gap = 0, at = block + 100; gap <= 2 * n; at += n + gap, ++gap) {
          bytes.replace(at, n, pattern);
        }
        // The file ends with the first n - 2 bytes of the pattern, an occurrence cut off by the
        // end, which must stay as it is.
        bytes.replace(bytes.size() - n + 2, n - 2, pattern.substr(0, n - 2));

        const std::string expected = ReferenceReplace(bytes, fix.pattern, fix.replacement);
        const std::string fixed = FixedThroughFile(bytes, fix, block);
        // The sizes are compared first because three-argument std::mismatch reads expected as far
        // as fixed, which needs expected to be at least as long.
        ASSERT_EQ(fixed.size(), expected.size()) << pattern << " in blocks of " << block;
        const auto diff = std::mismatch(fixed.begin(), fixed.end(), expected.begin());
        EXPECT_TRUE(diff.first == fixed.end())
            << pattern << " in blocks of " << block << ", shift " << shift
            << ": first difference at byte " << (diff.first - fixed.begin());
      }
    }
  }
}

TEST(DemoFixer, ProgressRisesToAHundredInSteps) {
  TempFolder folder;
  // 3 * 4096 + 5 bytes in blocks of 4096 are four blocks, which gives room for several reports.
  folder.Write("in.dem", VariedBytes(3 * 4096 + 5, 3));
  std::vector<int> progress;
  ASSERT_EQ(ReplaceInFile(folder.File("in.dem"), folder.File("out.dem"), "condump", "",
                          [&](int p) { progress.push_back(p); }, 4096),
            FixResult::Done);
  ASSERT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100);
  // No value is reported twice in a row.
  EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end())
      << "only changes are reported";
}

TEST(DemoFixer, FindsThePatternAtEveryOffsetOfAWideScan) {
  // Candidates whose first and last bytes match but whose middle does not
  // must not stop the search, wherever they fall in a step of the wide scan;
  // every way of searching this processor offers is held to the same answers.
  const std::vector<PatternSearch> searches = PatternSearches();
  const std::string pattern = "condump";
  for (size_t way = 0; way < searches.size(); ++way) {
    const PatternSearch find = searches[way];
    for (size_t at = 0; at < 150; ++at) {
      std::string data(200, 'c');
      // Decoys "cxxxxxp" every nine bytes share the pattern's first and last bytes but not its
      // middle. The real "condump" is written over them at `at`.
      for (size_t i = 0; i + 7 <= data.size(); i += 9) data.replace(i, 7, "cxxxxxp");
      data.replace(at, 7, pattern);
      EXPECT_EQ(find(data, pattern, 0), ReferenceReplace(data, pattern, "#").find('#')) << way << " " << at;
      // Searching from one byte past the occurrence finds nothing.
      EXPECT_EQ(find(data, pattern, at + 1), std::string_view::npos) << way << " " << at;
    }
    // An empty pattern and a pattern longer than the data are both not found; a start offset of 1
    // skips the match at 0.
    EXPECT_EQ(find("abc", "", 0), std::string_view::npos) << way;
    EXPECT_EQ(find("ab", "abc", 0), std::string_view::npos) << way;
    EXPECT_EQ(find("abcabc", "abc", 1), 3u) << way;
  }
  EXPECT_EQ(FindPattern("abcabc", "abc", 1), 3u);
}

TEST(DemoFixer, MissingInputOrAnOccupiedOutputNameAreReported) {
  TempFolder folder;
  EXPECT_EQ(ReplaceInFile(folder.File("gone.dem"), folder.File("out.dem"), "a", "", nullptr),
            FixResult::InputNotOpened);
  folder.Write("in.dem", "a");
  EXPECT_EQ(ReplaceInFile(folder.File("in.dem"), folder.File("no/such/out.dem"), "a", "", nullptr),
            FixResult::OutputNotOpened);
  folder.Write("out.dem", "keep me");
  // An output that already exists is refused, and its contents are kept.
  EXPECT_EQ(ReplaceInFile(folder.File("in.dem"), folder.File("out.dem"), "a", "", nullptr),
            FixResult::OutputNotOpened);
  EXPECT_EQ(folder.Read("out.dem"), "keep me");
}

TEST(DemoFixer, CopyNameBesideTheDemo) {
  // The second argument is the file name in lower case. The copy's name is built from it, and the
  // folder comes from the full path.
  const std::string s(1, path::kSeparator);
  const std::string demos = "d:" + s + "demos" + s;
  const FixTarget first = FixTargetFor(demos + "Match1.DEM", "match1.dem");
  EXPECT_EQ(first.output, demos + "match1_TAV_Demo_Fix.dem");
  EXPECT_EQ(first.temporary, demos + "match1_TAV_Demo_Fix.dem.tmp");
  EXPECT_FALSE(first.replacesInput);
  // A name that already ends in _tav_demo_fix.dem is rewritten in place, through its own path with
  // "2" added as the temporary name.
  const FixTarget again = FixTargetFor(demos + "Match1_TAV_DEMO_FIX.DEM", "match1_tav_demo_fix.dem");
  EXPECT_EQ(again.output, demos + "Match1_TAV_DEMO_FIX.DEM");
  EXPECT_EQ(again.temporary, demos + "Match1_TAV_DEMO_FIX.DEM2");
  EXPECT_TRUE(again.replacesInput);
}

TEST(DemoFixer, TheCopyTakesItsNameOnlyWhenComplete) {
  TempFolder folder;
  const std::string demo = VariedBytes(5 * 4096, 11) + "+showscores";
  folder.Write("match1.dem", demo);
  bool seenMidway = false;
  const FixOutcome outcome = ApplyFixToDemo(
      folder.File("match1.dem"), "match1.dem", "+showscores", "-showscores",
      [&](int percent) {
        // Only reports strictly between 0 and 100 are checked, while the copy is still being
        // written.
        if (percent <= 0 || percent >= 100) return;
        seenMidway = true;
        EXPECT_FALSE(folder.Exists("match1_TAV_Demo_Fix.dem")) << "a cut copy under the final name";
      },
      4096);
  EXPECT_TRUE(seenMidway);
  ASSERT_EQ(outcome.result, FixResult::Done);
  EXPECT_EQ(outcome.finalPath, folder.File("match1_TAV_Demo_Fix.dem"));
  EXPECT_EQ(folder.Read("match1_TAV_Demo_Fix.dem"), ReferenceReplace(demo, "+showscores", "-showscores"));
  EXPECT_FALSE(folder.Exists("match1_TAV_Demo_Fix.dem.tmp"));
  EXPECT_EQ(folder.Read("match1.dem"), demo);

  // Fixed again: rewritten in place, no ".dem2" left.
  const FixOutcome again = ApplyFixToDemo(outcome.finalPath, "match1_tav_demo_fix.dem", "condump",
                                          "", nullptr, 4096);
  ASSERT_EQ(again.result, FixResult::Done);
  EXPECT_EQ(again.finalPath, outcome.finalPath);
  EXPECT_FALSE(folder.Exists("match1_TAV_Demo_Fix.dem2"));
}

TEST(DemoFixer, TheChosenDemoIsNeverWrittenThroughAnotherName) {
  // The copy's name, or its temporary name, already points at the demo
  // itself (a hard link or a symbolic link): the demo keeps its bytes.
  struct Case {
    const char* occupied;
    bool symbolic;
  };
  for (const Case& c : {Case{"match1_TAV_Demo_Fix.dem", false}, Case{"match1_TAV_Demo_Fix.dem", true},
                        Case{"match1_TAV_Demo_Fix.dem.tmp", false},
                        Case{"match1_TAV_Demo_Fix.dem.tmp", true}}) {
    TempFolder folder;
    const std::string demo = VariedBytes(3 * 4096, 5) + "condump!";
    folder.Write("match1.dem", demo);
    const std::string link = folder.File(c.occupied);
    // ::link names the POSIX function, which the local string called link hides; symlink is not
    // hidden.
    ASSERT_EQ(c.symbolic ? symlink(folder.File("match1.dem").c_str(), link.c_str())
                         : ::link(folder.File("match1.dem").c_str(), link.c_str()),
              0);
    const FixOutcome outcome =
        ApplyFixToDemo(folder.File("match1.dem"), "match1.dem", "condump", "", nullptr, 4096);
    EXPECT_EQ(outcome.result, FixResult::Done) << c.occupied;
    // The demo keeps its bytes, and the copy still holds the replaced bytes under its final name.
    EXPECT_EQ(folder.Read("match1.dem"), demo) << c.occupied << (c.symbolic ? " (symbolic)" : "");
    EXPECT_EQ(folder.Read("match1_TAV_Demo_Fix.dem"), ReferenceReplace(demo, "condump", ""));
  }
}

}  // namespace
