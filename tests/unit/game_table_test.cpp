/*
 * Checks the game table. It covers which engine and mod pairs get a Steam profile (app id, product
 * folder, applaunch argument) and which mod names are refused. It checks which registry key and
 * command-line rule each game's video settings use. It also checks which folders FindGamePlace
 * derives from an old-layout account folder, the game's language and the folders that exist.
 * OldLayout and P build the inputs, and the existence check and logger are lambdas so each case
 * controls what is on disk.
 */
#include "games/game_table.h"

#include <gtest/gtest.h>

#include <set>

#include "core/path.h"
#include "games/game_place.h"

namespace {

// The old layout's Steam whose account folder is `accountFolder`.
SteamInstall OldLayout(const std::string& accountFolder) {
  SteamInstall steam;
  // The old layout puts the mod install under the account folder plus half-life, and AccountFolder
  // strips that back off.
  steam.ModInstallPath = accountFolder + "half-life";
  return steam;
}

// Writes "A/b/c/" with the platform's separator.
std::string P(std::string s) {
  for (char& c : s) {
    // Lets the expected paths be written with slashes yet match on any platform.
    if (c == '/') c = path::kSeparator;
  }
  return s;
}

TEST(GameProfile, LookupByEngineAndMod) {
  struct Case {
    Engine game;
    const char* mod;
    int appId;
    const char* product;
    const char* applaunch;
  };
  const Case cases[] = {
      {Engine::Source, "cstrike", 240, "counter-strike source", "-applaunch 240"},
      {Engine::Source, "dod", 300, "day of defeat source", "-applaunch 300"},
      {Engine::Source, "hl2mp", 320, "half-life 2 deathmatch", "-applaunch 320"},
      {Engine::Source, "tf", 220, "half-life 2", "-applaunch 220 -game \"tf\""},
      {Engine::HalfLife, "CSTRIKE", 10, "counter-strike", "-applaunch 10"},
      {Engine::HalfLife, "tfc", 20, "team fortress classic", "-applaunch 20"},
      {Engine::HalfLife, "dod", 30, "day of defeat", "-applaunch 30"},
      {Engine::HalfLife, "dmc", 40, "deathmatch classic", "-applaunch 40"},
      {Engine::HalfLife, "gearbox", 50, "opposing force", "-applaunch 50"},
      {Engine::HalfLife, "ricochet", 60, "ricochet", "-applaunch 60"},
      {Engine::HalfLife, "czero", 80, "condition zero", "-applaunch 80"},
      {Engine::HalfLife, "Valve", 70, "half-life", "-applaunch 70 -game \"valve\""},
  };
  for (const Case& c : cases) {
    const auto profile = FindGameProfile(SteamLayout::Accounts, c.game, c.mod);
    ASSERT_TRUE(profile) << EngineName(c.game) << " " << c.mod;
    EXPECT_EQ(profile->AppId, c.appId) << c.mod;
    EXPECT_STREQ(profile->ProductFolder, c.product) << c.mod;
    // Mod case is ignored: CSTRIKE finds app 10 and Valve finds 70. Only tf and valve add -game,
    // with the mod lowercased in quotes, e.g. -applaunch 70 -game "valve".
    EXPECT_EQ(ApplaunchArgument(profile->AppId, c.mod, profile->CatchAll), c.applaunch) << c.mod;
  }
}

TEST(GameProfile, NoProfileForOtherEnginesOrUnsafeMods) {
  EXPECT_FALSE(FindGameProfile(SteamLayout::Accounts, Engine::None, "cstrike"));
  // Each is refused as a folder name: empty, dot names, separators, a drive colon, a quote, a
  // space, a byte outside ASCII, and 41 characters.
  for (const char* mod : {"", ".", "..", "..\\..\\windows", "a/b", "c:x", "mod\" -x", "a b",
                          "m\xE4", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
    EXPECT_FALSE(FindGameProfile(SteamLayout::Accounts, Engine::HalfLife, mod)) << mod;
    EXPECT_FALSE(GameSupported(Engine::HalfLife, mod)) << mod;
  }
  // Letters, digits, underscore, dash and an inner dot pass, and 40 characters is still allowed,
  // so the length limit sits between 40 and 41.
  EXPECT_TRUE(FindGameProfile(SteamLayout::Accounts, Engine::HalfLife, "my_mod-2.0"));
  EXPECT_TRUE(GameSupported(Engine::HalfLife, std::string(40, 'a')));
}

// Each Source game keeps its own video settings; the later games keep
// theirs where the program does not write and take them on the command line.
TEST(GameProfile, VideoSettingsOfEachGame) {
  const std::pair<std::pair<Engine, const char*>, const char*> keys[] = {
      {{Engine::Source, "cstrike"}, "Source\\cstrike\\Settings"}, {{Engine::Source, "Cstrike"}, "Source\\cstrike\\Settings"},
      {{Engine::Source, "dod"}, "Source\\dod\\Settings"},         {{Engine::Source, "hl2mp"}, "Source\\hl2mp\\Settings"},
      {{Engine::Source, "tf"}, "Source\\tf\\Settings"},           {{Engine::Source, "mymod"}, "Source\\mymod\\Settings"},
      {{Engine::HalfLife, "cstrike"}, "Half-Life\\Settings"},         {{Engine::HalfLife, "mymod"}, "Half-Life\\Settings"},
  };
  // Source keys use the lowercased mod, so Cstrike shares cstrike's key, and every Half-Life mod
  // shares one key.
  for (const auto& [demo, key] : keys) EXPECT_EQ(DemoSettingsKey(demo.first, demo.second), key) << demo.second;
  for (const char* mod : {"left4dead", "left4dead2", "portal2", "garrysmod"}) {
    EXPECT_TRUE(VideoOnCommandLine(Engine::Source, mod)) << mod;
  }
  // Only the four listed Source mods take video settings on the command line; other Source mods
  // and Half-Life do not.
  for (const char* mod : {"tf", "cstrike", "portal", "ep2", "mymod"}) EXPECT_FALSE(VideoOnCommandLine(Engine::Source, mod)) << mod;
  EXPECT_FALSE(VideoOnCommandLine(Engine::HalfLife, "cstrike"));
}

TEST(GameProfile, FoldersOfEveryCase) {
  const std::string A = P("C:/Steam/SteamApps/player1/");
  struct Case {
    Engine game;
    const char* mod;
    const char* language;
    std::set<std::string> existing;
    PlaybackFolders expected;
    const char* logged;
  };
  // For Source, a non-English language moves only the exec folder, to mod_language/cfg/. For
  // Half-Life it moves the config, exec and picture folders to mod_language/, while the demo
  // folder stays in the plain mod folder. An existing cstrike_lv folder takes all four and is
  // logged.
  const Case cases[] = {
      {Engine::Source, "cstrike", "english", {},
       {A + P("counter-strike source/cstrike/"), A + P("counter-strike source/cstrike/cfg/"),
        A + P("counter-strike source/cstrike/cfg/"), A + P("counter-strike source/cstrike/")},
       ""},
      {Engine::Source, "cstrike", "german", {},
       {A + P("counter-strike source/cstrike/"), A + P("counter-strike source/cstrike/cfg/"),
        A + P("counter-strike source/cstrike_german/cfg/"), A + P("counter-strike source/cstrike/")},
       ""},
      {Engine::Source, "tf", " English ", {},
       {A + P("half-life 2/tf/"), A + P("half-life 2/tf/cfg/"), A + P("half-life 2/tf/cfg/"),
        A + P("half-life 2/tf/")},
       ""},
      {Engine::HalfLife, "tfc", "english", {},
       {A + P("team fortress classic/tfc/"), A + P("team fortress classic/tfc/"),
        A + P("team fortress classic/tfc/"), A + P("team fortress classic/tfc/")},
       ""},
      {Engine::HalfLife, "tfc", "german", {},
       {A + P("team fortress classic/tfc/"), A + P("team fortress classic/tfc_german/"),
        A + P("team fortress classic/tfc_german/"), A + P("team fortress classic/tfc_german/")},
       ""},
      {Engine::HalfLife, "CStrike", "german", {A + P("counter-strike/cstrike_lv/")},
       {A + P("counter-strike/cstrike_lv/"), A + P("counter-strike/cstrike_lv/"),
        A + P("counter-strike/cstrike_lv/"), A + P("counter-strike/cstrike_lv/")},
       "cstrike_lv Ordner!"},
      {Engine::HalfLife, "valve", "english", {},
       {A + P("half-life/valve/"), A + P("half-life/valve/"), A + P("half-life/valve/"),
        A + P("half-life/valve/")},
       ""},
  };
  for (const Case& c : cases) {
    std::string language = c.language;
    std::string logged;
    const PlaybackFolders f =
        FindGamePlace(OldLayout(A), c.game, c.mod, language, [&](const std::string& p) { return c.existing.count(p) > 0; },
                      [&](const std::string& line) { logged = line; })
            ->Folders;
    EXPECT_EQ(f.DemoFolder, c.expected.DemoFolder) << c.mod << " " << c.language;
    EXPECT_EQ(f.ConfigFolder, c.expected.ConfigFolder) << c.mod << " " << c.language;
    EXPECT_EQ(f.ExecFolder, c.expected.ExecFolder) << c.mod << " " << c.language;
    EXPECT_EQ(f.PictureFolder, c.expected.PictureFolder) << c.mod << " " << c.language;
    EXPECT_EQ(logged, c.logged) << c.mod;
  }
}

TEST(GameProfile, LanguageIsCleanedAndAccountFolderDropsHalfLife) {
  // Surrounding spaces and the tab are trimmed and the name lowercased, giving german.
  const auto german = FindGamePlace(OldLayout("A"), Engine::HalfLife, "cstrike", "  GERMAN\t",
                                    [](const std::string&) { return false; }, [](const std::string&) {});
  ASSERT_TRUE(german);
  EXPECT_EQ(german->Language, "german");
  // A language that is no plain name never becomes part of a folder.
  for (const char* hostile : {"x\\..\\..\\victim", "../x", "c:evil", ".."}) {
    const auto place = FindGamePlace(OldLayout("A"), Engine::Source, "cstrike", hostile,
                                     [](const std::string&) { return false; }, [](const std::string&) {});
    ASSERT_TRUE(place) << hostile;
    EXPECT_EQ(place->Language, "english") << hostile;
    // With the fallback to english no language folder is used, so exec stays in the config folder.
    EXPECT_EQ(place->Folders.ExecFolder, place->Folders.ConfigFolder) << hostile;
  }
  EXPECT_EQ(OldLayout(P("C:/Steam/SteamApps/player1/")).AccountFolder(), P("C:/Steam/SteamApps/player1/"));
  SteamInstall cut;
  cut.ModInstallPath = "life";
  // A path shorter than the half-life suffix gives an empty account folder instead of a cut one.
  EXPECT_EQ(cut.AccountFolder(), "");
}

}  // namespace
