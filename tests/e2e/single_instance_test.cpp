// Two copies of the program: the hand-over by window title and messages.
#include <gtest/gtest.h>

#include "e2e/driver.h"
#include "fakes/demo_builder.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

TEST(SingleInstance, SecondCopyWithoutDemoBringsTheFirstBackAndLeaves) {
  ProgramUnderTest program;
  const size_t first = program.Start();
  const HWND window = program.MainWindow(first);
  ASSERT_NE(window, nullptr);
  // The first paint has stored the column's state.
  ASSERT_TRUE(WaitFor([&] { return program.Folder().Exists("Reeltender.ini"); }));
  const std::string settings = program.Folder().ReadText("Reeltender.ini");
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));

  const size_t second = program.Start();
  EXPECT_TRUE(program.WaitForExit(second));
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(window) && IsWindowVisible(window); }));
  EXPECT_TRUE(program.Running(first));
  EXPECT_EQ(program.Folder().ReadText("Reeltender.ini"), settings)
      << "the leaving copy must not store settings";
}

TEST(SingleInstance, SecondCopyWithDemoClosesTheFirstAndTakesOver) {
  ProgramUnderTest program;
  const size_t first = program.Start();
  ASSERT_NE(program.MainWindow(first), nullptr);

  program.Folder().Write("Match1.DEM", demo_builder::HalfLife("cstrike", "de_dust2"));
  const size_t second = program.Start("\"" + program.Folder().File("Match1.DEM") + "\"");
  EXPECT_TRUE(program.WaitForExit(first));
  EXPECT_NE(program.Folder().ReadText("Reeltender.ini").find("Speed=2"), std::string::npos)
      << "the first copy saved on its way out";
  const HWND window = program.MainWindow(second);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemText(window, IDC_DEMO_FILE), "match1.dem");
  EXPECT_TRUE(program.Running(second));
}

// A demo the new copy could not show (here: gone) costs the user nothing:
// the open window stays, and the new copy says why and leaves.
TEST(SingleInstance, SecondCopyWithADemoItCannotShowLeavesTheFirst) {
  ProgramUnderTest program;
  const size_t first = program.Start();
  ASSERT_NE(program.MainWindow(first), nullptr);

  const size_t second = program.Start("\"" + program.Folder().File("gone.dem") + "\"");
  const std::string said = program.AnswerMessageBox(second, "TAV Reeltender");
  EXPECT_NE(said.find("does not exist"), std::string::npos) << said;
  EXPECT_NE(said.find("already open stays as it is"), std::string::npos) << said;
  EXPECT_TRUE(program.WaitForExit(second));
  EXPECT_TRUE(program.Running(first));
}

}  // namespace
