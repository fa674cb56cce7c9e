/*
 * Finds where a demo's game lives and how Steam starts it, in either layout. FindGamePlace
 * requires a game profile. It then either derives the place from the profile and the old account
 * folder or, for the library layout, looks the mod up in kTodaysApps and reads the app's install
 * folder from the library manifests. The same table maps an app id back to engine and mod and
 * supplies the title for the user. Its order, specific mods first and each engine's catch-all
 * last, governs all three lookups.
 */
#include "games/steam_layout.h"

#include <array>
#include <string_view>

#include "core/path.h"
#include "core/text.h"
#include "games/steam_libraries.h"

namespace {

struct TodaysApp {
  const char* game;
  const char* mod;  // empty: the app for any other mod of the engine, with -game
  int appId;
  const char* title;
};

// Today's apps by mod, in lookup order; each engine ends with its catch-all.
constexpr std::array<TodaysApp, 16> kTodaysApps = {{
    {"HL", "cstrike", 10, "Counter-Strike"},
    {"HL", "tfc", 20, "Team Fortress Classic"},
    {"HL", "dod", 30, "Day of Defeat"},
    {"HL", "dmc", 40, "Deathmatch Classic"},
    {"HL", "gearbox", 50, "Half-Life: Opposing Force"},
    {"HL", "ricochet", 60, "Ricochet"},
    {"HL", "czero", 80, "Counter-Strike: Condition Zero"},
    {"HL", "bshift", 130, "Half-Life: Blue Shift"},
    {"HL", "", 70, "Half-Life"},
    {"HL2", "cstrike", 240, "Counter-Strike: Source"},
    {"HL2", "dod", 300, "Day of Defeat: Source"},
    {"HL2", "hl2mp", 320, "Half-Life 2: Deathmatch"},
    {"HL2", "hl1mp", 360, "Half-Life Deathmatch: Source"},
    {"HL2", "tf", 440, "Team Fortress 2"},
    {"HL2", "hl2", 220, "Half-Life 2"},
    {"HL2", "", 0, ""},
}};

const TodaysApp* AppFor(const std::string& game, const std::string& mod) {
  for (const TodaysApp& app : kTodaysApps) {
    // The first entry of the engine whose mod matches or is empty wins, so the catch-all must stay
    // last for its engine. E.g. ("HL", "tfc") gives app 20, while ("HL", "foo") falls through to
    // app 70.
    if (game == app.game && (mod == app.mod || std::string_view(app.mod).empty())) return &app;
  }
  return nullptr;
}

std::string Applaunch(int appId, const std::string& mod, bool passGame) {
  std::string argument = "-applaunch " + std::to_string(appId);
  // The mod is quoted so the -game value stays one argument; e.g. Applaunch(70, "foo", true) gives
  // -applaunch 70 -game "foo".
  if (passGame) argument += " -game \"" + mod + "\"";
  return argument;
}

// Today's layout: the game folder comes from the app's manifest, and a
// {mod}_lv or {mod}_{language} folder is used only where it exists.
std::optional<GamePlace> PlaceInLibraries(const SteamInstall& steam, const std::string& game,
                                          const std::string& mod, const std::string& language,
                                          const std::function<bool(const std::string&)>& exists,
                                          const std::function<void(const std::string&)>& log) {
  const TodaysApp* app = AppFor(game, mod);
  if (!app) return std::nullopt;
  GamePlace place;
  // Steam's library layout keeps launch options in its own file, not in Valve's key.
  place.LaunchOptionsInRegistry = false;
  std::optional<std::string> folder;
  if (app->appId != 0) {
    folder = InstalledGameFolder(steam.Libraries, app->appId);
    place.AppId = app->appId;
  } else {
    // A Source mod without an app of its own: the first installed Source
    // game that holds the mod's folder runs it.
    for (const TodaysApp& candidate : kTodaysApps) {
      // Candidates are tried in table order (240, 300, 320, 360, 440, 220); the HL2 catch-all with
      // app 0 is skipped.
      if (std::string_view(candidate.game) != "HL2" || candidate.appId == 0) continue;
      const auto candidateFolder = InstalledGameFolder(steam.Libraries, candidate.appId);
      // The mod folder is probed without a trailing separator. The first installed game that holds
      // it supplies both the folder and the app id.
      if (candidateFolder && exists(*candidateFolder + mod)) {
        folder = candidateFolder;
        place.AppId = candidate.appId;
        break;
      }
    }
  }
  // With no installed app, or no Source game holding the mod, the game counts as not installed.
  if (!folder) return std::nullopt;
  place.GameFolder = *folder;
  // -game is passed only when the matched entry is a catch-all, so a mod with its own app is
  // launched by its id alone.
  place.Applaunch = Applaunch(place.AppId, mod, std::string_view(app->mod).empty());

  const char sep = path::kSeparator;
  const std::string modFolder = *folder + mod + sep;
  const std::string localised = *folder + mod + "_" + language + sep;
  // FindGamePlace has already normalized the language, so "english" is the only text that turns
  // localised folders off.
  const bool english = language == "english";
  if (game == "HL2") {
    const std::string config = modFolder + "cfg" + sep;
    const std::string localConfig = localised + "cfg" + sep;
    // Only the exec folder may move to the localised cfg folder, and only where that folder
    // exists.
    place.Folders = {modFolder, config, !english && exists(localConfig) ? localConfig : config, modFolder};
    return place;
  }
  const std::string lowViolence = *folder + mod + "_lv" + sep;
  // As in the old layout, a low-violence folder takes precedence over a localised one and fills
  // all four roles.
  if (exists(lowViolence)) {
    log(mod + "_lv Ordner!");
    place.Folders = {lowViolence, lowViolence, lowViolence, lowViolence};
  } else if (!english && exists(localised)) {
    place.Folders = {modFolder, localised, localised, localised};
  } else {
    place.Folders = {modFolder, modFolder, modFolder, modFolder};
  }
  return place;
}

}  // namespace

std::optional<GamePlace> FindGamePlace(const SteamInstall& steam, const std::string& game,
                                       const std::string& mod, std::string& language,
                                       const std::function<bool(const std::string&)>& exists,
                                       const std::function<void(const std::string&)>& log) {
  const std::optional<GameProfile> profile = FindGameProfile(game, mod);
  // Both layouts need a profile, even though the library lookup then uses the table rather than
  // the profile.
  if (!profile) return std::nullopt;
  if (steam.Layout == SteamLayout::Libraries) {
    NormalizeLanguage(language);
    // The mod is lowered because the table entries are lower case; the caller's language is
    // normalized in place.
    return PlaceInLibraries(steam, game, text::ToLower(mod), language, exists, log);
  }
  GamePlace place;
  place.AppId = profile->AppId;
  place.Applaunch = ApplaunchArgument(*profile, mod);
  place.Folders = DerivePlaybackFolders(*profile, mod, AccountFolder(steam.ModInstallPath), language, exists, log);
  // The old layout's game folder is the account folder plus the profile's product folder, with a
  // separator added.
  place.GameFolder = AccountFolder(steam.ModInstallPath) + profile->ProductFolder + path::kSeparator;
  return place;
}

std::optional<AppGame> GameOfTodaysApp(int appId) {
  for (const TodaysApp& app : kTodaysApps) {
    // An entry with an empty mod reports "valve": e.g. app 70 gives HL/valve and app 240 gives
    // HL2/cstrike.
    if (app.appId == appId) return AppGame{app.game, std::string_view(app.mod).empty() ? "valve" : app.mod};
  }
  return std::nullopt;
}

std::string GameTitle(const std::string& game, const std::string& mod) {
  const TodaysApp* app = AppFor(game, text::ToLower(mod));
  // The HL2 catch-all has an empty title, so an unknown Source mod is named by its mod, while an
  // unknown HL mod gets "Half-Life".
  if (app && app->title[0] != '\0') return app->title;
  // The mod is shown as given, not lowered.
  return "the mod \"" + mod + "\"";
}
