// The demo part of the main window: reading, fixing and choosing a demo.
#include <filesystem>

#include "core/path.h"
#include "fakes/controller_fixture.h"
#include "fakes/demo_builder.h"
#include "fakes/source_demo_writer.h"

namespace {

namespace db = demo_builder;

// Every test runs with WriteLog=1 in the settings, so the log is written for the LogHas checks.
struct DemoWindow : ControllerFixture {
  DemoWindow() { Settings("[Debug]\r\nWriteLog=1\r\n"); }

  // Starts with the demo remembered and the player list shown.
  void StartWith(const std::string& name, const std::string& bytes,
                 const std::string& remembered = "") {
    program.Write(name, bytes);
    // DEMODIR holds the demo's full path, and DEMOFILE holds the name to remember, which may be
    // spelt differently from the file.
    registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
        {"DEMOFILE", remembered.empty() ? name : remembered}, {"DEMODIR", program.File(name)}};
    Start();
    controller->OnFirstPaint();
  }
  // Gives mutable access to the model's demo, used to point the model at another file.
  DemoInfo& Demo() { return controller->Model().demo; }
};

TEST_F(DemoWindow, HalfLifeDemoWithPlayers) {
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 40000);
  db::Put(bytes, 26000, "\\name\\Zulu\\name\\alpha\\");
  // DEMOFILE is stored as Match1.DEM, yet the shown name keeps the file's own spelling,
  // match1.dem.
  StartWith("match1.dem", bytes, "Match1.DEM");
  EXPECT_EQ(view.shown.demo.FileName, "match1.dem");
  EXPECT_EQ(view.shown.demo.engine, Engine::HalfLife);
  EXPECT_EQ(view.shown.demo.Mod, "cstrike");
  EXPECT_EQ(view.shown.demo.Map, "de_dust2");
  // Both names in the record at byte 26000 are listed, in the order they appear there.
  EXPECT_EQ(view.shown.players, (std::vector<std::string>{"Zulu", "alpha"}));
  EXPECT_EQ(view.shown.playersColour, FieldColour::LightBlue);
  EXPECT_TRUE(view.shown.viewdemoChecked);
  EXPECT_TRUE(view.shown.playdemoEnabled) << "Half-Life 1 demos may be played either way";
  EXPECT_TRUE(view.shown.viewdemoEnabled);
  EXPECT_TRUE(view.shown.fixDemoEnabled);
  EXPECT_FALSE(view.shown.hltvShown);
  EXPECT_EQ(view.shown.fixDemoTooltip,
            "Remove scoreboard, \"condump\" and \"adjust_crosshair\"");
  EXPECT_EQ(view.shown.busy, false);
}

// Start-up reads the demo once: the first paint that shows the player list
// only scans the players, and the map picture is loaded once.
TEST_F(DemoWindow, StartUpReadsTheDemoOnce) {
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 40000);
  db::Put(bytes, 26000, "\\name\\Zulu\\");
  StartWith("match1.dem", bytes);
  EXPECT_EQ(view.picturesShown, 1);
  EXPECT_EQ(view.shown.players, std::vector<std::string>{"Zulu"});
  EXPECT_EQ(view.shown.demo.Map, "de_dust2");
}

TEST_F(DemoWindow, SourceTvDemoCannotBeFixedAndHasNoPlayers) {
  // For this Source demo, the list says player info is unsupported. The SourceTV client name
  // disables fixing and viewdemo and leaves playdemo checked, and the fix tooltip names only the
  // scoreboard.
  StartWith("tv.dem", db::Source("cstrike", "de_nuke", "SourceTV Demo", 40000));
  EXPECT_EQ(view.shown.demo.engine, Engine::Source);
  EXPECT_FALSE(view.shown.fixDemoEnabled);
  EXPECT_TRUE(view.shown.clientNameShown);
  EXPECT_TRUE(view.shown.playdemoChecked);
  EXPECT_FALSE(view.shown.viewdemoEnabled);
  EXPECT_EQ(view.shown.players, std::vector<std::string>{"No playerinfo supported"});
  EXPECT_EQ(view.shown.fixDemoTooltip, "Remove scoreboard");
}

TEST_F(DemoWindow, SourceDemoListsWhoPlayedOnce) {
  using namespace source_demo;
  const Player tv{"SourceTV", 2, "BOT", 0, true, true};
  const Player alice{"Alice", 3, "[U:1:5]", 5};
  const Player bot1{"Bot", 4, "BOT", 0, true};
  const Player bot2{"Bot", 5, "BOT", 0, true};
  StartWith("tv.dem",
            DemoWriter().Snapshot({{"userinfo", {Record(tv), Record(alice), Record(bot1), Record(bot2)}}}).Stop().Bytes());
  // The SourceTV entry is left out, and the two players both named Bot are listed once.
  EXPECT_EQ(view.shown.players, (std::vector<std::string>{"Alice", "Bot"}));
  EXPECT_EQ(view.shown.playersColour, FieldColour::LightBlue);

  // With only the SourceTV entry, no player is left, and the list shows a grey notice.
  StartWith("empty.dem", DemoWriter().Snapshot({{"userinfo", {Record(tv)}}}).Stop().Bytes());
  EXPECT_EQ(view.shown.players, std::vector<std::string>{"No players found"});
  EXPECT_EQ(view.shown.playersColour, FieldColour::Grey);
}

TEST_F(DemoWindow, HltvDemoShowsItsMarkAndCannotBeFixed) {
  // An HLTV demo cannot be fixed; with no name records in it, its list shows the grey notice.
  StartWith("hltv.dem", db::HalfLife("cstrike", "de_dust", "HLTV spectator (HLTV)", 2000));
  EXPECT_TRUE(view.shown.hltvShown);
  EXPECT_FALSE(view.shown.fixDemoEnabled);
  EXPECT_EQ(view.shown.players, std::vector<std::string>{"No players found"});
  EXPECT_EQ(view.shown.playersColour, FieldColour::Grey);
}

TEST_F(DemoWindow, CollapsedListIsReadAgainWhenShown) {
  // Einklappen=1 starts with the list collapsed, so no players are read until TogglePlayerList.
  // Toggling also writes Einklappen=0 back to the ini file. The record here lacks a backslash
  // before name, yet Alpha is still found.
  Settings("[Options]\r\nEinklappen=1\r\n");
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 40000);
  db::Put(bytes, 26000, "name\\Alpha\\");
  StartWith("a.dem", bytes);
  EXPECT_EQ(view.shown.players, std::vector<std::string>{"No playerinfo supported"});
  controller->TogglePlayerList();
  EXPECT_EQ(view.shown.players, std::vector<std::string>{"Alpha"});
  EXPECT_EQ(view.layouts.back(), std::make_pair(false, true));
  EXPECT_NE(program.ReadText("Reeltender.ini").find("Einklappen=0"), std::string::npos);
}

TEST_F(DemoWindow, MapPictureOnlyFromPlainNames) {
  const std::string sep(1, path::kSeparator);
  StartWith("a.dem", db::HalfLife("cstrike", "de_dust2"));
  // The first path joins the program folder, mappics, HL_ plus the mod, and the map with .bmp;
  // no_picture.bmp follows as the fallback.
  EXPECT_EQ(view.shown.mapPictures,
            (std::vector<std::string>{program.Folder() + "mappics" + sep + "HL_cstrike" + sep +
                                          "de_dust2.bmp",
                                      program.Folder() + "no_picture.bmp"}));
  // These four names, with backslashes, slashes, .. or a colon, get only the fallback picture.
  for (const char* map : {"..\\..\\secret", "../x", "c:evil", "a/b"}) {
    StartWith("b.dem", db::HalfLife("cstrike", map));
    EXPECT_EQ(view.shown.mapPictures, std::vector<std::string>{program.Folder() + "no_picture.bmp"})
        << map;
  }
}

TEST_F(DemoWindow, UnopenableDemoKeepsTheFieldsAndSaysSo) {
  StartWith("a.dem", db::HalfLife("cstrike", "de_dust2"));
  std::filesystem::create_directory(program.File("folder.dem"));
  // Points the model at a folder, which exists but cannot be read as a demo. The model is then
  // copied to the view as the shown state before loading.
  Demo().Path = program.File("folder.dem");
  Demo().FileName = "folder.dem";
  view.shown = controller->Model();
  const size_t before = view.messages.size();
  controller->LoadDemo();
  // The failed load keeps the previous demo's fields and adds exactly one message.
  EXPECT_EQ(Demo().Map, "de_dust2");
  ASSERT_EQ(view.messages.size(), before + 1);
  EXPECT_NE(view.messages.back().text.find("cannot be opened"), std::string::npos);
}

TEST_F(DemoWindow, AFileThatIsNotADemoClearsThePreviousOneAndSaysSo) {
  const std::pair<const char*, std::string> notDemos[] = {
      {"text", "// just a config\r\nbind x y\r\n"},
      {"empty", ""},
      {"program", std::string("MZ\x90\0\x03\0\0\0", 8) + std::string(3000, 'x')},
      {"random", std::string("\x17\xe2\x9c\x01\x44\x7f\xfe", 7) + std::string(2000, '\x5a')},
  };
  for (const auto& [kind, bytes] : notDemos) {
    // A full demo with players is loaded first, so the checks below prove that its fields are
    // cleared, not merely that they start empty.
    std::string previous = db::HalfLife("cstrike", "de_dust2", "", 40000);
    db::Put(previous, 26000, "\\name\\Zulu\\");
    StartWith("a.dem", previous);
    ASSERT_TRUE(view.shown.fixDemoEnabled);
    program.Write("b.dem", bytes);
    view.chosenDemo = program.File("b.dem");
    view.messages.clear();
    controller->BrowseDemo();
    EXPECT_EQ(view.shown.demo.engine, Engine::None) << kind;
    EXPECT_EQ(view.shown.demo.Mod, "") << kind;
    EXPECT_EQ(view.shown.demo.Map, "") << kind;
    EXPECT_EQ(view.shown.players, std::vector<std::string>{"No playerinfo supported"}) << kind;
    EXPECT_FALSE(view.shown.playEnabled) << kind;
    EXPECT_FALSE(view.shown.fixDemoEnabled) << kind;
    ASSERT_EQ(view.messages.size(), 1u) << kind;
    EXPECT_EQ(view.messages[0].text, "The file \"" + program.File("b.dem") + "\" is not a Half-Life or Source demo.");
  }
}

TEST_F(DemoWindow, ATruncatedDemoShowsWhatItHasAndNothingOfThePreviousOne) {
  StartWith("a.dem", db::Source("dod", "dod_anzio", "Player", 2000));
  // 100 bytes still hold the engine mark and the map but not the mod, which lies later in the
  // header. The previous Source demo's client name is cleared, and no message appears.
  program.Write("cut.dem", db::HalfLife("cstrike", "de_dust2").substr(0, 100));
  view.chosenDemo = program.File("cut.dem");
  view.messages.clear();
  controller->BrowseDemo();
  EXPECT_EQ(view.shown.demo.engine, Engine::HalfLife);
  EXPECT_EQ(view.shown.demo.Map, "de_dust2");
  EXPECT_EQ(view.shown.demo.Mod, "");
  EXPECT_EQ(view.shown.demo.ClientName, "");
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(DemoWindow, ADemoThatCannotBeOpenedIsToldOnceWhileTheWindowPaints) {
  // A folder named like a demo: it exists but cannot be read. Each message
  // box lets the window paint again, as a real one does.
  std::filesystem::create_directory(program.File("x.dem"));
  registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
      {"DEMOFILE", "x.dem"}, {"DEMODIR", program.File("x.dem")}};
  Settings("");
  // The hook calls OnFirstPaint again while each message box is up. The counts show that this
  // nested paint neither repeats the message nor lays the window out again.
  view.whileMessageShown = [&] { controller->OnFirstPaint(); };
  Start();
  controller->OnFirstPaint();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_NE(view.messages[0].text.find("cannot be opened"), std::string::npos);
  EXPECT_EQ(view.layouts.size(), 1u) << "the first paint lays out once";

  // Chosen again by the user, it is told again.
  view.chosenDemo = program.File("x.dem");
  // Choosing the same folder through BrowseDemo reports the failure again.
  controller->BrowseDemo();
  EXPECT_EQ(view.messages.size(), 2u);
}

struct Fixing : DemoWindow {
  // Writes the three fix options, each 1 or 0, into the settings together with the logging switch.
  void FixOptions(const char* scoreboard, const char* condumps, const char* crosshair) {
    Settings(std::string("[Debug]\r\nWriteLog=1\r\n[Fix Options]\r\nScoreboard=") + scoreboard +
             "\r\nCondumps=" + condumps + "\r\nAdjustCrosshair=" + crosshair + "\r\n");
  }
};

TEST_F(Fixing, ScoreboardOnlyWritesACopyOfTheSameSize) {
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 4000);
  // +showscores becomes -showscores, which has the same length, and condump stays because
  // Condumps=0, so the copy keeps the demo's size.
  db::Put(bytes, 3000, "+showscores condump");
  FixOptions("1", "0", "0");
  StartWith("match1.dem", bytes);
  controller->FixDemo();
  const std::string copy = program.Read("match1_TAV_Demo_Fix.dem");
  EXPECT_EQ(copy.size(), bytes.size());
  EXPECT_EQ(copy.substr(3000, 19), "-showscores condump");
  EXPECT_EQ(program.Read("match1.dem"), bytes) << "the chosen demo is never changed";
  EXPECT_EQ(view.shown.demo.FileName, "match1_TAV_Demo_Fix.dem");
  EXPECT_TRUE(LogHas("    HL1-Demo\n    Scoreboard entfernt\n    Demo-Fix beendet\n\n"));
  // After the fix, the progress is hidden and its bar is set back to 0.
  EXPECT_FALSE(view.shown.fixProgress.has_value());
  EXPECT_EQ(view.progress.back(), 0);
}

TEST_F(Fixing, AllThreeShortenAHalfLifeDemoAndLeaveNoTemporaryFile) {
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 4000);
  // Removing both condump words (7 bytes each) and adjust_crosshair (16) shortens the copy by 30
  // bytes. The separators and the swapped scoreboard word keep their length.
  db::Put(bytes, 3000, "condump|condump|adjust_crosshair|+showscores");
  FixOptions("1", "1", "1");
  StartWith("match1.dem", bytes);
  controller->FixDemo();
  EXPECT_EQ(program.Read("match1_TAV_Demo_Fix.dem").size(), bytes.size() - 30);
  // No file named like the copy with a trailing 2 remains.
  EXPECT_FALSE(program.Exists("match1_TAV_Demo_Fix.dem2"));
  EXPECT_TRUE(LogHas("    Scoreboard entfernt\n    Condumps entfernt\n"
                     "    Crosshair-Farbwechsel entfernt\n"));
}

TEST_F(Fixing, SourceDemosOnlyLoseTheScoreboard) {
  std::string bytes = db::Source("cstrike", "de_nuke", "player", 4000);
  db::Put(bytes, 3000, "+showscores condump");
  // All three options are on, yet the Source demo only has its scoreboard word swapped; condump
  // stays.
  FixOptions("1", "1", "1");
  StartWith("s.dem", bytes);
  controller->FixDemo();
  EXPECT_EQ(program.Read("s_TAV_Demo_Fix.dem").substr(3000, 19), "-showscores condump");
  EXPECT_TRUE(LogHas("    HL2-Demo\n    Scoreboard entfernt\n    Demo-Fix beendet\n"));
}

// A fix that cannot be written says where and why, once, and the demo
// stays the chosen one.
TEST_F(Fixing, AFailureNamesThePathAndTheSystemsReason) {
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 4000);
  db::Put(bytes, 3000, "+showscores condump");
  FixOptions("1", "1", "0");
  StartWith("match1.dem", bytes);
  // A directory, with a subdirectory in it, takes the copy's name, so giving the repaired file
  // that name fails with the system's reason.
  std::filesystem::create_directories(program.File("match1_TAV_Demo_Fix.dem") + "/held");
  const size_t before = view.messages.size();
  controller->FixDemo();
  ASSERT_EQ(view.messages.size(), before + 1);
  EXPECT_EQ(view.messages.back().text, "The demo could not be fixed: cannot give the repaired copy its name " +
                                       program.File("match1_TAV_Demo_Fix.dem") + ": Is a directory.");
  EXPECT_EQ(view.shown.demo.FileName, "match1.dem");
  EXPECT_FALSE(program.Exists("match1_TAV_Demo_Fix.dem.tmp"));
  EXPECT_TRUE(LogHas("    Temp-Demo konnte nicht umbenannt werden!\n"));
}

TEST_F(Fixing, NothingChosenOrCancelledWritesNothing) {
  FixOptions("0", "0", "0");
  StartWith("match1.dem", db::HalfLife("cstrike", "de_dust2"));
  controller->FixDemo();
  EXPECT_FALSE(program.Exists("match1_TAV_Demo_Fix.dem"));
  EXPECT_EQ(Demo().FileName, "match1.dem");

  // With the dialog result set to 6, the fix is treated as cancelled: nothing is written, the
  // cancel is logged and the fix button stays enabled.
  view.fixOptionsResult = 6;
  FixOptions("1", "1", "1");
  controller->FixDemo();
  EXPECT_FALSE(program.Exists("match1_TAV_Demo_Fix.dem"));
  EXPECT_TRUE(LogHas("    Fix Demo Options Dialog abgebrochen!\n\n"));
  EXPECT_TRUE(view.shown.fixDemoEnabled);
}

TEST_F(Fixing, ARepairedCopyIsRewrittenInPlace) {
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 4000);
  db::Put(bytes, 3000, "+showscores");
  FixOptions("1", "0", "0");
  // The name already ends in _tav_demo_fix, in lower case, so the fix rewrites that same file and
  // the model's path stays on it.
  StartWith("m_tav_demo_fix.dem", bytes);
  controller->FixDemo();
  EXPECT_EQ(program.Read("m_tav_demo_fix.dem").substr(3000, 11), "-showscores");
  EXPECT_FALSE(program.Exists("m_tav_demo_fix.dem2"));
  EXPECT_EQ(Demo().Path, program.File("m_tav_demo_fix.dem"));
}

struct Browsing : DemoWindow {};

TEST_F(Browsing, CancelledDialogChangesNothing) {
  StartWith("a.dem", db::HalfLife("cstrike", "de_dust2"));
  // No demo is set in view.chosenDemo, so the dialog acts as cancelled; it was opened at the
  // current demo's path.
  controller->BrowseDemo();
  EXPECT_EQ(view.fileDialogFolder, program.File("a.dem"));
  EXPECT_TRUE(LogHas("    Keine Demo ausgew\xE4hlt!\n    Demo-Suche beendet\n\n"));
  EXPECT_EQ(Demo().FileName, "a.dem");
}

TEST_F(Browsing, ChosenDemoIsReadAndLogged) {
  StartWith("a.dem", db::HalfLife("cstrike", "de_dust2"));
  program.Write("b.dem", db::Source("dod", "dod_anzio", "x"));
  view.chosenDemo = program.File("b.dem");
  controller->BrowseDemo();
  EXPECT_EQ(view.shown.demo.engine, Engine::Source);
  EXPECT_EQ(view.shown.demo.Mod, "dod");
  EXPECT_EQ(view.shown.demoColour, FieldColour::LightBlue);
  // A Source demo is logged with the game name HL2.
  EXPECT_TRUE(LogHas("    Spiel = HL2\n    Mod = dod\n    Demo-Map = dod_anzio\n"));
  EXPECT_TRUE(LogHas("    HLTV-Demo = nein\n"));
  EXPECT_TRUE(LogHas("    Demo-Suche beendet\n\n"));
}

TEST_F(Browsing, AnotherModAfterTheFirstPlaybackIsRefused) {
  StartWith("a.dem", db::HalfLife("cstrike", "de_dust2"));
  // Marks a first playback of a HalfLife cstrike demo as already started, the state that the mod
  // rule checks.
  controller->Playback().Launch().FirstPlayStarted = true;
  controller->Playback().Launch().FirstEngine = Engine::HalfLife;
  controller->Playback().Launch().FirstMod = "cstrike";
  // The mod comparison is case-sensitive, so Cstrike is refused like dod. A Source demo is refused
  // for its engine even with mod cstrike. Only the same engine and mod pass without a message.
  const std::pair<std::string, bool> cases[] = {
      {db::HalfLife("dod", "dod_anzio"), true},
      {db::HalfLife("Cstrike", "de_nuke"), true},
      {db::Source("cstrike", "de_nuke", "x"), true},
      {db::HalfLife("cstrike", "de_nuke"), false},
  };
  for (const auto& [bytes, refused] : cases) {
    view.messages.clear();
    program.Write("b.dem", bytes);
    view.chosenDemo = program.File("b.dem");
    controller->BrowseDemo();
    ASSERT_EQ(view.messages.size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_EQ(view.messages[0].text,
                "To play a demo of another Half-Life Mod than \"HL \\ cstrike\" you have to\n"
                "restart the TAV Reeltender.");
      EXPECT_FALSE(view.shown.playEnabled);
    }
  }
}

TEST_F(Browsing, DroppedFilesGiveTheFirstDemoTheRulesOfBrowse) {
  StartWith("a.dem", db::HalfLife("cstrike", "de_dust2"));
  program.Write("notes.txt", "text");
  program.Write("b.dem", db::HalfLife("dod", "dod_anzio"));
  program.Write("c.dem", db::HalfLife("cstrike", "de_nuke"));
  controller->Playback().Launch().FirstPlayStarted = true;
  controller->Playback().Launch().FirstEngine = Engine::HalfLife;
  controller->Playback().Launch().FirstMod = "cstrike";
  view.messages.clear();
  // notes.txt and c.dem are both logged as ignored. The first demo, b.dem, is taken and held to
  // the same mod rule as BrowseDemo, while the later c.dem is ignored though its mod would pass.
  controller->DropFiles({program.File("notes.txt"), program.File("b.dem"), program.File("c.dem")});
  EXPECT_EQ(view.shown.demo.FileName, "b.dem");
  ASSERT_EQ(view.messages.size(), 1u) << "another mod than the first playback's";
  EXPECT_FALSE(view.shown.playEnabled);
  EXPECT_TRUE(LogHas("    Ignoriert = " + program.File("notes.txt") + "\n"));
  EXPECT_TRUE(LogHas("    Ignoriert = " + program.File("c.dem") + "\n"));
  EXPECT_TRUE(LogHas("    Dateien abgelegt beendet\n\n"));
}

}  // namespace
