#include "games/steam_accounts.h"

#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "games/steam_install.h"
#include "games/steam_libraries.h"

std::vector<std::string> FindSteamAccounts(const std::string& steamFolder) {
  std::vector<std::string> accounts;
  for (const FolderEntry& entry : ListFolder(steamFolder + "steamapps")) {
    if (entry.isFolder && text::ToLower(entry.name) != "sourcemods") accounts.push_back(entry.name);
  }
  return accounts;
}

std::vector<AccountChoice> AccountChoices(const std::string& steamFolder) {
  std::vector<AccountChoice> choices;
  for (const std::string& folder : FindSteamAccounts(steamFolder)) choices.push_back({folder, folder, 0});
  if (!choices.empty()) return choices;
  for (const SteamUser& user : SteamUsers(steamFolder)) {
    const std::string label =
        user.personaName.empty() ? user.accountName : user.accountName + " (" + user.personaName + ")";
    choices.push_back({label, "", user.accountId});
  }
  return choices;
}

void SaveAccountChoice(platform::Registry& registry, Settings settings, const std::string& steamFolder,
                       const AccountChoice& choice) {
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
