// Today's Steam: libraries, app manifests, accounts and an account's own
// settings, read from folder trees the tests make; and Play on such a Steam.
#include <filesystem>
#include <fstream>
#include <set>

#include "core/file_system.h"
#include "core/path.h"
#include "fakes/controller_fixture.h"
#include "fakes/demo_builder.h"
#include "games/steam_accounts.h"
#include "games/steam_discovery.h"
#include "games/steam_install.h"
#include "games/game_place.h"
#include "games/steam_libraries.h"
#include "library/library_folders.h"

namespace {

namespace db = demo_builder;
namespace fs = std::filesystem;
using platform::Hive;

// Expected paths are built with the platform's separator, the same way the code under test joins
// them, so string comparisons match.
const std::string sep(1, path::kSeparator);
// The player's own config.cfg. Later tests compare the file to this text to prove a playback put
// it back byte for byte.
const std::string kUserConfig = "bind \"w\" \"+forward\"\r\n";

// A Steam folder and a second library on a "drive" of their own.
struct TodaysSteam : ControllerFixture {
  // Both folders end with a separator; Common, LocalConfig and the expected paths append to them
  // directly.
  std::string steam = program.File("steam") + sep;
  std::string library = program.File("games") + sep;

  // Builds a Steam folder whose libraryfolders.vdf lists itself and a second library.
  // loginusers.vdf holds two accounts, and the userdata folder 22202 holds launch options for app
  // 10. Half-Life is installed in the second library with a cstrike config.cfg. The registry gets
  // the values today's client keeps: SteamPath, Language and Half-Life's video settings.
  TodaysSteam() {
    // WriteLog turns the program's log on; PlayPreparesTheLibrarysGameAndTheExitPutsEverythingBack
    // reads it with LogHas.
    Settings("[Debug]\r\nWriteLog=1\r\n");
    fs::create_directories(steam + "steamapps");
    fs::create_directories(steam + "config");
    fs::create_directories(library + "steamapps");
    program.Write("steam/steam.exe", "");
    Write(steam + "config" + sep + "libraryfolders.vdf",
          "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + Escaped(steam) +
              "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + Escaped(library) + "\"\n\t\t\"label\"\t\"\"\n\t}\n}\n");
    // The first account is marked MostRecent but has the older Timestamp; the second has no
    // MostRecent and no PersonaName. The tests below treat the two IDs as accounts 22202 and 1.
    // CurrentSteamUser's fallbacks are told apart by these values.
    Write(steam + "config" + sep + "loginusers.vdf",
          "\"users\"\n{\n\t\"76561197960287930\"\n\t{\n\t\t\"AccountName\"\t\t\"gaben\"\n\t\t\"PersonaName\"\t\t\"Gabe\"\n"
          "\t\t\"MostRecent\"\t\t\"1\"\n\t\t\"Timestamp\"\t\t\"1700000000\"\n\t}\n"
          "\t\"76561197960265729\"\n\t{\n\t\t\"AccountName\"\t\t\"other\"\n\t\t\"Timestamp\"\t\t\"1800000000\"\n\t}\n}\n");
    fs::create_directories(steam + "userdata" + sep + "22202" + sep + "config");
    Write(LocalConfig(), "\"UserLocalConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { \"Apps\" { \"10\" "
                         "{ \"LaunchOptions\" \"-condebug -novid\" } } } } } }");
    // Default flags of 4 mark the app as fully installed.
    Install(library, 10, "Half-Life");
    fs::create_directories(library + "steamapps/common/Half-Life/cstrike");
    Write(library + "steamapps/common/Half-Life/cstrike/config.cfg", kUserConfig);
    // Today's Steam: lower case and forward slashes, no ModInstallPath.
    std::string forward = steam;
    // SteamPath is stored with forward slashes, as today's client writes it.
    // TheSteamFolderFromValvesKeys expects FindSteamFolder to give back the folder with native
    // separators.
    for (char& c : forward) c = c == '\\' ? '/' : c;
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "SteamPath", forward);
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "Language", "english");
    // 1280 wide, 1024 high, full screen: the values a playback must restore after it changes them.
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth", 1280);
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenHeight", 1024);
    registry.WriteDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWindowed", 0);
  }

  // Backslashes inside VDF strings are escaped, so the paths written into the .vdf files are
  // doubled up to be read back as the real folders.
  static std::string Escaped(std::string p) {
    std::string out;
    for (char c : p) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
  }
  // Written in binary mode so the text reaches the file byte for byte, with no line-ending
  // translation.
  static void Write(const std::string& file, const std::string& text) {
    std::ofstream(path::Native(file), std::ios::binary) << text;
  }
  std::string LocalConfig() { return steam + "userdata" + sep + "22202" + sep + "config" + sep + "localconfig.vdf"; }
  // Writes steamapps/appmanifest_<id>.acf with appid, StateFlags and installdir. The tests treat
  // the 4 bit of flags as "fully installed": 6 has it, while 2 and 1026 do not, and 1026 is the
  // value used for a game Steam is updating.
  static void Install(const std::string& at, int appId, const std::string& dir, int flags = 4) {
    Write(at + "steamapps" + sep + "appmanifest_" + std::to_string(appId) + ".acf",
          "\"AppState\"\n{\n\t\"appid\"\t\t\"" + std::to_string(appId) + "\"\n\t\"StateFlags\"\t\t\"" +
              std::to_string(flags) + "\"\n\t\"installdir\"\t\t\"" + dir + "\"\n}\n");
  }
  // A game folder in the second library, ending with a separator.
  std::string Common(const std::string& dir) { return library + "steamapps" + sep + "common" + sep + dir + sep; }
  // Builds the install directly instead of through FindSteamInstall. This way the game-place tests
  // depend only on the folder tree, not on the registry.
  SteamInstall Steam() {
    SteamInstall s;
    s.Layout = SteamLayout::Libraries;
    s.SteamExe = steam + "steam.exe";
    s.Libraries = SteamLibraries(steam);
    return s;
  }
};

TEST_F(TodaysSteam, LibrariesOfBothFormatsOnceEach) {
  // Libraries come back with the Steam folder first, each listed once, even though the Steam
  // folder is also entry "0" of the file.
  EXPECT_EQ(SteamLibraries(steam), (std::vector<std::string>{steam, library}));
  // The old format lists only the other libraries, by number.
  fs::remove(steam + "config" + sep + "libraryfolders.vdf");
  // In the old format the stats keys are skipped, and only numbered entries naming other libraries
  // are read. Entry 2 names a folder that was never made.
  Write(steam + "steamapps" + sep + "libraryfolders.vdf",
        "\"LibraryFolders\" { \"TimeNextStatsReport\" \"1558451506\" \"ContentStatsID\" \"-7825075166457755736\" "
        "\"1\" \"" + Escaped(library) + "\" \"2\" \"" + Escaped(program.File("gone")) + "\" }");
  EXPECT_EQ(SteamLibraries(steam), (std::vector<std::string>{steam, library})) << "a missing library is left out";
  // A cut-off file gives no extra library; the Steam folder itself is still listed.
  Write(steam + "steamapps" + sep + "libraryfolders.vdf", "\"LibraryFolders\" { \"1\" ");
  EXPECT_EQ(SteamLibraries(steam), std::vector<std::string>{steam}) << "a cut file lists nothing";
}

TEST_F(TodaysSteam, AnAppIsWhereItsManifestSaysItIsFullyInstalled) {
  const auto libraries = SteamLibraries(steam);
  EXPECT_EQ(InstalledGameFolder(libraries, 10), Common("Half-Life"));
  // Flags 6 contain the 4 bit, so the game counts as installed.
  Install(library, 240, "Counter-Strike Source", 6);
  EXPECT_EQ(InstalledGameFolder(libraries, 240), Common("Counter-Strike Source")) << "bit 4 among others";
  // Flags 2 lack the 4 bit, so the game is not yet available.
  Install(library, 300, "Day of Defeat Source", 2);
  EXPECT_EQ(InstalledGameFolder(libraries, 300), std::nullopt) << "still downloading";
  // An installdir that climbs up, holds a separator or names a drive is refused rather than joined
  // onto the common folder.
  for (const char* hostile : {"..", "a\\\\b", "a/b", "c:x"}) {
    Install(library, 320, hostile);
    EXPECT_EQ(InstalledGameFolder(libraries, 320), std::nullopt) << hostile;
  }
}

// SteamUsers keeps the file's order, so users[0] is account 22202.
TEST_F(TodaysSteam, TheAccountLoggedInNowElseTheMostRecentElseTheLatest) {
  const auto users = SteamUsers(steam);
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].accountId, 22202u);
  // The second argument is the account logged in now: 1 picks "other" even though gaben is
  // MostRecent.
  EXPECT_EQ(CurrentSteamUser(users, 1)->accountName, "other");
  // With 0, none is logged in, so the MostRecent account wins.
  EXPECT_EQ(CurrentSteamUser(users, 0)->accountName, "gaben");
  auto latest = users;
  latest[0].mostRecent = false;
  // With no MostRecent left, the later Timestamp (1800000000 over 1700000000) decides.
  EXPECT_EQ(CurrentSteamUser(latest, 0)->accountName, "other");
  EXPECT_EQ(CurrentSteamUser({}, 0), std::nullopt);
  // Launch options come from userdata/<account>/config/localconfig.vdf under the app's id; an app
  // with no entry gives an empty string.
  EXPECT_EQ(SteamLaunchOptions(steam, 22202, 10), "-condebug -novid");
  EXPECT_EQ(SteamLaunchOptions(steam, 22202, 20), "");
}

TEST_F(TodaysSteam, BrowseListsTheLoggedInAccountsAndKeepsTheChoiceInTheSettings) {
  const auto choices = AccountChoices(steam, 0);
  ASSERT_EQ(choices.size(), 2u);
  // A label is the account name with the persona name in brackets, or the account name alone when
  // no persona is known.
  EXPECT_EQ(choices[0].label, "gaben (Gabe)");
  EXPECT_EQ(choices[1].label, "other");
  Start();
  const auto registryBefore = registry.strings;
  // The fake view answers the account dialog with 1, then calls this hook. The hook saves the
  // second choice the same way the real dialog would.
  view.steamAccountResult = 1;
  view.onSteamAccountSaved = [&] {
    SaveAccountChoice(registry, controller->ProgramSettings(), steam, choices[1]);
  };
  controller->BrowseSteam();
  // For the libraries layout the choice goes only into the program's own settings. AccountId=1 is
  // the chosen account's number.
  EXPECT_EQ(registry.strings, registryBefore) << "Valve's key is not written for today's Steam";
  const std::string ini = program.ReadText("Reeltender.ini");
  EXPECT_NE(ini.find("AccountId=1"), std::string::npos) << ini;
  EXPECT_EQ(controller->Model().steam.AccountName, "other");
  EXPECT_EQ(view.shown.steam.AccountName, "other");
}

TEST_F(TodaysSteam, SteamsOwnFoldersAndAStaleAccountPathNeverMakeTheOldLayout) {
  // What today's client keeps in steamapps\, and an account folder of years
  // ago with its Half-Life folder, still named by Valve's key.
  for (const char* own : {"common", "downloading", "shadercache", "temp", "workshop", "sourcemods"}) {
    fs::create_directories(steam + "steamapps" + sep + own);
  }
  fs::create_directories(steam + "steamapps" + sep + "olduser" + sep + "half-life");
  registry.WriteString(Hive::CurrentUser, kValveSteamKey, "SteamExe", steam + "steam.exe");
  registry.WriteString(Hive::CurrentUser, kValveSteamKey, "ModInstallPath",
                       steam + "steamapps" + sep + "olduser" + sep + "half-life");
  // ModInstallPath and the stale account folder point at the old layout, but libraryfolders.vdf is
  // present, so the libraries layout and the MostRecent account win.
  const SteamInstall found = FindSteamInstall(registry, {});
  EXPECT_EQ(found.Layout, SteamLayout::Libraries);
  EXPECT_EQ(found.AccountName, "gaben");

  std::vector<std::string> labels;
  // The star marks the choice flagged current: with no account logged in it is the MostRecent one,
  // and with account 1 logged in it moves to "other".
  for (const AccountChoice& c : AccountChoices(steam, 0)) labels.push_back(c.label + (c.current ? " *" : ""));
  EXPECT_EQ(labels, (std::vector<std::string>{"gaben (Gabe) *", "other"})) << "accounts of today's layout";
  labels.clear();
  for (const AccountChoice& c : AccountChoices(steam, 1)) labels.push_back(c.label + (c.current ? " *" : ""));
  EXPECT_EQ(labels, (std::vector<std::string>{"gaben (Gabe)", "other *"})) << "the one logged in now first";

  // Without Steam's list of libraries it is the old layout, without Steam's own folders.
  fs::remove(steam + "config" + sep + "libraryfolders.vdf");
  std::vector<std::string> folders;
  // Of all the folders in steamapps, only the account folder is offered; Steam's own folders made
  // above are left out.
  for (const AccountChoice& c : AccountChoices(steam, 0)) folders.push_back(c.folder);
  EXPECT_EQ(folders, std::vector<std::string>{"olduser"});
  EXPECT_EQ(FindSteamInstall(registry, {}).Layout, SteamLayout::Accounts);
  // An account folder without any game's folder is no usable old layout either.
  fs::remove_all(steam + "steamapps" + sep + "olduser" + sep + "half-life");
  // With its half-life folder gone, the account folder leaves nothing to play with.
  EXPECT_FALSE(SteamCanPlay(FindSteamInstall(registry, {})));
}

// No Language value and no loginusers.vdf. The language still comes out as english, and the
// account field says so while Play stays enabled.
TEST_F(TodaysSteam, NoLanguageAndNoAccountStillPlay) {
  program.Write("match1.dem", db::HalfLife("cstrike", "de_dust2"));
  // The program's own key names the demo the program opens with at Start.
  registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", "match1.dem"},
                                                             {"DEMODIR", program.File("match1.dem")}};
  registry.strings[{Hive::CurrentUser, kValveSteamKey}].erase("Language");
  fs::remove(steam + "config" + sep + "loginusers.vdf");
  const auto registryBefore = registry.strings;
  Start();
  EXPECT_EQ(controller->Model().steam.Language, "english");
  EXPECT_EQ(view.shown.steam.AccountName, "(no account found)");
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightBlue);
  EXPECT_TRUE(view.shown.playEnabled);
  controller->PlayDemo();
  ASSERT_EQ(shell.started.size(), 1u);
  // rfind with position 0 can only match at the start, so this checks that the parameters begin
  // with "-applaunch 10".
  EXPECT_EQ(shell.started[0].parameters.rfind("-applaunch 10", 0), 0u);
  controller->OnCancel();
  // Finding no language and no account must not lead to writing defaults into Valve's key.
  EXPECT_EQ(registry.strings, registryBefore) << "Valve's key is not today's Steam's to change";
}

TEST_F(TodaysSteam, BrowseWithoutLanguageKeepsValvesKey) {
  registry.strings[{Hive::CurrentUser, kValveSteamKey}].erase("Language");
  Start();
  const auto registryBefore = registry.strings;
  view.steamAccountResult = 1;
  // The hook saves the first account; the registry must still be untouched, and Language still
  // falls back to english.
  view.onSteamAccountSaved = [&] {
    SaveAccountChoice(registry, controller->ProgramSettings(), steam, AccountChoices(steam, 0)[0]);
  };
  controller->BrowseSteam();
  EXPECT_EQ(registry.strings, registryBefore);
  EXPECT_EQ(controller->Model().steam.Language, "english");
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightBlue);
}

// The folder is found from SteamPath first, then from SteamExe's folder, then from the 32-bit
// machine key's InstallPath. Each route gives the same folder with a trailing separator.
TEST_F(TodaysSteam, TheSteamFolderFromValvesKeys) {
  EXPECT_EQ(FindSteamFolder(registry), steam);
  registry.strings[{Hive::CurrentUser, kValveSteamKey}].erase("SteamPath");
  EXPECT_EQ(FindSteamFolder(registry), "");
  registry.WriteString(Hive::CurrentUser, kValveSteamKey, "SteamExe", steam + "steam.exe");
  EXPECT_EQ(FindSteamFolder(registry), steam);
  registry.strings[{Hive::CurrentUser, kValveSteamKey}].clear();
  registry.WriteString(Hive::LocalMachine32, "SOFTWARE\\Valve\\Steam", "InstallPath", program.File("steam"));
  EXPECT_EQ(FindSteamFolder(registry), steam);
}

TEST_F(TodaysSteam, FoldersAndCommandLineOfEachKindOfGame) {
  // Half-Life's folder gets a dod_lv folder, and the dod demo case below expects it to be used as
  // that mod's folder.
  fs::create_directories(Common("Half-Life") + "dod_lv");
  Install(library, 30, "Half-Life");
  Install(library, 440, "Team Fortress 2");
  Install(library, 220, "Half-Life 2");
  fs::create_directories(Common("Half-Life 2") + "mymod");
  fs::create_directories(Common("Team Fortress 2") + "tf_german" + sep + "cfg");
  struct Case {
    Engine game;
    const char* mod;
    const char* language;
    std::string applaunch;
    // Demo, config, exec and picture folders, in that order; the expected paths use forward
    // slashes and are made native before comparing.
    PlaybackFolders folders;
  };
  const std::string hl = Common("Half-Life"), tf = Common("Team Fortress 2"), hl2 = Common("Half-Life 2");
  // German changes nothing for Half-Life's cstrike. For Team Fortress 2 it moves only the exec
  // folder, to tf_german/cfg, because that folder exists. A mod folder the program does not know
  // under Half-Life 2 gets -game with its name after the app id.
  const Case cases[] = {
      {Engine::HalfLife, "cstrike", "english", "-applaunch 10", {hl + "cstrike/", hl + "cstrike/", hl + "cstrike/", hl + "cstrike/"}},
      {Engine::HalfLife, "cstrike", "german", "-applaunch 10", {hl + "cstrike/", hl + "cstrike/", hl + "cstrike/", hl + "cstrike/"}},
      {Engine::HalfLife, "dod", "english", "-applaunch 30", {hl + "dod_lv/", hl + "dod_lv/", hl + "dod_lv/", hl + "dod_lv/"}},
      {Engine::Source, "tf", "english", "-applaunch 440", {tf + "tf/", tf + "tf/cfg/", tf + "tf/cfg/", tf + "tf/"}},
      {Engine::Source, "tf", "german", "-applaunch 440", {tf + "tf/", tf + "tf/cfg/", tf + "tf_german/cfg/", tf + "tf/"}},
      {Engine::Source, "hl2", "english", "-applaunch 220", {hl2 + "hl2/", hl2 + "hl2/cfg/", hl2 + "hl2/cfg/", hl2 + "hl2/"}},
      {Engine::Source, "mymod", "english", "-applaunch 220 -game \"mymod\"",
       {hl2 + "mymod/", hl2 + "mymod/cfg/", hl2 + "mymod/cfg/", hl2 + "mymod/"}},
  };
  for (const Case& c : cases) {
    std::string language = c.language;
    // The last argument takes messages, which these cases ignore; FileExists probes the real
    // folders the fixture made.
    const auto place = FindGamePlace(Steam(), c.game, c.mod, language, FileExists, [](const std::string&) {});
    ASSERT_TRUE(place) << c.mod;
    EXPECT_EQ(place->Applaunch, c.applaunch) << c.mod;
    // The libraries layout keeps launch options in Steam's own files, not in Valve's registry key.
    EXPECT_FALSE(Steam().LaunchOptionsInValveKey());
    const PlaybackFolders want{path::Native(c.folders.DemoFolder), path::Native(c.folders.ConfigFolder),
                               path::Native(c.folders.ExecFolder), path::Native(c.folders.PictureFolder)};
    EXPECT_EQ(place->Folders.DemoFolder, want.DemoFolder) << c.mod << " " << c.language;
    EXPECT_EQ(place->Folders.ConfigFolder, want.ConfigFolder) << c.mod << " " << c.language;
    EXPECT_EQ(place->Folders.ExecFolder, want.ExecFolder) << c.mod << " " << c.language;
    EXPECT_EQ(place->Folders.PictureFolder, want.PictureFolder) << c.mod << " " << c.language;
  }
  std::string language = "english";
  // Counter-Strike: Source has no manifest here, and othermod has no folder in any game.
  EXPECT_FALSE(FindGamePlace(Steam(), Engine::Source, "cstrike", language, FileExists, [](const std::string&) {}))
      << "Counter-Strike: Source is not installed";
  EXPECT_FALSE(FindGamePlace(Steam(), Engine::Source, "othermod", language, FileExists, [](const std::string&) {}));
}

TEST_F(TodaysSteam, EveryGameSteamHasInstalled) {
  struct App {
    int id;
    const char* installDir;
    const char* mod;
  };
  // Each app gets a manifest with flags 4 and its mod folder. Half-Life 2's own app below shares
  // the "Half-Life 2" installdir with 420.
  const App apps[] = {{620, "Portal 2", "portal2"},          {550, "Left 4 Dead 2", "left4dead2"},
                      {400, "Portal", "portal"},              {4000, "GarrysMod", "garrysmod"},
                      {100, "Half-Life", "czeror"},           {317400, "Portal Stories Mel", "portal_stories"},
                      {225840, "Sven Co-op", "svencoop"},     {420, "Half-Life 2", "ep2"}};
  for (const App& app : apps) {
    Install(library, app.id, app.installDir);
    fs::create_directories(Common(app.installDir) + app.mod);
  }
  // Half-Life 2 holds Episode Two's folder too; Episode Two is preferred for its own demos.
  Install(library, 220, "Half-Life 2");
  // Apps the program knows get the bare -applaunch. Portal Stories and Sven Co-op also get -game
  // with their mod folder.
  const std::pair<std::pair<Engine, const char*>, const char*> cases[] = {
      {{Engine::Source, "portal2"}, "-applaunch 620"},
      {{Engine::Source, "left4dead2"}, "-applaunch 550"},
      {{Engine::Source, "portal"}, "-applaunch 400"},
      {{Engine::Source, "garrysmod"}, "-applaunch 4000"},
      {{Engine::HalfLife, "czeror"}, "-applaunch 100"},
      {{Engine::Source, "ep2"}, "-applaunch 420"},
      {{Engine::Source, "portal_stories"}, "-applaunch 317400 -game \"portal_stories\""},
      {{Engine::HalfLife, "svencoop"}, "-applaunch 225840 -game \"svencoop\""},
  };
  for (const auto& [demo, applaunch] : cases) {
    std::string language = "english";
    const auto place = FindGamePlace(Steam(), demo.first, demo.second, language, FileExists, [](const std::string&) {});
    ASSERT_TRUE(place) << demo.second;
    EXPECT_EQ(place->Applaunch, applaunch) << demo.second;
  }
  std::string language = "english";
  EXPECT_FALSE(FindGamePlace(Steam(), Engine::Source, "nowhere", language, FileExists, [](const std::string&) {}));
  // A mod found in no library is not reported as being updated either.
  EXPECT_FALSE(GameBeingUpdated(Steam(), Engine::Source, "nowhere", FileExists));
}

TEST_F(TodaysSteam, AGameBeingUpdatedSaysSo) {
  program.Write("l4d2.dem", db::Source("left4dead2", "c2m2_fairgrounds", "me"));
  registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", "l4d2.dem"},
                                                             {"DEMODIR", program.File("l4d2.dem")}};
  // Flags 1026 lack the 4 bit, so Play must stop with the update message before changing any file
  // or writing a journal.
  Install(library, 550, "Left 4 Dead 2", 1026);
  fs::create_directories(Common("Left 4 Dead 2") + "left4dead2");
  Start();
  view.messages.clear();
  controller->PlayDemo();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, "Left 4 Dead 2 is being updated by Steam; try again when it is done.");
  EXPECT_TRUE(shell.started.empty());
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
}

// Team Fortress 2 reads its own Source\tf\Settings key, so a playback writes 640 there and the
// exit restores 1920. Left 4 Dead 2 gets its size and window mode on the command line, leaving the
// tf key alone. The hl2 key stays at 1920 in both cases.
TEST_F(TodaysSteam, EachGameGetsItsVideoSettingsWhereItReadsThem) {
  Install(library, 440, "Team Fortress 2");
  Install(library, 550, "Left 4 Dead 2");
  fs::create_directories(Common("Team Fortress 2") + "tf");
  fs::create_directories(Common("Left 4 Dead 2") + "left4dead2");
  for (const char* key : {"Source\\tf\\Settings", "Source\\hl2\\Settings"}) {
    registry.WriteDword(Hive::CurrentUser, std::string("Software\\Valve\\") + key, "ScreenWidth", 1920);
  }
  program.Write("tf.dem", db::Source("tf", "cp_steel", "me"));
  program.Write("l4d2.dem", db::Source("left4dead2", "c2m2_fairgrounds", "me"));
  struct Case {
    const char* demo;
    const char* parameters;
    uint32_t tfWidth;
  };
  // Resolution choice 0 is 640 by 480, as the Left 4 Dead 2 parameters show; tfWidth is the tf
  // key's expected width while the demo plays.
  const Case cases[] = {{"tf.dem", "-applaunch 440 +demoui ", 640}, {"l4d2.dem", "-applaunch 550 -w 640 -h 480 -windowed +demoui ", 1920}};
  for (const Case& c : cases) {
    // Each case starts as a new run of the program, with the previous one's launches cleared.
    NewRun();
    shell.started.clear();
    registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", c.demo}, {"DEMODIR", program.File(c.demo)}};
    Start();
    // userEdited makes the chosen window mode and resolution count for the playback.
    view.userEdited = true;
    view.controls.Windowed = true;
    view.resolution = 0;
    controller->PlayDemo();
    ASSERT_EQ(shell.started.size(), 1u) << c.demo;
    EXPECT_EQ(shell.started[0].parameters.rfind(c.parameters, 0), 0u) << shell.started[0].parameters;
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Source\\tf\\Settings", "ScreenWidth"), c.tfWidth);
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Source\\hl2\\Settings", "ScreenWidth"), 1920u)
        << "Half-Life 2's settings are not Team Fortress 2's";
    controller->OnCancel();
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Source\\tf\\Settings", "ScreenWidth"), 1920u);
  }
}

TEST_F(TodaysSteam, PlayPreparesTheLibrarysGameAndTheExitPutsEverythingBack) {
  program.Write("match1.dem", db::HalfLife("cstrike", "de_dust2"));
  registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", "match1.dem"},
                                                             {"DEMODIR", program.File("match1.dem")}};
  // Kept to prove the playback never rewrote Steam's localconfig.vdf.
  const std::string localConfig = TempFolder::ReadFile(LocalConfig());
  const auto registryBefore = registry.strings;
  Start();
  EXPECT_EQ(controller->Model().steam.SteamExe, steam + "steam.exe");
  EXPECT_EQ(controller->Model().steam.AccountName, "gaben");
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightBlue);
  EXPECT_TRUE(view.shown.playEnabled);

  controller->PlayDemo();
  const std::string game = Common("Half-Life") + "cstrike" + sep;
  // The demo and the program's cfg are copied into the mod folder. config.cfg gains an exec of
  // that cfg and is set read-only, so the game cannot overwrite it during the playback.
  EXPECT_TRUE(fs::exists(game + "TAV_Reeltender.dem"));
  EXPECT_TRUE(fs::exists(game + "TAV_Reeltender.cfg"));
  EXPECT_NE(TempFolder::ReadFile(game + "config.cfg").find("exec tav_reeltender.cfg"), std::string::npos);
  EXPECT_TRUE(attributes.ReadOnly(game + "config.cfg"));
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].file, steam + "steam.exe");
  EXPECT_EQ(shell.started[0].parameters.rfind("-applaunch 10", 0), 0u);
  // The log records the launch options found for the account and that -condebug is left as it is
  // for today's Steam.
  EXPECT_TRUE(LogHas("    LaunchOptions = -condebug -novid\n    -condebug bleibt (heutiges Steam)\n"));

  // The exit restores config.cfg and its attribute, removes the copied files and the backup
  // config.tav, and leaves localconfig, the registry and the screen width as they were.
  controller->OnCancel();
  EXPECT_EQ(TempFolder::ReadFile(game + "config.cfg"), kUserConfig);
  EXPECT_FALSE(attributes.ReadOnly(game + "config.cfg"));
  EXPECT_FALSE(fs::exists(game + "TAV_Reeltender.dem"));
  EXPECT_FALSE(fs::exists(game + "TAV_Reeltender.cfg"));
  EXPECT_FALSE(fs::exists(game + "config.tav"));
  EXPECT_EQ(TempFolder::ReadFile(LocalConfig()), localConfig);
  EXPECT_EQ(registry.strings, registryBefore) << "nothing written to Valve's key";
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth"), 1280u);
}

TEST_F(TodaysSteam, AKilledPlaybackIsPutBackFromTheLibraryAtTheNextStart) {
  program.Write("match1.dem", db::HalfLife("cstrike", "de_dust2"));
  registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", "match1.dem"},
                                                             {"DEMODIR", program.File("match1.dem")}};
  const std::string game = Common("Half-Life") + "cstrike" + sep;
  Start();
  view.userEdited = true;
  view.resolution = 0;
  controller->PlayDemo();
  ASSERT_TRUE(attributes.ReadOnly(game + "config.cfg"));
  // The playback wrote 640 into Half-Life's settings; only the journal left by the kill can
  // restore 1280.
  ASSERT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth"), 640u);
  // NewRun without OnCancel stands for a killed program. The next Start must put everything back
  // from the journal and then delete it.
  NewRun();  // killed
  Start();
  EXPECT_EQ(TempFolder::ReadFile(game + "config.cfg"), kUserConfig);
  EXPECT_FALSE(attributes.ReadOnly(game + "config.cfg"));
  EXPECT_FALSE(fs::exists(game + "TAV_Reeltender.dem"));
  EXPECT_FALSE(fs::exists(game + "TAV_Reeltender.cfg"));
  EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth"), 1280u);
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
}

// Killed during a playback; before the next start Steam updates the game, or
// the library's drive is away. Nothing is lost: it is put back once the game
// can be reached.
TEST_F(TodaysSteam, AKilledPlaybackWaitsForItsLibrary) {
  program.Write("match1.dem", db::HalfLife("cstrike", "de_dust2"));
  registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", "match1.dem"},
                                                             {"DEMODIR", program.File("match1.dem")}};
  const std::string game = Common("Half-Life") + "cstrike" + sep;
  const std::string away = program.File("unplugged");
  // Each road starts from a fresh run, plays, checks the game was prepared and then kills the run.
  auto killedPlayback = [&] {
    NewRun();
    Start();
    controller->PlayDemo();
    ASSERT_TRUE(attributes.ReadOnly(game + "config.cfg"));
    NewRun();  // killed
  };
  // A damaged journal would mean the restore failed; none may be left on any road.
  auto everythingBack = [&](const char* road) {
    EXPECT_EQ(TempFolder::ReadFile(game + "config.cfg"), kUserConfig) << road;
    EXPECT_FALSE(attributes.ReadOnly(game + "config.cfg")) << road;
    EXPECT_FALSE(fs::exists(game + "TAV_Reeltender.dem")) << road;
    EXPECT_FALSE(fs::exists(game + "TAV_Reeltender.cfg")) << road;
    EXPECT_FALSE(fs::exists(game + "config.tav")) << road;
    EXPECT_FALSE(program.Exists("Reeltender.journal")) << road;
    EXPECT_FALSE(program.Exists("Reeltender.journal.damaged")) << road;
  };

  // Steam updates the game: its folder is there, and everything goes back at once.
  killedPlayback();
  // The manifest now says updating, but the folder can be reached, so the restore happens at the
  // very next Start.
  Install(library, 10, "Half-Life", 1026);
  Start();
  everythingBack("updating");
  // The manifest is put back to fully installed for the next road.
  Install(library, 10, "Half-Life");

  // The library's drive is away at the next start: kept, and said so.
  killedPlayback();
  // Renaming the library away stands for its drive being unplugged; the journal must then be kept,
  // and the user told exactly once.
  fs::rename(library, away);
  view.messages.clear();
  Start();
  const auto told = std::count_if(view.messages.begin(), view.messages.end(), [](const auto& m) {
    return m.text.find("Counter-Strike when it was last closed improperly cannot be put back yet") != std::string::npos;
  });
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(program.Exists("Reeltender.journal"));
  EXPECT_FALSE(program.Exists("Reeltender.journal.damaged"));
  // No playback may replace the journal meanwhile.
  shell.started.clear();
  // While a journal waits, Play must neither start the game nor replace the journal.
  controller->PlayDemo();
  EXPECT_TRUE(shell.started.empty());
  EXPECT_TRUE(program.Exists("Reeltender.journal"));
  controller->OnCancel();
  EXPECT_TRUE(program.Exists("Reeltender.journal")) << "the exit leaves it for the next start";

  // Back at the next start: everything is put back.
  fs::rename(away, library);
  NewRun();
  Start();
  everythingBack("unplugged, then back");

  // Back while the program runs: Play puts it back first, then plays.
  killedPlayback();
  fs::rename(library, away);
  Start();
  fs::rename(away, library);
  shell.started.clear();
  controller->PlayDemo();
  EXPECT_EQ(shell.started.size(), 1u);
  controller->OnCancel();
  everythingBack("back before Play");
}

TEST_F(TodaysSteam, ADemoOfAGameThatIsNotInstalledChangesNothing) {
  program.Write("nuke.dem", db::Source("cstrike", "de_nuke", "me"));
  registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", "nuke.dem"},
                                                             {"DEMODIR", program.File("nuke.dem")}};
  Start();
  view.messages.clear();
  controller->PlayDemo();
  ASSERT_EQ(view.messages.size(), 1u);
  // The message names the game the demo needs, and neither the journal nor a launch happens.
  EXPECT_EQ(view.messages[0].text, "Counter-Strike: Source is not installed in any of Steam's libraries.");
  EXPECT_TRUE(shell.started.empty());
  EXPECT_FALSE(program.Exists("Reeltender.journal"));
}

TEST_F(TodaysSteam, TheGamesOwnOverviewsFollowTheProgramsMapPictures) {
  program.Write("dust.dem", db::HalfLife("cstrike", "de_dust2"));
  program.Write("nuke.dem", db::Source("cstrike", "de_nuke", "me"));
  registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", "dust.dem"},
                                                             {"DEMODIR", program.File("dust.dem")}};
  Start();
  const std::string hl = Common("Half-Life");
  // The program's own picture comes first, then the game's overviews in cstrike, cstrike_downloads
  // and valve, and no_picture.bmp last.
  EXPECT_EQ(view.shown.mapPictures,
            (std::vector<std::string>{program.Folder() + "mappics" + sep + "HL_cstrike" + sep + "de_dust2.bmp",
                                      hl + "cstrike" + sep + "overviews" + sep + "de_dust2.bmp",
                                      hl + "cstrike_downloads" + sep + "overviews" + sep + "de_dust2.bmp",
                                      hl + "valve" + sep + "overviews" + sep + "de_dust2.bmp",
                                      program.Folder() + "no_picture.bmp"}));
  // Source games keep their overviews as textures; a game not installed has none.
  for (const char* demo : {"nuke.dem"}) {
    view.chosenDemo = program.File(demo);
    controller->BrowseDemo();
    // With no game overview for a Source demo, two entries remain; the test checks only their
    // count.
    EXPECT_EQ(view.shown.mapPictures.size(), 2u) << demo;
  }
  // Removing every game folder leaves the Half-Life demo with two picture entries as well.
  fs::remove_all(library + "steamapps" + sep + "common");
  view.chosenDemo = program.File("dust.dem");
  controller->BrowseDemo();
  EXPECT_EQ(view.shown.mapPictures.size(), 2u) << "Counter-Strike is gone";
}

TEST_F(TodaysSteam, TheExitWaitsForAnSdlWindowOfHalfLife) {
  Start();
  // A window of class SDL_app belonging to hl.exe counts as the game still running.
  windows.byClassOfProgram["SDL_app|hl.exe"] = 9;
  controller->OnCancel();
  // The first exit is refused with a message while that window is open, and the second one ends
  // the dialog.
  EXPECT_TRUE(view.endedWith.empty());
  EXPECT_NE(view.messages.back().text.find("Please close the mod-window first"), std::string::npos);
  windows.byClassOfProgram.clear();
  controller->OnCancel();
  EXPECT_EQ(view.endedWith, std::vector<int>{dialog_result::kMainWindowClosed});
}

// Each installed game's mod folders are listed without subfolders, while its demos and replay
// folders and the user's own folder include subfolders. A game whose flags lack the 4 bit adds
// nothing.
TEST_F(TodaysSteam, TheLibraryReadsTheInstalledGamesModFoldersAndTheirDemoFolders) {
  Install(library, 440, "Team Fortress 2");
  fs::create_directories(Common("Team Fortress 2") + "tf/demos/league");
  fs::create_directories(Common("Team Fortress 2") + "tf/replay/client/replays");
  fs::create_directories(Common("Half-Life") + "valve");
  // Not installed: its folder is no game of this Steam.
  Install(library, 240, "Counter-Strike Source", 1026);
  fs::create_directories(Common("Counter-Strike Source") + "cstrike");
  const std::string mine = program.File("my demos");
  std::set<std::pair<std::string, bool>> folders;
  const SteamInstall steam = Steam();
  for (const LibraryFolder& f : LibraryFolders(&steam, {mine})) folders.insert({f.path, f.withSubfolders});
  const std::set<std::pair<std::string, bool>> expected = {
      {Common("Half-Life") + "cstrike" + sep, false},
      {Common("Half-Life") + "valve" + sep, false},
      {Common("Team Fortress 2") + "tf" + sep, false},
      {Common("Team Fortress 2") + "tf" + sep + "demos" + sep, true},
      {Common("Team Fortress 2") + "tf" + sep + "replay" + sep, true},
      {mine + sep, true},
  };
  EXPECT_EQ(folders, expected);
}

}  // namespace
