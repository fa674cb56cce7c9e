#include "demo/demo_fixer.h"

#include <gtest/gtest.h>

#include "core/path.h"
#include "fakes/temp_folder.h"

namespace {

TEST(DemoFixer, ReplacesEveryOccurrenceLeftmostWithoutOverlap) {
  struct Case {
    std::string input, pattern, replacement, expected;
  };
  const Case cases[] = {
      {"a+showscores b +showscores", "+showscores", "-showscores", "a-showscores b -showscores"},
      {"++showscores", "+showscores", "-showscores", "+-showscores"},
      {"ccondump", "condump", "", "c"},
      {"condumpcondump", "condump", "", ""},
      {"x+show", "+showscores", "-showscores", "x+show"},
      {"adjust_adjust_crosshair!", "adjust_crosshair", "", "adjust_!"},
      {"", "condump", "", ""},
      {"aaa", "aa", "b", "ba"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceAll(c.input, c.pattern, c.replacement), c.expected) << c.input;
  }
}

TEST(DemoFixer, FileMatchesAcrossBlockBoundariesAndReportsProgress) {
  TempFolder folder;
  std::string bytes(3 * (1 << 20) + 123, 'x');
  // Occurrences straddling the 1 MiB block boundaries and at the very end.
  for (size_t at : {size_t(1 << 20) - 5, size_t(2 << 20) - 1, bytes.size() - 7}) {
    bytes.replace(at, 7, "condump");
  }
  folder.Write("in.dem", bytes);
  std::vector<int> progress;
  ASSERT_EQ(ReplaceInFile(folder.File("in.dem"), folder.File("out.dem"), "condump", "",
                          [&](int p) { progress.push_back(p); }),
            FixResult::Done);
  EXPECT_EQ(folder.Read("out.dem"), ReplaceAll(bytes, "condump", ""));
  EXPECT_EQ(folder.Read("out.dem").size(), bytes.size() - 21);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end())
      << "only changes are reported";
}

TEST(DemoFixer, MissingInputOrUnwritableOutputAreReported) {
  TempFolder folder;
  EXPECT_EQ(ReplaceInFile(folder.File("gone.dem"), folder.File("out.dem"), "a", "", nullptr),
            FixResult::InputNotOpened);
  folder.Write("in.dem", "a");
  EXPECT_EQ(ReplaceInFile(folder.File("in.dem"), folder.File("no/such/out.dem"), "a", "", nullptr),
            FixResult::OutputNotOpened);
}

TEST(DemoFixer, CopyNameBesideTheDemo) {
  const std::string s(1, path::kSeparator);
  const std::string demos = "d:" + s + "demos" + s;
  EXPECT_EQ(FixTargetFor(demos + "Match1.DEM", "match1.dem").output,
            demos + "match1_TAV_Demo_Fix.dem");
  EXPECT_FALSE(FixTargetFor(demos + "match1.dem", "match1.dem").replacesInput);
  const FixTarget again = FixTargetFor(demos + "Match1_TAV_DEMO_FIX.DEM", "match1_tav_demo_fix.dem");
  EXPECT_EQ(again.output, demos + "Match1_TAV_DEMO_FIX.DEM2");
  EXPECT_TRUE(again.replacesInput);
}

}  // namespace
