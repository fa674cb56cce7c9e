/*
 * Lists the Steam accounts an installation offers and stores the user's pick. In the old layout
 * the accounts are sub-folders of steamapps, and the pick goes into Valve's registry key. For a
 * Steam that keeps libraries, the accounts come from loginusers.vdf and the pick goes into the
 * program's settings. AccountChoices and SaveAccountChoice share one convention: an empty folder
 * marks a choice of the library layout.
 */
#include "games/steam_accounts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "games/game_table.h"
#include "games/steam_install.h"
#include "games/steam_libraries.h"

namespace {

// What today's client keeps in steamapps\ beside the manifests; never an account.
constexpr std::array<std::string_view, 9> kSteamsOwnFolders = {
    "common", "downloading", "shadercache", "temp", "workshop", "sourcemods", "compatdata", "music", "media"};

}  // namespace

std::vector<std::string> FindSteamAccounts(const std::string& steamFolder) {
  std::vector<std::string> accounts;
  for (const FolderEntry& entry : ListFolder(steamFolder + "steamapps")) {
    const std::string lower = text::ToLower(entry.name);
    // The name is lowered only for the comparison; the account keeps the letter case it was found
    // with.
    if (!entry.isFolder ||
        std::find(kSteamsOwnFolders.begin(), kSteamsOwnFolders.end(), lower) != kSteamsOwnFolders.end()) {
      continue;
    }
    accounts.push_back(entry.name);
  }
  return accounts;
}

bool AccountHoldsGames(const std::string& accountFolder) {
  for (const GameProfile& row : AllGames()) {
    // Profiles with an empty ProductFolder are skipped, since the test would otherwise check
    // accountFolder itself. One existing game folder is enough.
    if (row.ProductFolder[0] != '\0' && PathIsFolder(accountFolder + row.ProductFolder)) return true;
  }
  return false;
}

std::vector<AccountChoice> AccountChoices(const std::string& steamFolder, uint32_t activeUser) {
  std::vector<AccountChoice> choices;
  if (!KeepsLibraries(steamFolder)) {
    // Old-layout choices use the folder as both label and folder, with account id 0 and none
    // marked current.
    for (const std::string& folder : FindSteamAccounts(steamFolder)) choices.push_back({folder, folder, 0});
    return choices;
  }
  const std::vector<SteamUser> users = SteamUsers(steamFolder);
  const std::optional<SteamUser> current = CurrentSteamUser(users, activeUser);
  for (const SteamUser& user : users) {
    const std::string label =
        user.personaName.empty() ? user.accountName : user.accountName + " (" + user.personaName + ")";
    // Example: account bob with persona Bobby is listed as "bob (Bobby)". Its folder stays empty,
    // which SaveAccountChoice reads as a library-layout choice.
    choices.push_back({label, "", user.accountId, current && current->accountId == user.accountId});
  }
  return choices;
}

void SaveAccountChoice(platform::Registry& registry, Settings settings, const std::string& steamFolder,
                       const AccountChoice& choice) {
  // An empty folder marks a library-layout choice: the Steam folder and the account id go to the
  // program's settings, the id as decimal text.
  if (choice.folder.empty()) {
    settings.Write(settings::kSteamFolder, steamFolder);
    settings.Write(settings::kSteamAccountId, std::to_string(choice.accountId));
    return;
  }
  const char sep = path::kSeparator;
  registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "ModInstallPath",
                       steamFolder + "SteamApps" + sep + choice.folder + sep + "half-life");
  registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "SteamExe",
                       steamFolder + "Steam.exe");
}
