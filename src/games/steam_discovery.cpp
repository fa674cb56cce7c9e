#include "games/steam_discovery.h"

#include <optional>
#include <vector>

#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "games/steam_libraries.h"

namespace {

// Valve's values are read as texts of at most 255 characters.
constexpr size_t kRegistryTextMax = 255;

void FindTodaysSteam(platform::Registry& registry, const ChosenSteam& chosen, SteamInstall& steam) {
  std::string folder = path::AsFolder(chosen.folder);
  if (folder.empty() || !IsRegularFile(folder + "steam.exe")) folder = FindSteamFolder(registry);
  if (folder.empty() || !KeepsLibraries(folder)) return;
  steam.Layout = SteamLayout::Libraries;
  steam.SteamExe = folder + "steam.exe";
  steam.ModInstallPath.clear();
  steam.ReadLibraries();
  const std::vector<SteamUser> users = SteamUsers(folder);
  std::optional<SteamUser> user;
  for (const SteamUser& u : users) {
    if (chosen.accountId != 0 && u.accountId == chosen.accountId) user = u;
  }
  if (!user) {
    const uint32_t active =
        registry.ReadDword(platform::Hive::CurrentUser, kActiveProcessKey, "ActiveUser").value_or(0);
    user = CurrentSteamUser(users, active);
  }
  // Today's account is only asked for its launch options: Play goes on without one.
  steam.AccountName = user ? user->accountName : kNoAccountFound;
  steam.AccountId = user ? user->accountId : 0;
  // Steam under Proton leaves the language empty; the games then speak English.
  if (steam.Language.empty()) steam.Language = "english";
}

}  // namespace

ChosenSteam ChosenSteamOf(Settings settings) {
  return {settings.Read(settings::kSteamFolder),
          static_cast<uint32_t>(text::StrToInt(settings.Read(settings::kSteamAccountId)))};
}

SteamInstall FindSteamInstall(platform::Registry& registry, const ChosenSteam& chosen) {
  auto read = [&](const char* name, platform::Hive hive = platform::Hive::CurrentUser,
                  const char* key = kValveSteamKey) {
    auto value = registry.ReadString(hive, key, name);
    return value && value->size() <= kRegistryTextMax ? *value : std::string();
  };
  SteamInstall steam;
  steam.SteamExe = read("SteamExe");
  steam.ModInstallPath = read("ModInstallPath");
  steam.Language = text::ToLower(read("Language"));
  steam.AccountName = AccountFromPaths(steam.SteamExe, steam.ModInstallPath);
  // Today's Steam writes no ModInstallPath and has no account folders, but a
  // ModInstallPath of years ago may survive it: the old layout is taken only
  // where Steam keeps no libraries and the account folder holds old games.
  const std::string exe = text::ToLower(steam.SteamExe);  // as the validity test will
  const bool oldLayoutUsable = (IsRegularFile(steam.SteamExe) || IsRegularFile(exe)) &&
                               text::EndsWith(exe, "steam.exe") && !steam.AccountName.empty() &&
                               SteamGamesReadable(steam) && !KeepsLibraries(SteamFolder(steam));
  if (!oldLayoutUsable) FindTodaysSteam(registry, chosen, steam);

  std::string fraps = read("Install_Dir", platform::Hive::LocalMachine32, kFrapsKey);
  while (!fraps.empty() && (fraps.back() == '\\' || fraps.back() == '/')) fraps.pop_back();
  steam.FrapsDir = fraps;
  return steam;
}
