// A run killed during or after Play: the next start puts everything back.
#include <filesystem>
#include <fstream>

#include "core/path.h"
#include "fakes/controller_fixture.h"
#include "fakes/demo_builder.h"
#include "games/steam_install.h"
#include "playback/recovery_journal.h"

namespace {

namespace db = demo_builder;
using platform::Hive;

const std::string kUserConfig = "bind \"w\" \"+forward\"\r\nsensitivity \"3\"\r\n";

struct Recovery : ControllerFixture {
  std::string game;
  Recovery() {
    Settings("[Debug]\r\nWriteLog=1\r\n");
    const std::string sep(1, path::kSeparator);
    const std::string steam = program.File("steam") + sep;
    const std::string account = steam + "steamapps" + sep + "player1" + sep;
    game = account + "counter-strike" + sep + "cstrike" + sep;
    std::filesystem::create_directories(game);
    program.Write("steam/steam.exe", "");
    std::ofstream(game + "config.cfg", std::ios::binary) << kUserConfig;
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "SteamExe", steam + "steam.exe");
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "ModInstallPath", account + "half-life");
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "Language", "english");
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth", 1280);
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenHeight", 1024);
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWindowed", 0);
    registry.WriteString(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\10", "LaunchOptions",
                         "-condebug -novid");
    std::filesystem::create_directory(program.File("demos"));
    program.Write("demos/match1.dem", db::HalfLife("cstrike", "de_dust2"));
    registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {
        {"DEMOFILE", "match1.dem"}, {"DEMODIR", program.File("demos/match1.dem")}};
  }

  // The game's files with their read-only bit, and the game's registry values.
  std::string Snapshot() {
    std::string state;
    for (const auto& e : std::filesystem::directory_iterator(game)) {
      state += e.path().filename().string() + (attributes.ReadOnly(e.path().string()) ? " [ro]" : "") +
               ":" + TempFolder::ReadFile(e.path().string()) + "\n";
    }
    for (const auto& [key, values] : registry.dwords) {
      for (const auto& [name, value] : values) state += key.second + "\\" + name + "=" + std::to_string(value) + "\n";
    }
    state += *registry.ReadString(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\10", "LaunchOptions");
    return state;
  }

  // Play, dying where `kill` says; then a new run of the program starts.
  void PlayAndDie(const std::function<void()>& kill) {
    Start();
    view.userEdited = true;
    view.resolution = 0;
    kill();
    try {
      controller->PlayDemo();
    } catch (const std::runtime_error&) {
    }
    registry.throwOnWriteDword = false;
    shell.throwOnExecute = false;
    attributes.throwOnGet = false;
    NewRun();  // the old run is gone without its exit
    Start();
  }
};

TEST_F(Recovery, EveryPointOfPlayIsPutBackAtTheNextStart) {
  struct Point {
    const char* name;
    std::function<void(Recovery&)> kill;
  };
  const Point points[] = {
      {"after the backup, the copy and the script", [](Recovery& r) { r.attributes.throwOnGet = true; }},
      {"after the patch", [](Recovery& r) { r.registry.throwOnWriteDword = true; }},
      {"after the video settings", [](Recovery& r) { r.shell.throwOnExecute = true; }},
      {"after Steam was started", [](Recovery&) {}},
  };
  for (const Point& point : points) {
    const std::string before = Snapshot();
    PlayAndDie([&] { point.kill(*this); });
    EXPECT_EQ(Snapshot(), before) << point.name;
    EXPECT_FALSE(program.Exists("Reeltender.journal")) << point.name;
    ASSERT_FALSE(view.messages.empty()) << point.name;
    EXPECT_NE(view.messages.back().text.find("was not closed properly"), std::string::npos) << point.name;
    EXPECT_TRUE(LogHas("- Aktion: Unterbrochene Wiedergabe zur\xFC" "cksetzen\n")) << point.name;
    EXPECT_FALSE(controller->Launch().FirstPlayStarted) << "the new run starts afresh";
  }
}

TEST_F(Recovery, ReadOnlyConfigIsReadOnlyAgain) {
  attributes.attributes[game + "config.cfg"] = {true, false};
  const std::string before = Snapshot();
  PlayAndDie([] {});
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(Recovery, TheNormalRoadLeavesNoJournal) {
  Start();
  controller->PlayDemo();
  EXPECT_TRUE(program.Exists("Reeltender.journal"));
  controller->OnCancel();
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
  EXPECT_TRUE(LogHas("    Journal entfernt\n    Reeltender beendet\n\n"));
}

TEST_F(Recovery, ADamagedJournalIsKeptAsideAndTheStartGoesOn) {
  Start();
  controller->PlayDemo();
  const std::string journal = program.Read("Reeltender.journal");
  program.Write("Reeltender.journal", journal.substr(0, journal.size() / 2));
  NewRun();
  Start();
  EXPECT_EQ(view.title, "TAV Reeltender V1.2.3");
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
  EXPECT_EQ(program.Read("Reeltender.journal.damaged"), journal.substr(0, journal.size() / 2));
  EXPECT_TRUE(LogHas("    Journal besch\xE4" "digt, beiseitegelegt als " + program.File("Reeltender.journal.damaged")));
}

TEST_F(Recovery, AnOpenGameWaitsForTheExit) {
  const std::string before = Snapshot();
  Start();
  controller->PlayDemo();
  NewRun();
  windows.byClass["Valve001"] = 7;
  Start();
  EXPECT_NE(view.messages.back().text.find("still running"), std::string::npos);
  EXPECT_TRUE(program.Exists("Reeltender.journal"));
  EXPECT_TRUE(attributes.ReadOnly(game + "config.cfg"));
  windows.byClass.clear();
  controller->OnCancel();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
}

TEST_F(Recovery, AnotherRunningCopyKeepsItsJournal) {
  Start();
  controller->PlayDemo();
  const std::string journal = program.Read("Reeltender.journal");
  NewRun();
  environment.otherCopyRunning = true;
  Start();
  EXPECT_EQ(program.Read("Reeltender.journal"), journal);
}

TEST(RecoveryJournal, RoundTripAndDamage) {
  RecoveryJournal j;
  j.configName = "config.cfg";
  j.scriptName = "TAV_Reeltender.cfg";
  j.launch.Folders = {"c:\\a\\", "c:\\b\\", "c:\\c\\", "c:\\d\\"};
  j.launch.SavedLaunchOptions = "-novid\n-x \\ y";
  j.launch.LaunchOptionsChanged = true;
  j.launch.SavedScreenWidth = "1280";
  const std::string text = SerializeJournal(j);
  const auto back = ParseJournal(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(SerializeJournal(*back), text);
  EXPECT_EQ(back->launch.SavedLaunchOptions, "-novid\n-x \\ y");
  for (size_t cut = 0; cut < text.size(); cut += 7) {
    EXPECT_FALSE(ParseJournal(text.substr(0, cut))) << cut;
  }
  EXPECT_FALSE(ParseJournal("garbage"));
}

}  // namespace
