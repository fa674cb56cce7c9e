/*
 * Checks how start-up behaves when another copy is already running. With no demo, or with one it
 * cannot show, it posts a bring-to-front message to the first copy's window, asks its own view to
 * close and leaves the settings file untouched. With a readable demo, it posts a close request to
 * the first copy and carries on as a normal copy that saves on exit. The fixture's fakes record
 * posted messages, close requests, shown messages and how the dialog ended. The last test takes
 * the first copy's side and checks that it reacts to both messages.
 */
#include "fakes/controller_fixture.h"
#include "fakes/demo_builder.h"

namespace {

namespace db = demo_builder;

// Marks another copy as running and registers its window under the title of version 1.2.3 with
// handle 77. Debug logging is on, so each step is written to the log the tests search.
struct SecondCopy : ControllerFixture {
  SecondCopy() {
    environment.otherCopyRunning = true;
    windows.byTitle["TAV Reeltender V1.2.3"] = 77;
    Settings("[Debug]\r\nWriteLog=1\r\n[Options]\r\nSpeed=4\r\n");
  }
};

TEST_F(SecondCopy, WithoutDemoBringsTheFirstForwardAndLeavesWithoutSaving) {
  Start();
  ASSERT_EQ(windows.posted.size(), 1u);
  EXPECT_EQ(windows.posted[0], std::make_tuple(platform::WindowHandle{77}, kMsgBringToFront));
  EXPECT_TRUE(LogHas("    Reeltender in den Vordergrund (Bereits ge\xF6" "ffnet)\n\n"));
  EXPECT_EQ(view.closeRequests, 1);
  EXPECT_TRUE(view.endedWith.empty()) << "the close waits until start-up has returned";

  // The file is read before cancelling so the test can show that leaving writes nothing over the
  // first copy's settings.
  const std::string before = program.ReadText("Reeltender.ini");
  controller->OnCancel();
  EXPECT_EQ(view.endedWith, std::vector<int>{dialog_result::kMainWindowClosed});
  EXPECT_EQ(program.ReadText("Reeltender.ini"), before) << "the first copy's settings stay";
}

TEST_F(SecondCopy, WithDemoAsksTheFirstToCloseAndGoesOn) {
  program.Write("a.dem", db::HalfLife("cstrike", "de_dust2"));
  // The demo path is passed in quotes, the way the command line carries it.
  Start("\"" + program.File("a.dem") + "\"");
  ASSERT_EQ(windows.posted.size(), 1u);
  EXPECT_EQ(windows.posted[0], std::make_tuple(platform::WindowHandle{77}, kMsgCloseForNewDemo));
  EXPECT_TRUE(LogHas("    Reeltender beenden (neue Demo)\n\n"));
  // No close is requested, because this copy stays to show the demo and the first one is asked to
  // close instead.
  EXPECT_EQ(view.closeRequests, 0);
  controller->OnCancel();
  EXPECT_TRUE(LogHas("    Speed = 4\n")) << "a copy that stays saves as usual";
}

// Double-clicking a demo this copy could not show (gone, no demo at all, a
// name the command line lost) must not cost the user the open window.
TEST_F(SecondCopy, WithADemoItCannotShowLeavesTheFirstAsItIs) {
  program.Write("zip.dem", "PK\x03\x04 not a demo");
  program.Write("notes.txt", "HLDEMO");
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {program.File("gone.dem"), "does not exist"},
      {program.File("zip.dem"), "is not a Half-Life or Source demo"},
      {program.File("notes.txt"), "is not a Half-Life or Source demo"},
      {program.File("?????.dem"), "does not exist"},
  };
  for (const auto& c : cases) {
    // Each case starts a fresh run and clears the posts left by the one before, since the fixture
    // and its fakes are shared across the loop.
    NewRun();
    windows.posted.clear();
    const std::string before = program.ReadText("Reeltender.ini");
    Start("\"" + c.file + "\"");
    ASSERT_EQ(windows.posted.size(), 1u) << c.file;
    EXPECT_EQ(windows.posted[0], std::make_tuple(platform::WindowHandle{77}, kMsgBringToFront)) << c.file;
    ASSERT_FALSE(view.messages.empty()) << c.file;  // after the debug mode's
    const std::string& said = view.messages.back().text;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_NE(said.find("already open stays as it is"), std::string::npos) << said;
    EXPECT_EQ(view.closeRequests, 1) << c.file;
    controller->OnCancel();
    EXPECT_EQ(program.ReadText("Reeltender.ini"), before) << "the running copy's settings stay";
  }
}

TEST_F(SecondCopy, NoWindowWithTheTitlePostsNothing) {
  windows.byTitle.clear();
  Start();
  EXPECT_TRUE(windows.posted.empty());
  EXPECT_EQ(view.closeRequests, 1);
}

TEST_F(SecondCopy, WithoutVersionThereIsNoTitleToLookFor) {
  environment.version = "";
  // A window with an empty title exists, yet nothing is posted, so an empty version must skip the
  // lookup rather than match that window.
  windows.byTitle[""] = 5;
  Start();
  EXPECT_EQ(view.shown.title, "");
  EXPECT_TRUE(windows.posted.empty());
}

TEST_F(SecondCopy, RunningCopyHandlesTheMessages) {
  // With no other copy running, this copy is the first one and receives the messages a later copy
  // posts.
  environment.otherCopyRunning = false;
  Start();
  controller->OnNewCopyWithoutDemo();
  EXPECT_EQ(view.broughtToFront, 1);
  controller->OnNewCopyWithDemo();
  EXPECT_EQ(view.endedWith, std::vector<int>{dialog_result::kMainWindowClosed});
}

}  // namespace
