// Finding Steam, its account and Fraps; choosing them with "browse".
#include <algorithm>
#include <filesystem>

#include "core/path.h"
#include "fakes/controller_fixture.h"
#include "games/steam_accounts.h"
#include "games/steam_install.h"

namespace {

// The account is cut from the install path by lengths alone. It starts one past the exe path's
// length, where "SteamApps\" ends, and stops 10 characters before the end, ahead of "\half-life".
// With an empty exe path the start is 1, hence ":\x\SteamApps\a"; when the start passes the end,
// the result is empty.
TEST(SteamPaths, AccountByLengthArithmetic) {
  struct Case {
    const char* exe;
    const char* install;
    const char* account;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Steam\\Steam.exe",
       "C:\\Program Files\\Steam\\SteamApps\\player1\\half-life", "player1"},
      {"C:\\Steam\\Steam.exe", "C:\\Steam", ""},
      {"", "", ""},
      {"C:\\Steam\\Steam.exe", "", ""},
      {"", "C:\\x\\SteamApps\\a\\half-life", ":\\x\\SteamApps\\a"},
  };
  for (const Case& c : cases) EXPECT_EQ(AccountFromPaths(c.exe, c.install), c.account) << c.install;
}

// Every subfolder of steamapps counts except SourceMods, files are ignored, and a missing folder
// gives none. The list is sorted first so the test does not depend on listing order.
TEST(SteamAccounts, FoldersOnlyWithoutSourceMods) {
  TempFolder steam;
  for (const char* folder : {"steamapps/Alice", "steamapps/bob", "steamapps/SourceMods"}) {
    std::filesystem::create_directories(steam.File(folder));
  }
  steam.Write("steamapps/x.gcf", "");
  auto accounts = FindSteamAccounts(steam.Folder());
  std::sort(accounts.begin(), accounts.end());
  EXPECT_EQ(accounts, (std::vector<std::string>{"Alice", "bob"}));
  EXPECT_TRUE(FindSteamAccounts(steam.File("nothing") + path::kSeparator).empty());
}

// Saving writes the install path, built from the Steam folder, SteamApps, the account and
// half-life, and the Steam.exe path under Valve's key, and it creates no ini file.
TEST(SteamAccounts, SavingAnAccountFolderWritesBothValuesOfValvesKey) {
  FakeRegistry registry;
  TempFolder folder;
  IniFile ini(folder.File("Reeltender.ini"));
  const std::string s(1, path::kSeparator);
  SaveAccountChoice(registry, Settings(ini), "D:" + s + "Games" + s + "Steam" + s, {"bob", "bob", 0});
  EXPECT_FALSE(folder.Exists("Reeltender.ini"));
  EXPECT_EQ(registry.ReadString(platform::Hive::CurrentUser, kValveSteamKey, "ModInstallPath"),
            "D:" + s + "Games" + s + "Steam" + s + "SteamApps" + s + "bob" + s + "half-life");
  EXPECT_EQ(registry.ReadString(platform::Hive::CurrentUser, kValveSteamKey, "SteamExe"),
            "D:" + s + "Games" + s + "Steam" + s + "Steam.exe");
}

// Lays out an old-style Steam folder with account player1 and a lowercase steam.exe, with logging
// on.
struct Steam : ControllerFixture {
  std::string steamFolder;
  Steam() {
    Settings("[Debug]\r\nWriteLog=1\r\n");
    steamFolder = program.File("steam") + path::kSeparator;
    // An old-layout account folder holds its games' folders.
    std::filesystem::create_directories(program.File("steam/steamapps/player1/half-life"));
    // Valve writes "SteamApps"; the host's file names are case-sensitive.
    std::filesystem::create_directory_symlink("steamapps", program.File("steam/SteamApps"));
    program.Write("steam/steam.exe", "");
  }
  // SaveAccountChoice writes SteamExe as Steam.exe, which the case-sensitive host would not find,
  // so it is overwritten with the lowercase file that exists. The throwaway ini only serves as the
  // settings the call needs.
  void ValveKey(const std::string& language) {
    IniFile unused(program.File("unused.ini"));
    SaveAccountChoice(registry, ::Settings(unused), steamFolder, {"player1", "player1", 0});
    registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "Language", language);
    registry.strings[{platform::Hive::CurrentUser, kValveSteamKey}]["SteamExe"] =
        steamFolder + "steam.exe";
  }
};

// The account comes from the registry paths and the language is lowercased in the model; Play
// stays disabled because no demo is loaded.
TEST_F(Steam, StartupReadsValvesKey) {
  ValveKey("English");
  Start();
  EXPECT_EQ(view.shown.steam.AccountName, "player1");
  EXPECT_EQ(controller->Model().steam.Language, "english");
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightBlue);
  EXPECT_FALSE(view.shown.playEnabled) << "no demo yet";
}

// Valve's key names a Steam whose steam.exe has gone: the start says so.
TEST_F(Steam, AMissingSteamExeIsSaid) {
  ValveKey("English");
  std::filesystem::remove(program.File("steam/steam.exe"));
  Start();
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightRed);
  // rfind at position 0 checks that some message starts with this text followed by the exe path.
  const bool said = std::any_of(view.messages.begin(), view.messages.end(), [&](const auto& m) {
    return m.text.rfind("Steam is not where Windows says it is:\n\n" + steamFolder + "steam.exe", 0) == 0;
  });
  EXPECT_TRUE(said);
}

// A registered Fraps folder without fraps.exe is stored, without its trailing separator, yet Fraps
// stays disabled; the view is reset before the second start.
TEST_F(Steam, FrapsIsOfferedOnlyWithItsProgram) {
  registry.WriteString(platform::Hive::LocalMachine32, kFrapsKey, "Install_Dir",
                       program.File("fraps") + path::kSeparator);
  std::filesystem::create_directory(program.File("fraps"));
  Start();
  EXPECT_FALSE(view.shown.frapsEnabled);
  EXPECT_EQ(controller->Model().steam.FrapsDir, program.File("fraps"));

  program.Write("fraps/fraps.exe", "");
  view = FakeView();
  Start();
  EXPECT_TRUE(view.shown.frapsEnabled);
}

// Result 5 logs a cancelled search, while 6 shows "No accounts found..." and logs it.
TEST_F(Steam, BrowseResults) {
  Start();
  view.steamAccountResult = 5;
  controller->BrowseSteam();
  EXPECT_TRUE(LogHas("- Aktion: Steam.exe-Suche\n"));
  EXPECT_TRUE(LogHas("    Steam.exe-Suche abgebrochen!\n\n"));

  view.steamAccountResult = 6;
  controller->BrowseSteam();
  EXPECT_EQ(view.messages.back().text, "No accounts found...");
  EXPECT_TRUE(LogHas("    Keine Accounts gefunden!\n\n"));
}

// Result 1 runs onSteamAccountSaved, which does the saving the dialog would. With no Language in
// Valve's key, English is written and logged, and the Steam field turns light blue.
TEST_F(Steam, BrowseSavedWithoutLanguageSetsEnglish) {
  Start();
  view.steamAccountResult = 1;
  view.onSteamAccountSaved = [&] {
    SaveAccountChoice(registry, controller->ProgramSettings(), steamFolder, {"player1", "player1", 0});
  };
  controller->BrowseSteam();
  EXPECT_EQ(registry.ReadString(platform::Hive::CurrentUser, kValveSteamKey, "Language"),
            "English");
  EXPECT_TRUE(LogHas("    Account = player1\n    Sprache = \n    Steam-Sprache auf Englisch gestellt\n"));
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightBlue);
  EXPECT_TRUE(LogHas("    Steam.exe-Suche beendet\n\n"));
}

// Valve's key already holds a language, so browsing must leave the whole registry exactly as it
// was before.
TEST_F(Steam, BrowseWithALanguageWritesNoLanguage) {
  ValveKey("german");
  Start();
  registry.strings[{platform::Hive::CurrentUser, kValveSteamKey}].erase("Language");
  registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "Language", "german");
  const auto before = registry.strings;
  view.steamAccountResult = 1;
  view.onSteamAccountSaved = [&] {};
  controller->BrowseSteam();
  EXPECT_EQ(registry.strings, before);
  EXPECT_FALSE(LogHas("Englisch gestellt"));
}

}  // namespace
