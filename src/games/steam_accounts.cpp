#include "games/steam_accounts.h"

#include <filesystem>
#include <system_error>

#include "core/path.h"
#include "core/text.h"
#include "games/steam_install.h"

std::vector<std::string> FindSteamAccounts(const std::string& steamFolder) {
  std::vector<std::string> accounts;
  std::error_code error;
  for (std::filesystem::directory_iterator it(steamFolder + "steamapps", error), end;
       !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (!it->is_directory(kind)) continue;
    const std::string name = it->path().filename().string();
    if (text::ToLower(name) != "sourcemods") accounts.push_back(name);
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
