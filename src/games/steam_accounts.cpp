#include "games/steam_accounts.h"

#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "games/steam_install.h"

std::vector<std::string> FindSteamAccounts(const std::string& steamFolder) {
  std::vector<std::string> accounts;
  for (const FolderEntry& entry : ListFolder(steamFolder + "steamapps")) {
    if (entry.isFolder && text::ToLower(entry.name) != "sourcemods") accounts.push_back(entry.name);
  }
  return accounts;
}

void SaveSteamAccount(platform::Registry& registry, const std::string& steamFolder,
                      const std::string& account) {
  const char sep = path::kSeparator;
  registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "ModInstallPath",
                       steamFolder + "SteamApps" + sep + account + sep + "half-life");
  registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "SteamExe",
                       steamFolder + "Steam.exe");
}
