// The control script, byte for byte, for a table of option combinations.
#include <filesystem>

#include "fakes/controller_fixture.h"
#include "script/control_script.h"

namespace {

// One row of the script table: the expected file's stem, then the inputs that Run feeds into the
// settings, the model and the view before the script is written.
struct ScriptCase {
  const char* expected;  // file in tests/unit/expected
  Engine engine;
  // Run adds a [Custom Config] section after this text when customConfig is set, so a row need not
  // spell that section out.
  std::string ini;
  PlaybackOptions options;
  int speed;
  // Run uses this as the demo's FileName and sets DemoInGameFolder; with nullptr the name is
  // "x.dem" and the flag is false.
  const char* inGameFolderName;  // nullptr: the demo plays as the staged copy
  bool customConfig;
};

// The six flags go in the order netgraph, radar, huds, chat, fps, voice; every other field keeps
// its PlaybackOptions default.
PlaybackOptions Hidden(bool netgraph, bool radar, bool huds, bool chat, bool fps, bool voice) {
  PlaybackOptions o;
  o.RemoveNetgraph = netgraph;
  o.RemoveRadar = radar;
  o.RemoveHuds = huds;
  o.RemoveChatMessages = chat;
  o.RemoveFps = fps;
  o.RemoveVoice = voice;
  return o;
}

// Takes o by value, so combining with kAll or kMixed leaves those constants as they are.
PlaybackOptions With(PlaybackOptions o, bool startmovie, bool fraps) {
  o.ShowStartmovieDialog = startmovie;
  o.LaunchFraps = fraps;
  return o;
}

const PlaybackOptions kShown = Hidden(false, false, false, false, false, false);
const PlaybackOptions kAll = Hidden(true, true, true, true, true, true);
// Removes netgraph, huds and voice, and keeps radar, chat and fps.
const PlaybackOptions kMixed = Hidden(true, false, true, false, false, true);

struct ControlScript : ControllerFixture {
  // The settings and mine.cfg are prepared before Start, and the model and view are changed after
  // it. Every row of the table goes through this one fixture, so the view is reset first to drop
  // the previous row's values.
  void Run(const ScriptCase& c) {
    // Sections are separated by CRLF like the rest of the ini. CustomConfig names mine.cfg by its
    // full path in the program folder.
    Settings(c.ini + (c.customConfig ? "[Custom Config]\r\nLoadCustomConfig=1\r\nCustomConfig=" +
                                           program.File("mine.cfg") + "\r\n"
                                     : ""));
    program.Write("mine.cfg", "bind x y\n");
    view = FakeView();
    Start();
    controller->Model().demo.engine = c.engine;
    controller->Model().demo.FileName = c.inGameFolderName ? c.inGameFolderName : "x.dem";
    controller->Playback().Launch().DemoInGameFolder = c.inGameFolderName != nullptr;
    view.userEdited = true;
    view.controls = c.options;
    view.speed = c.speed;
    // An ASSERT in a void helper only returns from the helper, so the calling test goes on to its
    // own checks after a failed write.
    ASSERT_TRUE(controller->WriteControlScript(program.File("TAV_Reeltender.cfg")));
  }
};

TEST_F(ControlScript, MatchesTheExpectedFiles) {
  // The rows cover both engines, speeds from -1 to 4, and rate values that are not plain numbers
  // ("abc", -1). Two rows load a custom config, one for each engine.
  const ScriptCase cases[] = {
      {"hl_shown_1x", Engine::HalfLife, "", kShown, 2, nullptr, false},
      {"hl2_shown_1x", Engine::Source, "", kShown, 2, nullptr, false},
      {"hl_hidden_startmovie_rates", Engine::HalfLife,
       "[Startmovie Script]\r\nFPS_Normal=0\r\nFPS_Langsam=19\r\nFPS_SehrLangsam=-1\r\n",
       With(kAll, true, false), 0, "match1.dem", false},
      {"hl_mixed_fraps_nospeed", Engine::HalfLife, "[Startmovie Script]\r\nFPS_Normal=1\r\n",
       With(kMixed, false, true), -1, nullptr, false},
      {"hl_startmovie_fraps_abc", Engine::HalfLife, "[Startmovie Script]\r\nFPS_Normal=abc\r\n",
       With(kShown, true, true), 1, nullptr, false},
      {"hl2_hidden_pictures_2x", Engine::Source, "[Startmovie Script]\r\nAviBitmaps=1\r\n",
       With(kAll, true, false), 4, "tv.dem", false},
      {"hl2_mixed_video_fraps_15x", Engine::Source, "", With(kMixed, true, true), 3, nullptr, false},
      {"hl2_custom_config", Engine::Source, "", kShown, 2, nullptr, true},
      {"hl_custom_config", Engine::HalfLife, "", kShown, 2, nullptr, true},
  };
  for (const ScriptCase& c : cases) {
    Run(c);
    const std::string expected = TempFolder::ReadFile(
        std::string(REELTENDER_EXPECTED_DIR) + "/" + c.expected + ".cfg");
    // Stops on an empty expected text, so that an empty script cannot pass by matching it.
    ASSERT_FALSE(expected.empty()) << c.expected;
    EXPECT_EQ(program.Read("TAV_Reeltender.cfg"), expected) << c.expected;
    // Whatever was written, the writer must leave no TAV_Reeltender.cfg.tmp behind.
    EXPECT_FALSE(program.Exists("TAV_Reeltender.cfg.tmp"));
  }
}

// The expected file is that of the hl2_mixed_video_fraps_15x row, which has no AviBitmaps key at
// all. AviBitmaps=0 must therefore produce the same bytes as an absent key.
TEST_F(ControlScript, AviBitmapsZeroRecordsAVideo) {
  const ScriptCase video = {"", Engine::Source, "[Startmovie Script]\r\nAviBitmaps=0\r\n",
                            With(kMixed, true, true), 3, nullptr, false};
  Run(video);
  EXPECT_EQ(program.Read("TAV_Reeltender.cfg"),
            TempFolder::ReadFile(std::string(REELTENDER_EXPECTED_DIR) +
                                 "/hl2_mixed_video_fraps_15x.cfg"));
}

// FPS_Normal=0 gives "5" and FPS_Langsam=19 gives "100", as in StartmovieFps. The absent
// FPS_SehrLangsam gives "25", not the "5" of an empty value, so a missing key has a default of its
// own.
TEST_F(ControlScript, RatesAndPlayCommandStayAsTheGeneratorLeftThem) {
  Run({"", Engine::HalfLife, "[Startmovie Script]\r\nFPS_Normal=0\r\nFPS_Langsam=19\r\n", kShown, 2, nullptr,
       false});
  EXPECT_EQ(controller->RecordFpsNormal(), "5");
  EXPECT_EQ(controller->RecordFpsSlow(), "100");
  EXPECT_EQ(controller->RecordFpsVerySlow(), "25");
  EXPECT_EQ(controller->PlayCommand(), "viewdemo");
  // A Source demo afterwards keeps the Half-Life 1 rates.
  controller->Model().demo.engine = Engine::Source;
  ASSERT_TRUE(controller->WriteControlScript(program.File("TAV_Reeltender.cfg")));
  EXPECT_EQ(controller->RecordFpsNormal(), "5");
  // The play command follows the engine on every write, while the rates keep what the first write
  // left.
  EXPECT_EQ(controller->PlayCommand(), "playdemo");
}

TEST_F(ControlScript, AHalfLifeDemoPlaysWithTheCommandTheUserChose) {
  Run({"", Engine::HalfLife, "", kShown, 2, nullptr, false});
  const std::string script = program.Read("TAV_Reeltender.cfg");
  // The leading CRLF and the trailing quote make sure the command starts a line and is followed by
  // the quoted demo name.
  EXPECT_NE(script.find("\r\nviewdemo \""), std::string::npos) << "the default";

  controller->ChooseDemoCommand(true);
  // The choice is saved to Reeltender.ini at once, before any script is written.
  EXPECT_NE(program.ReadText("Reeltender.ini").find("HLDemoCommand=playdemo"), std::string::npos);
  ASSERT_TRUE(controller->WriteControlScript(program.File("TAV_Reeltender.cfg")));
  const std::string chosen = program.Read("TAV_Reeltender.cfg");
  EXPECT_NE(chosen.find("\r\nplaydemo \""), std::string::npos);
  // No viewdemo command remains anywhere in the script, not only at the start of a line.
  EXPECT_EQ(chosen.find("viewdemo \""), std::string::npos);
  controller->SelectDemoCommand();
  EXPECT_TRUE(view.shown.playdemoChecked);
  EXPECT_FALSE(view.shown.viewdemoChecked);

  // A Source demo plays with playdemo whatever was chosen, and the choice is not touched.
  controller->Model().demo.engine = Engine::Source;
  // With a Source demo, choosing viewdemo does not change the saved HLDemoCommand.
  controller->ChooseDemoCommand(false);
  EXPECT_NE(program.ReadText("Reeltender.ini").find("HLDemoCommand=playdemo"), std::string::npos);
  controller->SelectDemoCommand();
  // For Source the viewdemo option is disabled, and the check stays on the saved playdemo choice.
  EXPECT_FALSE(view.shown.viewdemoEnabled);
  EXPECT_TRUE(view.shown.playdemoChecked);
}

// gone.cfg does not exist at first. The stale TAV_CustomConfig.cfg is deleted, the copy fails, and
// the script gets no exec line. After gone.cfg is written, the next write copies it and marks the
// launch; OnCancel deletes the copy.
TEST_F(ControlScript, CustomConfigCopyIsLoggedAndMarked) {
  Settings("[Debug]\r\nWriteLog=1\r\n[Custom Config]\r\nLoadCustomConfig=1\r\nCustomConfig=" +
           program.File("gone.cfg") + "\r\n");
  Start();
  program.Write("TAV_CustomConfig.cfg", "old");
  controller->Model().demo.engine = Engine::HalfLife;
  ASSERT_TRUE(controller->WriteControlScript(program.File("TAV_Reeltender.cfg")));
  // \xF6 is the CP1252 byte the log writes for the UTF-8 text, as debug_log_test shows.
  EXPECT_TRUE(LogHas("    Es existiert bereits eine TAV_CustomConfig.cfg im Standard-Configverzeichnis!\n"
                     "    TAV_CustomConfig.cfg erfolgreich gel\xF6scht\n"
                     "    TAV_CustomConfig.cfg konnte nicht kopiert werden!\n"));
  EXPECT_FALSE(program.Exists("TAV_CustomConfig.cfg"));
  EXPECT_FALSE(controller->Playback().Launch().CustomConfigCopied);
  EXPECT_EQ(program.Read("TAV_Reeltender.cfg").find("exec TAV_CustomConfig.cfg"), std::string::npos);

  program.Write("gone.cfg", "bind F1 x\n");
  ASSERT_TRUE(controller->WriteControlScript(program.File("TAV_Reeltender.cfg")));
  EXPECT_TRUE(controller->Playback().Launch().CustomConfigCopied);
  EXPECT_EQ(program.Read("TAV_CustomConfig.cfg"), "bind F1 x\n");
  EXPECT_TRUE(LogHas("    TAV_CustomConfig.cfg kopiert\n"));

  // The exit takes the copy away again.
  controller->OnCancel();
  EXPECT_FALSE(program.Exists("TAV_CustomConfig.cfg"));
  EXPECT_TRUE(LogHas("    TAV_CustomConfig.cfg gel\xF6scht\n"));
}

TEST_F(ControlScript, UncreatableFileChangesNothing) {
  Start();
  controller->Model().demo.engine = Engine::HalfLife;
  // A folder that does not exist makes the write fail. The play command keeps its empty start
  // value, so a failed write changes nothing.
  EXPECT_FALSE(controller->WriteControlScript(program.File("no/such/folder/TAV_Reeltender.cfg")));
  EXPECT_EQ(controller->PlayCommand(), "");
}

// Reads the leading integer the way atoi does: "3x" is 3 and gives "20"; "abc" and "" are 0 and
// give "5" like "0"; "-1" gives "0".
TEST(StartmovieFps, AtoiSemantics) {
  const std::pair<const char*, const char*> cases[] = {
      {"2", "15"}, {"19", "100"}, {"-1", "0"}, {"abc", "5"}, {"0", "5"}, {"3x", "20"}, {"", "5"}};
  for (const auto& [index, fps] : cases) EXPECT_EQ(StartmovieFps(index), fps) << index;
}

// With WriteConfigsOnly, Start writes an HL1 sample with viewdemo and an HL2 sample with playdemo
// for TAV_Reeltender.dem. It then shows two messages and asks once to close.
TEST_F(ControlScript, ScriptOnlyStartWritesBothSamplesAndCloses) {
  Settings("[Debug]\r\nWriteConfigsOnly=1\r\nWriteLog=1\r\n");
  Start();
  ASSERT_TRUE(program.Exists("HL1_Config.cfg"));
  ASSERT_TRUE(program.Exists("HL2_Config.cfg"));
  EXPECT_NE(program.Read("HL1_Config.cfg").find("viewdemo \"TAV_Reeltender.dem\""), std::string::npos);
  EXPECT_NE(program.Read("HL2_Config.cfg").find("playdemo \"TAV_Reeltender.dem\""), std::string::npos);
  // Only the second message is checked; it lists both full paths, each quoted on its own line.
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(view.messages[1].text, "Configs saved into following files:\n\n\"" + program.Folder() +
                                       "HL1_Config.cfg\"\n\"" + program.Folder() + "HL2_Config.cfg\"");
  EXPECT_EQ(view.closeRequests, 1);
  EXPECT_TRUE(LogHas("- Aktion: Nur Configs schreiben!\n"));
  EXPECT_TRUE(LogHas("    Nur Configs schreiben beendet!\n\n"));
}

}  // namespace
