#include "games/game_place.h"

#include <string_view>

#include "core/path.h"
#include "core/text.h"
#include "games/steam_libraries.h"

namespace {

struct InstalledApp {
  int appId;
  std::string folder;
};

// Today's layout: the app's folder comes from its manifest; a Source mod
// without an app of its own runs in the first installed Source game that
// holds the mod's folder.
std::optional<InstalledApp> AppInLibraries(const SteamInstall& steam, const GameProfile& row, const std::string& mod,
                                           const std::function<bool(const std::string&)>& exists) {
  if (!row.RunsInAnInstalledGame) {
    const auto folder = InstalledGameFolder(steam.Libraries, row.AppId);
    return folder ? std::optional(InstalledApp{row.AppId, *folder}) : std::nullopt;
  }
  for (const GameProfile& candidate : AllGames()) {
    if (std::string_view(candidate.Game) != row.Game || candidate.CatchAll) continue;
    const auto folder = InstalledGameFolder(steam.Libraries, candidate.AppId);
    if (folder && exists(*folder + mod)) return InstalledApp{candidate.AppId, *folder};
  }
  return std::nullopt;
}

// The old layout: every game below the account folder, in its product folder.
InstalledApp AppBelowAccount(const SteamInstall& steam, const GameProfile& row) {
  return {row.AppId, steam.AccountFolder() + row.ProductFolder + path::kSeparator};
}

}  // namespace

std::optional<GamePlace> FindGamePlace(const SteamInstall& steam, const std::string& game,
                                       const std::string& mod, std::string& language,
                                       const std::function<bool(const std::string&)>& exists,
                                       const std::function<void(const std::string&)>& log) {
  const std::optional<GameProfile> row = FindGameProfile(steam.Layout, game, mod);
  if (!row) return std::nullopt;
  const bool today = steam.Layout == SteamLayout::Libraries;
  const std::string lower = text::ToLower(mod);
  const std::optional<InstalledApp> app =
      today ? AppInLibraries(steam, *row, lower, exists) : AppBelowAccount(steam, *row);
  if (!app) return std::nullopt;
  GamePlace place;
  place.AppId = app->appId;
  place.GameFolder = app->folder;
  place.Applaunch = ApplaunchArgument(app->appId, lower, row->CatchAll);
  place.Folders = DerivePlaybackFolders(app->folder, game, lower, language,
                                        today ? LocalisedFolders::WhereTheyExist : LocalisedFolders::Always,
                                        exists, log);
  return place;
}
