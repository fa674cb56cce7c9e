#include "games/steam_install.h"

#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"

namespace {

constexpr std::string_view kSteamExeName = "steam.exe";

}  // namespace

std::string AccountFromPaths(const std::string& steamExe, const std::string& modInstallPath) {
  const long start = static_cast<long>(steamExe.size()) + 1;
  const long length = static_cast<long>(modInstallPath.size()) - static_cast<long>(steamExe.size()) - 11;
  if (length <= 0 || start >= static_cast<long>(modInstallPath.size())) return {};
  return modInstallPath.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

bool FrapsInstalled(const std::string& frapsDir) {
  return !frapsDir.empty() && FileExists(frapsDir + path::kSeparator + "fraps.exe");
}

std::string SteamFolder(const SteamInstall& steam) {
  const auto& exe = steam.SteamExe;
  return exe.size() >= kSteamExeName.size() ? exe.substr(0, exe.size() - kSteamExeName.size())
                                             : std::string();
}

bool SteamGamesReadable(const SteamInstall& steam) {
  if (steam.Layout == SteamLayout::Libraries) return !steam.Libraries.empty();
  return FileExists(SteamFolder(steam) + "steamapps/" + steam.Account + "/");
}

bool SteamInstallValid(SteamInstall& steam) {
  if (!FileExists(steam.SteamExe)) return false;
  text::LowerInPlace(steam.SteamExe);
  return text::EndsWith(steam.SteamExe, kSteamExeName) && SteamGamesReadable(steam) &&
         !steam.Account.empty() && steam.Language.size() >= 3;
}
