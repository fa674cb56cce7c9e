#include "games/game_place.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/path.h"
#include "core/text.h"
#include "games/steam_libraries.h"

namespace {

struct InstalledApp {
  int appId;
  std::string folder;
};

// Today's layout, the apps that may run a row's mod, in the order they are
// asked: the row's own app; for a mod that runs in an installed game, then
// the table's games of the engine and then every other app Steam has a
// manifest for.
std::vector<int> CandidateApps(const SteamInstall& steam, const GameProfile& row) {
  std::vector<int> apps = {row.AppId};
  if (!row.RunsInAnInstalledGame) return apps;
  auto add = [&](int app) {
    if (std::find(apps.begin(), apps.end(), app) == apps.end()) apps.push_back(app);
  };
  for (const GameProfile& candidate : AllGames()) {
    if (candidate.engine == row.engine) add(candidate.AppId);
  }
  for (const int app : AppsWithManifests(steam.Libraries)) add(app);
  return apps;
}

// The first candidate in `state` whose folder holds the mod (a row's own
// app need not: its mod is its game).
std::optional<InstalledApp> FirstApp(const SteamInstall& steam, const GameProfile& row, const std::string& mod,
                                     AppState state, const std::function<bool(const std::string&)>& exists) {
  for (const int appId : CandidateApps(steam, row)) {
    const AppInstall app = FindAppInstall(steam.Libraries, appId);
    if (app.state != state) continue;
    if (!row.RunsInAnInstalledGame || exists(app.folder + mod)) return InstalledApp{appId, app.folder};
  }
  return std::nullopt;
}

// The old layout: every game below the account folder, in its product folder.
InstalledApp AppBelowAccount(const SteamInstall& steam, const GameProfile& row) {
  return {row.AppId, steam.AccountFolder() + row.ProductFolder + path::kSeparator};
}

}  // namespace

std::optional<GamePlace> FindGamePlace(const SteamInstall& steam, Engine engine,
                                       const std::string& mod, const std::string& language,
                                       const std::function<bool(const std::string&)>& exists,
                                       const std::function<void(const std::string&)>& log, AppsTaken taken) {
  const std::optional<GameProfile> row = FindGameProfile(steam.Layout, engine, mod);
  if (!row) return std::nullopt;
  const bool today = steam.Layout == SteamLayout::Libraries;
  const std::string lower = text::ToLower(mod);
  std::optional<InstalledApp> app =
      today ? FirstApp(steam, *row, lower, AppState::Installed, exists) : AppBelowAccount(steam, *row);
  if (!app && today && taken == AppsTaken::AlsoUpdating) {
    app = FirstApp(steam, *row, lower, AppState::Updating, exists);
    if (app && !exists(app->folder)) app.reset();
  }
  if (!app) return std::nullopt;
  GamePlace place;
  place.AppId = app->appId;
  place.GameFolder = app->folder;
  place.Applaunch = ApplaunchArgument(app->appId, lower, row->CatchAll);
  place.VideoOnCommandLine = row->Video == VideoSettings::CommandLine;
  place.Language = language;
  place.Folders = DerivePlaybackFolders(app->folder, engine, lower, place.Language,
                                        today ? LocalisedFolders::WhereTheyExist : LocalisedFolders::Always,
                                        exists, log);
  return place;
}

bool GameBeingUpdated(const SteamInstall& steam, Engine engine, const std::string& mod,
                      const std::function<bool(const std::string&)>& exists) {
  const std::optional<GameProfile> row = FindGameProfile(steam.Layout, engine, mod);
  return row && steam.Layout == SteamLayout::Libraries &&
         FirstApp(steam, *row, text::ToLower(mod), AppState::Updating, exists).has_value();
}
