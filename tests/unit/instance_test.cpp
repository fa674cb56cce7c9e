#include "fakes/controller_fixture.h"

namespace {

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

  const std::string before = program.Read("Reeltender.ini");
  controller->OnCancel();
  EXPECT_EQ(view.endedWith, std::vector<int>{dialog_result::kMainWindowClosed});
  EXPECT_EQ(program.Read("Reeltender.ini"), before) << "the first copy's settings stay";
}

TEST_F(SecondCopy, WithDemoAsksTheFirstToCloseAndGoesOn) {
  Start("\"c:\\demos\\a.dem\"");
  ASSERT_EQ(windows.posted.size(), 1u);
  EXPECT_EQ(windows.posted[0], std::make_tuple(platform::WindowHandle{77}, kMsgCloseForNewDemo));
  EXPECT_TRUE(LogHas("    Reeltender beenden (neue Demo)\n\n"));
  EXPECT_EQ(view.closeRequests, 0);
  controller->OnCancel();
  EXPECT_TRUE(LogHas("    Speed = 4\n")) << "a copy that stays saves as usual";
}

TEST_F(SecondCopy, NoWindowWithTheTitlePostsNothing) {
  windows.byTitle.clear();
  Start();
  EXPECT_TRUE(windows.posted.empty());
  EXPECT_EQ(view.closeRequests, 1);
}

TEST_F(SecondCopy, WithoutVersionThereIsNoTitleToLookFor) {
  environment.version = "";
  windows.byTitle[""] = 5;
  Start();
  EXPECT_EQ(view.shown.title, "");
  EXPECT_TRUE(windows.posted.empty());
}

TEST_F(SecondCopy, RunningCopyHandlesTheMessages) {
  environment.otherCopyRunning = false;
  Start();
  controller->OnNewCopyWithoutDemo();
  EXPECT_EQ(view.broughtToFront, 1);
  controller->OnNewCopyWithDemo();
  EXPECT_EQ(view.endedWith, std::vector<int>{dialog_result::kMainWindowClosed});
}

}  // namespace
