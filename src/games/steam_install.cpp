#include "games/steam_install.h"

#include "core/file_system.h"
#include "core/text.h"

namespace {

constexpr std::string_view kSteamExeName = "steam.exe";

}  // namespace

std::string SteamFolder(const SteamInstall& steam) {
  const auto& exe = steam.SteamExe;
  return exe.size() >= kSteamExeName.size() ? exe.substr(0, exe.size() - kSteamExeName.size())
                                             : std::string();
}

bool SteamAccountFolderExists(const SteamInstall& steam) {
  return FileExists(SteamFolder(steam) + "steamapps/" + steam.Account + "/");
}

bool SteamInstallValid(SteamInstall& steam) {
  if (!FileExists(steam.SteamExe)) return false;
  text::LowerInPlace(steam.SteamExe);
  return text::EndsWith(steam.SteamExe, kSteamExeName) && SteamAccountFolderExists(steam) &&
         !steam.Account.empty() && steam.Language.size() >= 3;
}
