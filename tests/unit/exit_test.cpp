/*
 * Tests the controller's exit path. OnCancel either refuses while a game window is open, or saves
 * the edited options to Reeltender.ini, logs each one and ends the dialog. OnDestroy logs its own
 * group. Each test starts the controller through the fixture, edits the fake view, then inspects
 * the view, the log and the written files.
 */
#include "core/cp1252.h"
#include "fakes/controller_fixture.h"

namespace {

struct Exit : ControllerFixture {
  // WriteLog=1 in the settings turns on the log that every test here inspects through Log and
  // LogHas.
  Exit() { Settings("[Debug]\r\nWriteLog=1\r\n"); }
};

TEST_F(Exit, RefusesWhileAGameWindowIsOpen) {
  Start();
  // Registering a window of class Valve001 is what makes OnCancel refuse here.
  windows.byClass["Valve001"] = 9;
  controller->OnCancel();
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(view.messages[1].caption, "TAV Reeltender - information");
  EXPECT_EQ(view.messages[1].text,
            "Please close the mod-window first.\nOtherwise the config.cfg will be overwritten!");
  EXPECT_TRUE(view.endedWith.empty());
  EXPECT_TRUE(LogHas("    Mod-Fenster noch offen!\n    Reeltender beenden abgebrochen!\n\n"));
  EXPECT_FALSE(LogHas("Windowed-Mode")) << "nothing saved";
}

TEST_F(Exit, SavesTheOptionsWithTwelveLogLinesInOrder) {
  Start();
  view.userEdited = true;
  view.controls.Windowed = true;
  view.controls.LaunchOptions = "-novid";
  view.controls.RemoveChatMessages = true;
  view.speed = 4;
  view.resolution = 0;
  // Debug.txt is emptied just before the exit, so the log is expected to start with the exit's own
  // action line.
  program.Write("Debug.txt", "");
  controller->OnCancel();

  const std::string log = Log();
  const std::string saved =
      "    Windowed-Mode\n"
      "    LaunchOptions = -novid\n"
      "    LaunchFraps = 0\n"
      "    ShowStartmovieDialog = 0\n"
      "    Speed = 4\n"
      "    Resolution = 0\n"
      "    Remove Huds = 0\n"
      "    Remove Radar = 0\n"
      "    Remove Chat Messages = 1\n"
      "    Remove Netgraph = 0\n"
      "    Remove FPS = 0\n"
      "    Remove Voice = 0\n"
      "    Es existiert keine config.tav im Standard-Configverzeichnis\n"
      "    Reeltender beendet\n\n";
  // Guards the substr below: the saved block must be the log's very end, in exactly this order.
  ASSERT_GE(log.size(), saved.size());
  EXPECT_EQ(log.substr(log.size() - saved.size()), saved);
  EXPECT_EQ(log.rfind("- Aktion: Reeltender beenden\n", 0), 0u);
  EXPECT_EQ(view.endedWith, std::vector<int>{dialog_result::kMainWindowClosed});

  const std::string ini = program.ReadText("Reeltender.ini");
  for (const char* line : {"Windowed=1", "LaunchOptions=-novid", "Speed=4", "Resolution=0",
                           "Chat Messages=1", "ShowStartmovieDialog=0", "Voice=0"}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line;
  }
}

TEST_F(Exit, SavedOptionsComeBackAtTheNextStart) {
  Start();
  view.userEdited = true;
  view.controls.RemoveHuds = true;
  view.controls.LaunchFraps = true;
  view.speed = 0;
  controller->OnCancel();

  // A fresh view ensures that what the second Start shows can only come from the options saved at
  // exit.
  view = FakeView();
  Start();
  EXPECT_TRUE(view.shown.options.RemoveHuds);
  EXPECT_TRUE(view.shown.options.LaunchFraps);
  EXPECT_EQ(view.speed, 0);
}

TEST_F(Exit, DestroyClosesTheLogGroup) {
  Start();
  controller->OnDestroy();
  EXPECT_TRUE(LogHas("- Aktion: Reeltender zerst\xF6ren\n"));
  EXPECT_TRUE(LogHas("    Reeltender zerst\xF6rt\n\n"));
}

}  // namespace
