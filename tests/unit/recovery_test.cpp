// A run killed during or after Play: the next start puts everything back,
// and nothing but what a playback can have changed is ever touched.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/path.h"
#include "fakes/recovery_machine.h"
#include "games/steam_install.h"
#include "playback/recovery_journal.h"
#include "playback/restore_plan.h"

namespace {

using namespace recovery_machine;

struct Recovery : ::testing::Test, RecoveryMachine {};

// Kills a first run at every port call of Play (and once after it), then
// goes on in each of the ways a user may: a second copy started and left
// meanwhile, the game still open at the next start or not, the next start
// playing the same game's demo or another game's. After the last normal
// exit the machine is as before the first Play.
TEST(InterruptedPlay, EveryKillPointAndEveryWayOnEndsAsBefore) {
  int completedAt = 0;
  for (int n = 1; completedAt == 0; ++n) {
    for (int way = 0; way < 8; ++way) {
      const bool secondCopy = way & 1;
      const bool gameOpen = way & 2;
      const bool otherGame = way & 4;
      const std::string label = "killed at call " + std::to_string(n) + (secondCopy ? ", second copy" : "") +
                                (gameOpen ? ", game still open" : "") + (otherGame ? ", other game" : "");
      RecoveryMachine m;
      const std::string before = m.Snapshot();
      if (!m.PlayAndDieAt(n)) completedAt = n;  // Play ran to its end: killed afterwards

      if (secondCopy) {  // started without a demo while the first ran; it leaves
        const std::string during = m.Snapshot();
        m.NewRun();
        m.environment.otherCopyRunning = true;
        m.windows.byClass["Valve001"] = 7;  // the first copy's game runs
        m.Start();
        m.controller->OnCancel();
        m.environment.otherCopyRunning = false;
        m.windows.byClass.clear();
        ASSERT_EQ(m.Snapshot(), during) << label << ": the leaving copy touched something";
        ASSERT_TRUE(m.view.endedWith == std::vector<int>{dialog_result::kMainWindowClosed}) << label << ": it did not leave";
      }

      m.NewRun();
      if (gameOpen) m.windows.byClass["Valve001"] = 7;
      if (otherGame) m.Remember("nuke.dem");
      m.Start();
      m.view.userEdited = true;
      m.view.resolution = 1;
      m.controller->PlayDemo();
      m.windows.byClass.clear();
      m.controller->OnCancel();

      ASSERT_EQ(m.Snapshot(), before) << label;
      ASSERT_FALSE(m.program.Exists("Reeltender.journal.damaged")) << label;
      ASSERT_TRUE(m.view.endedWith == std::vector<int>{dialog_result::kMainWindowClosed}) << label;
    }
  }
  EXPECT_GT(completedAt, 30) << "Play makes a few dozen port calls";
}

// Kills the exit after a whole playback at every one of its port calls
// (and once after); the next start puts back what the exit had not reached.
// Among the kill points is the one between the removal of the patched
// config.cfg and the renaming of config.tav back.
TEST(InterruptedExit, EveryKillPointEndsAsBefore) {
  bool sawConfigOnlyAsBackup = false;
  int completedAt = 0;
  for (int n = 1; completedAt == 0; ++n) {
    const std::string label = "exit killed at call " + std::to_string(n);
    RecoveryMachine m;
    const std::string before = m.Snapshot();
    ASSERT_FALSE(m.PlayAndDieAt(0));
    KillCountdown() = n;
    try {
      m.controller->OnCancel();
      completedAt = n;
    } catch (const Killed&) {
    }
    KillCountdown() = 0;
    if (!fs::exists(m.game + "config.cfg") && fs::exists(m.game + "config.tav")) sawConfigOnlyAsBackup = true;

    m.NewRun();
    m.Start();
    m.controller->OnCancel();
    ASSERT_EQ(m.Snapshot(), before) << label;
    ASSERT_FALSE(m.program.Exists("Reeltender.journal")) << label;
    ASSERT_FALSE(m.program.Exists("Reeltender.journal.damaged")) << label;
  }
  EXPECT_TRUE(sawConfigOnlyAsBackup) << "no kill fell between the removal of config.cfg and its renaming back";
  EXPECT_GT(completedAt, 5) << "the exit makes several port calls";
}

TEST_F(Recovery, TheNormalRoadLeavesNoJournal) {
  Start();
  controller->PlayDemo();
  EXPECT_TRUE(program.Exists("Reeltender.journal"));
  EXPECT_TRUE(fs::exists(game + "TAV_CustomConfig.cfg")) << "the custom config takes part";
  controller->OnCancel();
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
  EXPECT_TRUE(LogHas("    Journal entfernt\n    Reeltender beendet\n\n"));
}

TEST_F(Recovery, TheJournalHoldsTheFirstGameAndOnlyWhatWasReached) {
  PlayAndDieAt(0);
  const auto journal = ParseJournal(program.Read("Reeltender.journal"));
  ASSERT_TRUE(journal);
  EXPECT_EQ(journal->Game, "HL");
  EXPECT_EQ(journal->Mod, "cstrike");
  EXPECT_TRUE(journal->ConfigProtected);
  EXPECT_TRUE(journal->VideoSettingsChanged);
  EXPECT_EQ(journal->SavedScreenWidth, "1280");
  EXPECT_TRUE(journal->LaunchOptionsChanged);
  EXPECT_EQ(journal->SavedLaunchOptions, "-condebug -novid");
  // Killed at the journal written with the folders: nothing further is due.
  RecoveryMachine early;
  early.Settings("");
  early.registry.strings[{Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\10"}]["LaunchOptions"] = "-novid";
  for (int n = 1; !early.program.Exists("Reeltender.journal"); ++n) {
    early.NewRun();
    early.PlayAndDieAt(n);
  }
  const auto first = ParseJournal(early.program.Read("Reeltender.journal"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Game, "HL");
  EXPECT_FALSE(first->ConfigProtected || first->VideoSettingsChanged || first->LaunchOptionsChanged);
}

TEST_F(Recovery, AnOpenGameKeepsTheRunAndItsResolutionChoice) {
  Settings("[Debug]\r\nWriteLog=1\r\n[Options]\r\nResolution=2\r\n");
  const std::string before = Snapshot();
  PlayAndDieAt(0);
  NewRun();
  windows.byClass["Valve001"] = 7;
  Start();
  EXPECT_NE(view.messages.back().text.find("still running"), std::string::npos);
  EXPECT_TRUE(program.Exists("Reeltender.journal"));
  EXPECT_TRUE(attributes.ReadOnly(game + "config.cfg"));
  EXPECT_EQ(view.resolution, 2) << "the stored choice is shown";
  EXPECT_EQ(view.shown.resolutions.back(), "1280x1024") << "the game's own resolution from before the playback";
  windows.byClass.clear();
  controller->OnCancel();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_NE(program.ReadText("Reeltender.ini").find("Resolution=2"), std::string::npos);
}

TEST_F(Recovery, ASecondCopyThatPlaysIsRefusedAndLeavesTheFirstCopysJournal) {
  const std::string before = Snapshot();
  PlayAndDieAt(0);  // the first copy plays; its game runs
  windows.byClass["Valve001"] = 7;
  const std::string journal = program.Read("Reeltender.journal");
  const std::string during = Snapshot();
  NewRun();
  environment.otherCopyRunning = true;
  Start("\"" + program.File("demos" + sep + "match1.dem") + "\"");  // a second copy with a demo
  windows.byClass.clear();
  controller->PlayDemo();
  EXPECT_EQ(view.messages.back().text, "Another TAV Reeltender is still playing a demo.\nPlease close it first.");
  controller->OnCancel();
  EXPECT_EQ(program.Read("Reeltender.journal"), journal);
  EXPECT_EQ(Snapshot(), during);
  // The first copy is killed after all; the next start puts everything back.
  NewRun();
  environment.otherCopyRunning = false;
  Start();
  EXPECT_EQ(Snapshot(), before);
}

// Journals nobody's playback wrote: whatever they name, nothing outside the
// program's own files in a derived game folder is touched.
TEST_F(Recovery, HostileJournalsAreRefusedWithoutTouchingAnything) {
  program.Write("important.txt", "keep");
  program.Write("victim.txt", "keep");
  registry.WriteDword(Hive::CurrentUser, "Software\\Wine", "ScreenWidth", 7);
  RecoveryJournal valid = JournalFor("cstrike");
  valid.VideoSettingsChanged = true;
  valid.SavedScreenWidth = valid.SavedScreenHeight = valid.SavedScreenWindowed = "1";
  const std::string whole = SerializeJournal(valid);
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::pair<const char*, std::string> journals[] = {
      {"an extra script name", with("end\n", "ExecFolder=" + program.Folder() + "\nScriptName=important.txt\nend\n")},
      {"a config name", with("end\n", "ConfigName=..\\..\\..\\victim.txt\nend\n")},
      {"a registry key", with("end\n", "VideoSettingsKey=Software\\\\Wine\nend\n")},
      {"a doubled key", with("Game=HL\n", "Game=HL\nGame=HL2\n")},
      {"a flag that is no flag", with("DemoCopied=0", "DemoCopied=yes")},
      {"a number that is none", with("SavedScreenWidth=1", "SavedScreenWidth=1;7")},
      {"an old journal", "Reeltender journal 1\nConfigName=config.cfg\nend\n"},
      {"a folder outside Steam", with("ModInstallPath=" + account, "ModInstallPath=" + program.Folder())},
      {"an account of two folders", with("player1", "..\\\\player1")},
      {"a mod that climbs", with("Mod=cstrike", "Mod=..\\\\..\\\\x")},
      {"a language that climbs", with("Language=english", "Language=x\\\\..\\\\..\\\\victim")},
      {"an unknown game", with("Game=HL", "Game=HL3")},
      {"an unknown layout", with("Layout=accounts", "Layout=mine")},
      {"today's layout with an account path", with("Layout=accounts", "Layout=libraries")},
      // Windows drops a trailing dot: "cstrike." would be cstrike's folder.
      {"a mod with a trailing dot", with("Mod=cstrike", "Mod=cstrike.")},
      {"a device name", with("Mod=cstrike", "Mod=con")},
      {"a device name with an extension", with("Mod=cstrike", "Mod=NUL.txt")},
      {"a height beyond a DWORD", with("SavedScreenHeight=1", "SavedScreenHeight=9999999999")},
      {"a negative width", with("SavedScreenWidth=1", "SavedScreenWidth=-2147483648")},
      {"a window mode of -1", with("SavedScreenWindowed=1", "SavedScreenWindowed=-1")},
      {"a window mode of 2", with("SavedScreenWindowed=1", "SavedScreenWindowed=2")},
  };
  const std::string before = Snapshot();
  // The journal itself is taken: it only writes the game's own video values back.
  program.Write("Reeltender.journal", whole);
  NewRun();
  Start();
  EXPECT_FALSE(program.Exists("Reeltender.journal.damaged"));
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth"), 1u);
  registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth", 1280);
  registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenHeight", 1024);
  registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWindowed", 0);
  ASSERT_EQ(Snapshot(), before);
  for (const auto& [what, text] : journals) {
    program.Write("Reeltender.journal", text);
    NewRun();
    Start();
    EXPECT_EQ(Snapshot(), before) << what;
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Wine", "ScreenWidth"), 7u) << what;
    EXPECT_EQ(program.Read("Reeltender.journal.damaged"), text) << what;
    EXPECT_FALSE(program.Exists("Reeltender.journal")) << what;
    ASSERT_FALSE(view.messages.empty()) << what;
    EXPECT_NE(view.messages.back().text.find("is damaged"), std::string::npos) << what;
    fs::remove(program.File("Reeltender.journal.damaged"));
  }
}

// A journal that names another Steam than the one found now (hand-made, or
// left by a Steam since moved away) is followed into none of its folders.
TEST_F(Recovery, AJournalNamingAnotherSteamTouchesNothingThere) {
  auto gameFolderWithOurFiles = [&](const std::string& folder) {
    fs::create_directories(folder);
    std::ofstream(folder + "config.cfg", std::ios::binary) << "bind x y\r\nexec tav_reeltender.cfg";
    std::ofstream(folder + "config.tav", std::ios::binary) << "the other Steam's own backup";
    std::ofstream(folder + "TAV_Reeltender.cfg", std::ios::binary) << "the other Steam's own script";
  };
  const std::string old = program.File("other") + sep;
  program.Write("other/steam.exe", "");
  gameFolderWithOurFiles(old + "steamapps" + sep + "player1" + sep + "counter-strike" + sep + "cstrike" + sep);
  const std::string today = program.File("other2") + sep;
  program.Write("other2/steam.exe", "");
  program.Write("other2/steamapps/appmanifest_10.acf",
                "\"AppState\"\n{\n\t\"appid\"\t\"10\"\n\t\"StateFlags\"\t\"4\"\n\t\"installdir\"\t\"Half-Life\"\n}\n");
  gameFolderWithOurFiles(today + "steamapps" + sep + "common" + sep + "Half-Life" + sep + "cstrike" + sep);

  RecoveryJournal journal;
  journal.Language = "english";
  journal.Game = "HL";
  journal.Mod = "cstrike";
  journal.ConfigBackedUp = journal.ConfigProtected = journal.DemoCopied = true;
  RecoveryJournal oldLayout = journal;
  oldLayout.Layout = "accounts";
  oldLayout.SteamExe = old + "steam.exe";
  oldLayout.ModInstallPath = old + "steamapps" + sep + "player1" + sep + "half-life";
  RecoveryJournal todaysLayout = journal;
  todaysLayout.Layout = "libraries";
  todaysLayout.SteamExe = today + "steam.exe";

  const std::string before = Snapshot();
  for (const RecoveryJournal& other : {oldLayout, todaysLayout}) {
    const std::string text = SerializeJournal(other);
    program.Write("Reeltender.journal", text);
    NewRun();
    Start();
    EXPECT_EQ(Snapshot(), before) << other.SteamExe;
    EXPECT_EQ(program.Read("Reeltender.journal.damaged"), text) << other.SteamExe;
    ASSERT_FALSE(view.messages.empty());
    EXPECT_NE(view.messages.back().text.find("is damaged"), std::string::npos) << other.SteamExe;
    fs::remove(program.File("Reeltender.journal.damaged"));
  }
}

TEST_F(Recovery, ADamagedJournalStillGivesBackAPatchedConfig) {
  const std::string before = Snapshot();
  PlayAndDieAt(0);
  const std::string journal = program.Read("Reeltender.journal");
  program.Write("Reeltender.journal", journal.substr(0, journal.size() / 2));
  NewRun();
  Start();
  EXPECT_EQ(view.shown.title, "TAV Reeltender V1.2.3") << "the start goes on";
  EXPECT_EQ(TempFolder::ReadFile(game + "config.cfg"), kUserConfig);
  EXPECT_FALSE(fs::exists(game + "config.tav"));
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
  EXPECT_EQ(program.Read("Reeltender.journal.damaged"), journal.substr(0, journal.size() / 2));
  ASSERT_FALSE(view.messages.empty());
  EXPECT_NE(view.messages.back().text.find("Please check the game's files in\n" + game), std::string::npos)
      << view.messages.back().text;
  EXPECT_TRUE(LogHas("    Journal besch\xE4" "digt, beiseitegelegt als " + program.File("Reeltender.journal.damaged")));

  // Without a readable origin the message asks about the last game's config.
  program.Write("Reeltender.journal", "garbage");
  NewRun();
  Start();
  EXPECT_NE(view.messages.back().text.find("config.cfg of the game you played last"), std::string::npos);
}

// A damaged journal that cannot be set aside (here a folder stands under
// the name it would take; on Windows another program may hold it open):
// the message says so, and Play is not refused for it in this run or any later.
TEST_F(Recovery, ADamagedJournalThatStaysNeverBlocksPlay) {
  const std::string before = Snapshot();
  program.Write("Reeltender.journal", "garbage");
  fs::create_directories(program.File("Reeltender.journal.damaged") + sep + "held");
  for (int run = 0; run < 2; ++run) {
    NewRun();
    Start();
    ASSERT_FALSE(view.messages.empty());
    EXPECT_NE(view.messages.back().text.find("could not be set aside"), std::string::npos) << view.messages.back().text;
    EXPECT_EQ(view.messages.back().text.find("kept as"), std::string::npos) << "it was not kept aside";
    EXPECT_TRUE(program.Exists("Reeltender.journal"));
  }
  view.userEdited = true;
  view.resolution = 0;
  controller->PlayDemo();
  for (const auto& message : view.messages) {
    EXPECT_EQ(message.text.find("Another TAV Reeltender is still playing"), std::string::npos);
  }
  EXPECT_NE(program.Read("Reeltender.journal"), "garbage") << "the playback's own journal replaced it";
  EXPECT_TRUE(attributes.ReadOnly(game + "config.cfg")) << "the playback ran";
  controller->OnCancel();
  fs::remove_all(program.File("Reeltender.journal.damaged"));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
}

TEST_F(Recovery, ALeavingCopyTouchesNeitherJournalNorSettings) {
  PlayAndDieAt(0);
  const std::string journal = program.Read("Reeltender.journal");
  const std::string ini = program.ReadText("Reeltender.ini");
  NewRun();
  environment.otherCopyRunning = true;
  Start();
  controller->OnCancel();
  EXPECT_EQ(program.Read("Reeltender.journal"), journal);
  EXPECT_EQ(program.ReadText("Reeltender.ini"), ini);
}

// Play refuses when its journal cannot be written (a program folder the
// user cannot write to; here a folder stands where the journal is written
// first): nothing is changed that a kill could leave behind.
TEST_F(Recovery, PlayRefusesWhenItsJournalCannotBeWritten) {
  fs::create_directories(program.File("Reeltender.journal.tmp") + sep + "held");
  const std::string before = Snapshot();
  Start();
  controller->PlayDemo();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(shell.started.empty()) << "Steam was started";
  ASSERT_FALSE(view.messages.empty());
  EXPECT_NE(view.messages.back().text.find("The demo is not played and nothing has been changed"), std::string::npos)
      << view.messages.back().text;
  controller->OnCancel();
  EXPECT_EQ(Snapshot(), before);
}

// A program folder that cannot be written is told at start-up (here a
// folder stands at the name of the start-up's probe; on Windows, a folder
// below Program Files or on a read-only share).
TEST_F(Recovery, AProgramFolderThatCannotBeWrittenIsToldAtStartUp) {
  Start();
  for (const auto& message : view.messages) EXPECT_EQ(message.text.find("cannot write to its folder"), std::string::npos);
  fs::create_directories(program.File("Reeltender.write-test") + sep + "held");
  NewRun();
  Start();
  ASSERT_FALSE(view.messages.empty());
  EXPECT_EQ(view.messages.back().text.rfind("TAV Reeltender cannot write to its folder\n\n" + program.Folder(), 0), 0u)
      << view.messages.back().text;
}

// A game never started: Counter-Strike without config.cfg, Counter-Strike:
// Source without its cfg folder. Killed at every port call of Play and
// started again, or played to the end and closed: the game's folders are
// as before, files and folders.
TEST(GameNeverStarted, EveryKillPointLeavesItAsItWas) {
  auto tree = [](const RecoveryMachine& m) {
    std::string state;
    for (const auto& e : fs::recursive_directory_iterator(m.account)) {
      state += e.path().string() + (e.is_directory() ? "/" : ": " + TempFolder::ReadFile(e.path().string())) + "\n";
    }
    return state;
  };
  for (const char* demo : {"match1.dem", "nuke.dem"}) {
    int completedAt = 0;
    for (int n = 1; completedAt == 0; ++n) {
      const std::string label = std::string(demo) + " killed at call " + std::to_string(n);
      RecoveryMachine m;
      fs::remove(m.game + "config.cfg");
      fs::remove_all(m.source);
      m.Remember(demo);
      const std::string before = tree(m);
      if (!m.PlayAndDieAt(n)) {
        completedAt = n;
        EXPECT_TRUE(fs::exists(std::string(demo) == "nuke.dem" ? m.source + "TAV_Reeltender.cfg"
                                                               : m.game + "config.cfg"))
            << label << ": the playback was prepared";
      }
      m.NewRun();
      m.Start();
      m.controller->OnCancel();
      ASSERT_EQ(tree(m), before) << label;
      ASSERT_FALSE(m.program.Exists("Reeltender.journal")) << label;
    }
  }
}

// The trusted path keeps a config.cfg that no longer runs the script (the
// user or the game rewrote it after a kill): the older config.tav is set
// aside under a name that says so, and the user is told.
TEST_F(Recovery, AConfigRewrittenSinceTheKillIsTheUsers) {
  PlayAndDieAt(0);
  ASSERT_TRUE(attributes.ReadOnly(game + "config.cfg"));
  program.Write("steam/steamapps/player1/counter-strike/cstrike/config.cfg", "bind q quit\r\n");
  NewRun();
  Start();
  EXPECT_EQ(TempFolder::ReadFile(game + "config.cfg"), "bind q quit\r\n");
  EXPECT_FALSE(attributes.ReadOnly(game + "config.cfg")) << "not read-only, as before the playback";
  EXPECT_FALSE(fs::exists(game + "config.tav"));
  EXPECT_EQ(TempFolder::ReadFile(game + "config.tav.stale"), kUserConfig);
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
  const bool told = std::any_of(view.messages.begin(), view.messages.end(), [&](const auto& m) {
    return m.text.find(game + "config.tav.stale") != std::string::npos;
  });
  EXPECT_TRUE(told);
}

// Launch options go back only into the game's key as it is: a journal that
// names Half-Life with launch options makes no key for it.
TEST_F(Recovery, LaunchOptionsAreNeverWrittenIntoAKeyThatIsNotThere) {
  fs::create_directories(account + "half-life" + sep + "valve");
  RecoveryJournal journal = JournalFor("valve");
  journal.LaunchOptionsChanged = true;
  journal.SavedLaunchOptions = "-novid -condebug -console";
  const std::string before = Snapshot();
  program.Write("Reeltender.journal", SerializeJournal(journal));
  NewRun();
  Start();
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\70"));
  EXPECT_EQ(Snapshot(), before);
}

// A genuine journal saved with CR LF line ends (from an editor), and one of
// each earlier version, are followed like any other.
TEST_F(Recovery, JournalsWithOtherLineEndsOrThePreviousVersionAreFollowed) {
  const std::string before = Snapshot();
  const auto crlf = [](const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const auto two = [](std::string text) {
    text.replace(0, text.find('\n'), "Reeltender journal 2");
    for (const char* line : {"ConfigCreated=0\n", "FoldersCreated=0\n", "SkipActionsWritten=0\n"}) {
      text.erase(text.find(line), std::strlen(line));
    }
    return text;
  };
  const auto three = [](std::string text) {
    text.replace(0, text.find('\n'), "Reeltender journal 3");
    text.erase(text.find("SkipActionsWritten=0\n"), std::strlen("SkipActionsWritten=0\n"));
    return text;
  };
  using Rewrite = std::function<std::string(const std::string&)>;
  for (const auto& rewrite : {Rewrite(crlf), Rewrite(two), Rewrite(three)}) {
    NewRun();
    PlayAndDieAt(0);
    program.Write("Reeltender.journal", rewrite(program.Read("Reeltender.journal")));
    NewRun();
    Start();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(program.Exists("Reeltender.journal.damaged"));
    EXPECT_FALSE(program.Exists("Reeltender.journal"));
  }
}

// The session ends (log off, shut down) while a demo plays: once the game
// has gone everything is put back as at the exit; a game that stays keeps
// the journal for the next start.
TEST_F(Recovery, TheEndOfTheSessionPutsBackOnceTheGameHasGone) {
  const std::string before = Snapshot();
  PlayAndDieAt(0);
  windows.byClass["Valve001"] = 7;
  const std::string during = Snapshot();
  controller->OnSessionEnd();
  EXPECT_EQ(Snapshot(), during) << "the game still runs";
  EXPECT_TRUE(program.Exists("Reeltender.journal"));
  EXPECT_GT(clock.sleptMilliseconds, 0) << "it waited for the game";
  windows.byClass.clear();
  controller->OnSessionEnd();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
}

TEST(RecoveryJournal, RoundTripAndDamage) {
  RecoveryJournal j;
  j.SteamExe = "c:\\steam\\steam.exe";
  j.Game = "HL";
  j.SavedLaunchOptions = "-novid\n-x \\ y";
  j.LaunchOptionsChanged = true;
  j.SavedScreenWidth = "1280";
  j.SkipActionsWritten = true;
  const std::string text = SerializeJournal(j);
  const auto back = ParseJournal(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(SerializeJournal(*back), text);
  EXPECT_EQ(back->SavedLaunchOptions, "-novid\n-x \\ y");
  EXPECT_TRUE(back->SkipActionsWritten);
  // A version that does not know the step, or a later one, is no journal of ours.
  std::string older = text;
  older.replace(0, older.find('\n'), "Reeltender journal 3");
  EXPECT_FALSE(ParseJournal(older));
  std::string later = text;
  later.replace(0, later.find('\n'), "Reeltender journal 5");
  EXPECT_FALSE(ParseJournal(later));
  for (size_t cut = 0; cut < text.size(); cut += 7) {
    EXPECT_FALSE(ParseJournal(text.substr(0, cut))) << cut;
  }
  EXPECT_FALSE(ParseJournal("garbage"));
  EXPECT_EQ(JournalOriginOf(text.substr(0, text.size() / 2)).SteamExe, "c:\\steam\\steam.exe");
}

// Paths are UTF-8 and come back so; a journal the previous release left
// after a kill holds them in the ANSI code page and is read with the same
// characters, so that the next start finds the game's folder.
TEST(RecoveryJournal, PathsOfEveryScriptAndAnEarlierReleasesAnsiPaths) {
  RecoveryJournal j;
  j.SteamExe = "c:\\users\\дмитрий\\steam\\steam.exe";
  j.Game = "HL";
  const auto back = ParseJournal(SerializeJournal(j));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->SteamExe, j.SteamExe);

  j.SteamExe = "c:\\users\\j\xFCrgen\\steam\\steam.exe";
  const auto earlier = ParseJournal(SerializeJournal(j));
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->SteamExe, "c:\\users\\jürgen\\steam\\steam.exe");
  EXPECT_EQ(JournalOriginOf(SerializeJournal(j)).SteamExe, "c:\\users\\jürgen\\steam\\steam.exe");
}

}  // namespace
