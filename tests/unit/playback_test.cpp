// The road of one playback, with fakes for the registry, the shell and the
// hook and a Steam folder of real files.
#include <filesystem>
#include <fstream>

#include "core/path.h"
#include "fakes/controller_fixture.h"
#include "fakes/demo_builder.h"
#include "games/steam_install.h"

namespace {

namespace db = demo_builder;
using platform::Hive;

// Lines end in CRLF. Tests compare a restored config.cfg byte for byte against this text, and
// expect a patched one to be this text followed by "\r\nexec ..." on a new line.
const std::string kUserConfig = "bind \"w\" \"+forward\"\r\nname \"Player\"\r\nsensitivity \"3\"\r\n";

// Each test gets a temporary Steam install built from real files: steam.exe, an old-layout account
// folder, and registry values pointing at them. The helpers below add game folders, demos and
// video keys on top of that.
struct Playback : ControllerFixture {
  // A one-character string of the host's separator, so that paths built in the tests match the
  // ones Play builds, byte for byte.
  std::string sep = std::string(1, path::kSeparator);
  std::string account;  // {steam}SteamApps/player1/

  Playback() {
    // Logging is on so that the tests can check Play's log lines through LogHas.
    Settings("[Debug]\r\nWriteLog=1\r\n");
    const std::string steam = program.File("steam") + sep;
    // An old-layout account folder holds its games' folders.
    std::filesystem::create_directories(program.File("steam/steamapps/player1/half-life"));
    // The shell is a fake, so an empty file is enough. HalfLifeRoadAndEverythingPutBack checks
    // that the started file is exactly this path.
    program.Write("steam/steam.exe", "");
    // Lower case throughout: start-up lower-cases the demo's path, and the
    // host's file names are case-sensitive.
    account = steam + "steamapps" + sep + "player1" + sep;
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "SteamExe", steam + "steam.exe");
    // ModInstallPath names the half-life folder created above, inside account.
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "ModInstallPath", account + "half-life");
    // SourceWithAnotherLanguageUsesItsFolderAndDemoui overwrites this with " German " to reach the
    // cstrike_german folder.
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "Language", "english");
  }

  // A trailing slash in relative is kept as a separator, so Game("counter-strike/cstrike/") +
  // "config.cfg" is a file path.
  std::string Game(const std::string& relative) { return account + Native(relative); }
  // Takes its argument by value and swaps every '/' for kSeparator. On a host whose separator is
  // '/', the string comes back unchanged.
  std::string Native(std::string p) {
    for (char& c : p) {
      if (c == '/') c = path::kSeparator;
    }
    return p;
  }
  // An empty config writes no config.cfg. ConfigProtectionCases relies on this, through
  // value_or(""), for its "missing config" case.
  void MakeGameFolder(const std::string& relative, const std::string& config) {
    std::filesystem::create_directories(Game(relative));
    if (!config.empty()) std::ofstream(Game(relative) + "config.cfg", std::ios::binary) << config;
  }
  void Demo(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    // Replaces the whole string map of the own key. DEMOFILE gets only the file name; DEMODIR gets
    // the full path of the demo, not its folder, as HalfLifeRoadAndEverythingPutBack checks after
    // Play.
    registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {
        {"DEMOFILE", std::filesystem::path(path).filename().string()}, {"DEMODIR", path}};
  }
  // Writes the three DWORDs that Play changes and must put back, under Software\Valve\<key>.
  void VideoKey(const std::string& key, uint32_t w, uint32_t h, uint32_t windowed) {
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\" + key, "ScreenWidth", w);
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\" + key, "ScreenHeight", h);
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\" + key, "ScreenWindowed", windowed);
  }
  std::string Read(const std::string& file) { return TempFolder::ReadFile(file); }
  bool Exists(const std::string& file) { return std::filesystem::exists(file); }
};

// One full Half-Life playback. The user's choices become registry values, a patched and read-only
// config.cfg, a copied demo, a script and a Steam start. OnCancel must then undo each of these.
TEST_F(Playback, HalfLifeRoadAndEverythingPutBack) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  VideoKey("Half-Life\\Settings", 1024, 768, 0);
  registry.WriteString(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\10", "LaunchOptions",
                       "-novid -condebug -console");
  Demo(program.File("demos/match1.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  // Copied after Start and before Play, so the comparison after OnCancel covers every DWORD that
  // Play wrote.
  const auto registryBefore = registry.dwords;
  view.userEdited = true;
  view.controls.Windowed = true;
  view.speed = 2;
  // Index 0 is "640x480", the first entry ResolutionChoices shows, so ScreenWidth is expected to
  // become 640.
  view.resolution = 0;

  controller->PlayDemo();

  const std::string game = Game("counter-strike/cstrike/");
  EXPECT_EQ(Read(game + "TAV_Reeltender.dem"), Read(program.File("demos/match1.dem")));
  EXPECT_NE(Read(game + "TAV_Reeltender.cfg").find("viewdemo \"TAV_Reeltender.dem\""), std::string::npos);
  EXPECT_EQ(Read(game + "config.tav"), kUserConfig);
  // The exec line is appended after a CRLF, and the read-only flag stops the game from rewriting
  // the file during the playback.
  EXPECT_EQ(Read(game + "config.cfg"), kUserConfig + "\r\nexec tav_reeltender.cfg");
  EXPECT_TRUE(attributes.ReadOnly(game + "config.cfg"));
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth"), 640u);
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWindowed"), 1u);
  // -condebug is cut out and the spaces on both sides of it stay, so "-novid -condebug -console"
  // becomes "-novid  -console".
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\10", "LaunchOptions"),
            "-novid  -console");
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].file, program.File("steam") + sep + "steam.exe");
  EXPECT_EQ(shell.started[0].parameters, "-applaunch 10 ");
  EXPECT_EQ(shell.recent, std::vector<std::string>{program.File("demos/match1.dem")});
  EXPECT_EQ(shell.minimizedAll, 1);
  EXPECT_EQ(view.minimized, 1);
  EXPECT_FALSE(hook.installed);
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, kOwnRegistryKey, "DEMODIR"), program.File("demos/match1.dem"));
  EXPECT_NE(program.ReadText("Reeltender.ini").find("Speed=2"), std::string::npos);
  // The log lines are matched verbatim, including their four-space indent and newlines.
  EXPECT_TRUE(LogHas("    HL1-Demo\n    Mod = cstrike\n    Sprache = english\n    Demo-Ordner = " + game + "\n"));
  EXPECT_TRUE(LogHas("    Erste Demo gestartet\n    Erstes Game = HL\n    Erster Mod = cstrike\n"));
  EXPECT_TRUE(LogHas("    Steam.exe gestartet\n"));
  EXPECT_TRUE(LogHas("    Eigenes Fenster minimiert\n    Demo starten beendet\n\n"));

  controller->OnCancel();
  EXPECT_EQ(Read(game + "config.cfg"), kUserConfig);
  EXPECT_FALSE(attributes.ReadOnly(game + "config.cfg"));
  EXPECT_FALSE(Exists(game + "config.tav"));
  EXPECT_FALSE(Exists(game + "TAV_Reeltender.cfg"));
  EXPECT_FALSE(Exists(game + "TAV_Reeltender.dem"));
  EXPECT_EQ(registry.dwords, registryBefore);
  EXPECT_EQ(registry.ReadString(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\10", "LaunchOptions"),
            "-novid -condebug -console");
  // After OnCancel, the only entry left in the game folder is the user's config.cfg.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game), {}), 1) << "only config.cfg is left";
}

// With Language " German ", the script goes into cstrike_german/cfg. The demo copy and the config
// protection stay in cstrike. LaunchOptions lands after "+demoui", two spaces apart.
TEST_F(Playback, SourceWithAnotherLanguageUsesItsFolderAndDemoui) {
  registry.WriteString(Hive::CurrentUser, kValveSteamKey, "Language", " German ");
  MakeGameFolder("counter-strike source/cstrike/cfg/", kUserConfig);
  std::filesystem::create_directories(Game("counter-strike source/cstrike_german/cfg/"));
  Demo(program.File("demos/nuke.dem"), db::Source("cstrike", "de_nuke", "me"));
  Start();
  view.userEdited = true;
  view.controls.LaunchOptions = "-novid";
  controller->PlayDemo();
  const std::string exec = Game("counter-strike source/cstrike_german/cfg/");
  EXPECT_TRUE(Exists(exec + "TAV_Reeltender.cfg"));
  EXPECT_TRUE(Exists(Game("counter-strike source/cstrike/TAV_Reeltender.dem")));
  EXPECT_TRUE(attributes.ReadOnly(Game("counter-strike source/cstrike/cfg/config.cfg")));
  EXPECT_EQ(shell.started.at(0).parameters, "-applaunch 240 +demoui  -novid");
  controller->OnCancel();
  EXPECT_FALSE(Exists(exec + "TAV_Reeltender.cfg"));
  EXPECT_EQ(Read(Game("counter-strike source/cstrike/cfg/config.cfg")), kUserConfig);
}

TEST_F(Playback, DemoInTheGameFolderPlaysWhereItIs) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  const std::string game = Game("counter-strike/cstrike/");
  std::ofstream(game + "TAV_Reeltender.dem") << "old copy";
  Demo(game + "de_dust2_final.dem", db::HalfLife("cstrike", "de_dust2"));
  Start();
  controller->PlayDemo();
  EXPECT_TRUE(controller->Playback().Launch().DemoInGameFolder);
  EXPECT_FALSE(Exists(game + "TAV_Reeltender.dem")) << "an old copy goes";
  EXPECT_NE(Read(game + "TAV_Reeltender.cfg").find("viewdemo \"de_dust2_final.dem\""), std::string::npos);
  EXPECT_TRUE(LogHas("    Demo im Standard-Verzeichnis\n"));
}

TEST_F(Playback, NamesTheConsoleRefusesAreCopied) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  const std::string game = Game("counter-strike/cstrike/");
  // A name with a hyphen, an extra dot, a space or a non-ASCII character is played from a copy.
  // Only the ASCII name with an underscore is played in place.
  const std::pair<const char*, bool> cases[] = {
      {"de-dust2.dem", true}, {"match.1.dem", true}, {"mätch.dem", true}, {"a b.dem", true},
      // The console reads its script in the system's code page: any name beyond ASCII.
      {"tom’s_match.dem", true}, {"финал.dem", true}, {"决赛🔥.dem", true},
      {"plain_name.dem", false}};
  for (const auto& [name, copied] : cases) {
    NewRun();
    Demo(game + name, db::HalfLife("cstrike", "de_dust2"));
    Start();
    controller->PlayDemo();
    EXPECT_EQ(controller->Playback().Launch().DemoInGameFolder, !copied) << name;
    EXPECT_EQ(Exists(game + "TAV_Reeltender.dem"), copied) << name;
    // The copy is removed after each case, so that the next case's Exists check starts from an
    // empty slot.
    std::filesystem::remove(game + "TAV_Reeltender.dem");
  }
}

// No counter-strike folder is made. Play reports the missing folder, then still starts Steam once.
TEST_F(Playback, MissingDemoFolderIsReportedAndPlayGoesOn) {
  Demo(program.File("demos/match1.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  controller->PlayDemo();
  ASSERT_FALSE(view.messages.empty());
  // rfind(prefix, 0) == 0 tests that the message starts with the prefix.
  EXPECT_EQ(view.messages.back().text.rfind("Standard demo-folder\n\n" + Game("counter-strike/cstrike/"), 0), 0u);
  EXPECT_TRUE(LogHas("    Standard-Demo-Verzeichnis existiert nicht!\n"));
  EXPECT_EQ(shell.started.size(), 1u);
}

// The demo is deleted after Start, so the copy fails. Play stops there: one status text, the
// status never shown, no script and no Steam start.
TEST_F(Playback, FailedCopyEndsPlayBeforeTheScript) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  Demo(program.File("demos/match1.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  std::filesystem::remove(program.File("demos/match1.dem"));
  controller->PlayDemo();
  EXPECT_EQ(view.messages.back().text,
            "Couldn't copy the demo into the standard demo-folder \"" + Game("counter-strike/cstrike/") +
                "\".\n\nPlease read the Readme.txt!");
  EXPECT_FALSE(view.statusShown);
  EXPECT_EQ(view.statusTexts, std::vector<std::string>{"Copying demo into default directory."});
  EXPECT_FALSE(Exists(Game("counter-strike/cstrike/TAV_Reeltender.cfg")));
  EXPECT_TRUE(shell.started.empty());
}

// The dialog returns 2, which Play takes as a cancel, as the log line shows. It leaves no backup,
// installs no hook and starts nothing.
TEST_F(Playback, CancelledStartmovieSettingsChangeNothing) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  Demo(program.File("demos/match1.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  view.userEdited = true;
  view.controls.ShowStartmovieDialog = true;
  view.startmovieResult = 2;
  controller->PlayDemo();
  EXPECT_TRUE(LogHas("    Startmovie-Dialog ge\xF6" "ffnet\n    Startmovie-Dialog abgebrochen!\n\n"));
  EXPECT_FALSE(Exists(Game("counter-strike/cstrike/config.tav")));
  EXPECT_FALSE(hook.installed);
  EXPECT_TRUE(shell.started.empty());
}

TEST_F(Playback, HookOnlyForPictures) {
  MakeGameFolder("counter-strike source/cstrike/cfg/", kUserConfig);
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  struct Case {
    const char* game;
    const char* avi;
    bool startmovie;
    bool hook;
    const char* parameters;
  };
  // The hook is installed for HL when the startmovie dialog is on, and for HL2 only when it is on
  // and AviBitmaps=1. "+demoui" appears only for HL2 without the dialog, as in the last row.
  const Case cases[] = {
      {"HL", "0", true, true, "-applaunch 10 "},
      {"HL", "0", false, false, "-applaunch 10 "},
      {"HL2", "0", true, false, "-applaunch 240 "},
      {"HL2", "1", true, true, "-applaunch 240 "},
      {"HL2", "1", false, false, "-applaunch 240 +demoui  "},
  };
  for (const Case& c : cases) {
    // Written before NewRun so that the new run reads this case's AviBitmaps value.
    Settings(std::string("[Startmovie Script]\r\nAviBitmaps=") + c.avi + "\r\n");
    Demo(program.File("demos/a.dem"), std::string(c.game) == "HL" ? db::HalfLife("cstrike", "x")
                                                                   : db::Source("cstrike", "x", "me"));
    NewRun();
    // The fake shell keeps its list across runs. It is cleared so that each case's ASSERT sees
    // exactly its own start.
    shell.started.clear();
    Start();
    view.userEdited = true;
    view.controls.ShowStartmovieDialog = c.startmovie;
    controller->PlayDemo();
    EXPECT_EQ(hook.installed, c.hook) << c.game << " " << c.avi << " " << c.startmovie;
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].parameters, c.parameters) << c.game << c.avi << c.startmovie;
    if (c.hook) {
      // The hook's title carries the program name and version.
      EXPECT_EQ(hook.title, "TAV Reeltender V1.2.3");
    }
  }
}

// A second Play must neither append a second exec line nor overwrite config.tav with the patched
// file. The width saved by the first Play, 1280, is what OnCancel writes back.
TEST_F(Playback, SecondPlayKeepsTheFirstBackupAndValues) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  VideoKey("Half-Life\\Settings", 1280, 1024, 0);
  Demo(program.File("demos/a.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  // The current screen size, 1280x1024, is not among the three base sizes, so it is added at the
  // end of the list.
  EXPECT_EQ(view.shown.resolutions.back(), "1280x1024");
  controller->PlayDemo();
  const std::string game = Game("counter-strike/cstrike/");
  const std::string patched = Read(game + "config.cfg");
  controller->PlayDemo();
  EXPECT_EQ(Read(game + "config.cfg"), patched) << "no second exec line";
  EXPECT_EQ(Read(game + "config.tav"), kUserConfig);
  EXPECT_EQ(controller->Playback().Launch().SavedScreenWidth, "1280");
  controller->OnCancel();
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth"), 1280u);
  EXPECT_EQ(Read(game + "config.cfg"), kUserConfig);
}

TEST_F(Playback, ConfigProtectionCases) {
  struct Case {
    const char* name;
    std::optional<std::string> config;
    std::optional<std::string> leftoverBackup;
    bool readOnlyBefore;
    std::string patched;
    std::optional<std::string> restored;  // none: no config.cfg
  };
  // A game never started has no config.cfg: the one Play made goes again,
  // so that the game's first start makes its own.
  const Case cases[] = {
      {"missing config", std::nullopt, std::nullopt, false, "\r\nexec TAV_Reeltender.cfg", std::nullopt},
      {"short file", std::string("bind x y"), std::nullopt, false,
       "bind x y\r\nexec TAV_Reeltender.cfg", "bind x y"},
      {"sixteen bytes", std::string(16, 'a'), std::nullopt, false,
       std::string(16, 'a') + "\r\nexec tav_reeltender.cfg", std::string(16, 'a')},
      {"already patched", kUserConfig + "\r\nexec TAV_Reeltender.cfg", std::nullopt, true,
       kUserConfig + "\r\nexec TAV_Reeltender.cfg", kUserConfig + "\r\nexec TAV_Reeltender.cfg"},
      {"leftover backup", kUserConfig + "\r\nexec tav_reeltender.cfg", kUserConfig, true,
       kUserConfig + "\r\nexec tav_reeltender.cfg", kUserConfig},
  };
  const std::string game = Game("counter-strike/cstrike/");
  for (const Case& c : cases) {
    // Each case starts from an empty game folder and an empty attribute map, so that no file or
    // flag leaks from the case before.
    std::filesystem::remove_all(game);
    MakeGameFolder("counter-strike/cstrike/", c.config.value_or(""));
    if (c.leftoverBackup) std::ofstream(game + "config.tav", std::ios::binary) << *c.leftoverBackup;
    attributes.attributes.clear();
    // Sets the read-only flag before Play. After OnCancel it must be back to exactly this value,
    // while during Play it is always set.
    if (c.readOnlyBefore) attributes.attributes[game + "config.cfg"] = {true, false};
    Demo(program.File("demos/a.dem"), db::HalfLife("cstrike", "de_dust2"));
    NewRun();
    Start();
    controller->PlayDemo();
    EXPECT_EQ(Read(game + "config.cfg"), c.patched) << c.name;
    EXPECT_TRUE(attributes.ReadOnly(game + "config.cfg")) << c.name;
    controller->OnCancel();
    EXPECT_EQ(Exists(game + "config.cfg"), c.restored.has_value()) << c.name;
    EXPECT_EQ(Read(game + "config.cfg"), c.restored.value_or("")) << c.name;
    EXPECT_EQ(attributes.ReadOnly(game + "config.cfg"), c.readOnlyBefore) << c.name;
    EXPECT_FALSE(Exists(game + "config.tav")) << c.name;
  }
}

TEST_F(Playback, ResolutionChoices) {
  struct Case {
    uint32_t width, height;
    const char* stored;
    std::vector<std::string> entries;
    int selected;
  };
  // A stored index of "3" selects the added 1280x1024. With 800x600 the list has only three
  // entries, so 3 is out of range and nothing is selected (-1). A stored value of "abc" selects
  // entry 0.
  const Case cases[] = {
      {1280, 1024, "3", {"640x480", "800x600", "1024x768", "1280x1024"}, 3},
      {800, 600, "3", {"640x480", "800x600", "1024x768"}, -1},
      {1024, 768, "abc", {"640x480", "800x600", "1024x768"}, 0},
  };
  for (const Case& c : cases) {
    VideoKey("Half-Life\\Settings", c.width, c.height, 0);
    Settings(std::string("[Options]\r\nResolution=") + c.stored + "\r\n");
    Demo(program.File("demos/a.dem"), db::HalfLife("cstrike", "de_dust2"));
    NewRun();
    Start();
    EXPECT_EQ(view.shown.resolutions, c.entries) << c.width;
    EXPECT_EQ(view.resolution, c.selected) << c.width;
  }
}

TEST_F(Playback, DemoWithoutProfileChangesNothing) {
  MakeGameFolder("half-life/valve/", kUserConfig);
  // A Half-Life demo whose mod field climbs out of the folder with "..\\..\\Windows" has no
  // profile.
  Demo(program.File("demos/evil.dem"), db::HalfLife("..\\..\\Windows", "x"));
  Start();
  // A game window of class Valve001 is open. It must stay open, because Play stops before closing
  // anything.
  windows.byClass["Valve001"] = 3;
  controller->PlayDemo();
  ASSERT_FALSE(view.messages.empty());
  EXPECT_NE(view.messages.back().text.find("not supported"), std::string::npos);
  EXPECT_TRUE(windows.closed.empty());
  EXPECT_TRUE(shell.started.empty());
  EXPECT_FALSE(controller->Playback().Launch().FirstPlayStarted);
}

// A game window that is open before Play gets closed. One open on OnCancel holds the exit back and
// leaves config.cfg protected. Once no window is left, OnCancel restores the config and OnDestroy
// removes the hook.
TEST_F(Playback, RunningGameIsClosedFirstAndBlocksTheExit) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  Demo(program.File("demos/a.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  windows.byClass["Valve001"] = 3;
  controller->PlayDemo();
  EXPECT_EQ(windows.closed, std::vector<platform::WindowHandle>{3});
  EXPECT_TRUE(LogHas("    Bereits ge\xF6" "ffnetes Fenster geschlossen!\n"));

  // A new handle stands for the game that Steam started. While it is open, OnCancel ends nothing,
  // so endedWith stays empty.
  windows.byClass["Valve001"] = 4;  // the game Steam started
  controller->OnCancel();
  EXPECT_TRUE(view.endedWith.empty());
  EXPECT_TRUE(attributes.ReadOnly(Game("counter-strike/cstrike/config.cfg"))) << "left as it is";
  windows.byClass.clear();
  controller->OnCancel();
  EXPECT_FALSE(attributes.ReadOnly(Game("counter-strike/cstrike/config.cfg")));
  controller->OnDestroy();
  EXPECT_TRUE(LogHas("    Hook entfernt\n    Reeltender zerst\xF6rt\n\n"));
}

}  // namespace

namespace {

// What Play logs and does when one of its outside steps fails; it goes on.
TEST_F(Playback, FailedStepsAreLoggedAndPlayGoesOn) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  Demo(program.File("demos/a.dem"), db::HalfLife("cstrike", "de_dust2"));
  // Fraps must be found in the 32-bit machine hive for LaunchFraps to try starting it.
  registry.WriteString(Hive::LocalMachine32, kFrapsKey, "Install_Dir", program.File("fraps"));
  Start();
  view.userEdited = true;
  view.controls.LaunchFraps = true;
  // Every shell start now fails, both the one for Fraps and the one for Steam, yet both are still
  // attempted.
  shell.result = 2;  // the file was not found
  // A folder where config.cfg should be: it cannot be copied.
  std::filesystem::remove(Game("counter-strike/cstrike/config.cfg"));
  // A directory cannot be backed up as a file, so saving the config fails and is only logged.
  std::filesystem::create_directory(Game("counter-strike/cstrike/config.cfg"));
  controller->PlayDemo();
  EXPECT_TRUE(LogHas("    Config konnte nicht gesichert werden!\n"));
  EXPECT_TRUE(LogHas("    Fraps konnte nicht gestartet werden!\n"));
  EXPECT_TRUE(LogHas("    Steam.exe konnte nicht gestartet werden!\n"));
  EXPECT_TRUE(LogHas("    Demo starten beendet\n\n"));
  ASSERT_EQ(shell.started.size(), 2u);
  // Fraps is started first and minimised, ahead of Steam.
  EXPECT_EQ(shell.started[0].file, program.File("fraps") + sep + "fraps.exe");
  EXPECT_EQ(shell.started[0].show, platform::ShowMode::Minimized);
  EXPECT_EQ(view.minimized, 1) << "the windows are minimised all the same";
}

TEST_F(Playback, UnwritableScriptIsLogged) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  const std::string game = Game("counter-strike/cstrike/");
  // A directory at the .tmp name makes writing the script fail. The failure is logged with the
  // folder, and Steam is still started once.
  std::filesystem::create_directories(game + "TAV_Reeltender.cfg.tmp");  // blocks the script's file
  Demo(program.File("demos/a.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  controller->PlayDemo();
  EXPECT_TRUE(LogHas("    TAV_Reeltender.cfg (" + game + ") konnte nicht erstellt werden!\n"));
  EXPECT_EQ(shell.started.size(), 1u);
}

TEST_F(Playback, FailedRestoresAreLoggedAndTheExitGoesOn) {
  MakeGameFolder("counter-strike/cstrike/", kUserConfig);
  Demo(program.File("demos/a.dem"), db::HalfLife("cstrike", "de_dust2"));
  Start();
  controller->PlayDemo();
  // From here on, every attribute change fails. Removing the read-only flag is logged as failed,
  // and the exit still ends the main window.
  attributes.failSet = true;
  controller->OnCancel();
  EXPECT_TRUE(LogHas("    Schreibschutz aus Config konnte nicht entfernt werden!\n"));
  EXPECT_TRUE(LogHas("    Reeltender beendet\n\n"));
  EXPECT_EQ(view.endedWith, std::vector<int>{dialog_result::kMainWindowClosed});
}

}  // namespace
