/*
 * Answers questions about a SteamInstall in either of Steam's two layouts. In the old layout,
 * SteamExe and ModInstallPath encode an account folder below the Steam folder; in the library
 * layout, the libraries are read from Steam's own files. The account name and the Steam folder are
 * derived from those paths by their lengths, and the validity checks build on SteamFolder and
 * SteamGamesReadable. OriginOf and SteamFromOrigin turn an install into journal values and back;
 * SteamFromOrigin accepts only values whose shape a playback could have produced.
 */
#include "games/steam_install.h"

#include "core/file_system.h"
#include "core/path.h"
#include "core/plain_name.h"
#include "core/text.h"
#include "games/steam_accounts.h"
#include "games/steam_libraries.h"

namespace {

constexpr std::string_view kSteamExeName = "steam.exe";
constexpr size_t kHalfLifeLength = 9;  // "half-life"
constexpr const char* kAccountsName = "accounts";
constexpr const char* kLibrariesName = "libraries";

// ModInstallPath is the Steam folder + "SteamApps\{account}\half-life".
bool AccountBelowSteam(const std::string& steamExe, const std::string& modInstallPath) {
  const std::string exe = text::ToLower(steamExe);
  // Without a steam.exe ending, the prefix cut below would not yield the Steam folder.
  if (!text::EndsWith(exe, kSteamExeName)) return false;
  const std::string account = AccountFromPaths(steamExe, modInstallPath);
  const char sep = path::kSeparator;
  const std::string expected =
      exe.substr(0, exe.size() - kSteamExeName.size()) + "steamapps" + sep + account + sep + "half-life";
  // The account must be a plain name so the rebuilt path stays below the Steam folder; the
  // comparison ignores letter case on both sides.
  return IsPlainFileName(account) && text::ToLower(modInstallPath) == text::ToLower(expected);
}

}  // namespace

std::string SteamInstall::AccountFolder() const {
  // Drops the trailing "half-life" and keeps the separator before it, e.g.
  // C:\Steam\SteamApps\bob\half-life gives C:\Steam\SteamApps\bob\. A path shorter than nine
  // characters gives an empty string.
  return ModInstallPath.substr(0, ModInstallPath.size() - std::min(ModInstallPath.size(), kHalfLifeLength));
}

std::string SteamInstall::TodaysLaunchOptions(int appId) const {
  return SteamLaunchOptions(SteamFolder(*this), AccountId, appId);
}

void SteamInstall::ReadLibraries() {
  // Only the library layout has libraries; in the old layout the list is left unchanged.
  if (Layout == SteamLayout::Libraries) Libraries = SteamLibraries(SteamFolder(*this));
}

std::string SteamInstall::GamesLogLine() const {
  if (Layout != SteamLayout::Libraries) return {};
  return "Heutiges Steam = " + SteamFolder(*this) + " (" + std::to_string(Libraries.size()) + " Bibliotheken)";
}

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
  // This cuts nine characters without itself checking the steam.exe ending; a path shorter than
  // that gives an empty folder.
  return exe.size() >= kSteamExeName.size() ? exe.substr(0, exe.size() - kSteamExeName.size())
                                             : std::string();
}

bool SteamGamesReadable(const SteamInstall& steam) {
  if (steam.Layout == SteamLayout::Libraries) return !steam.Libraries.empty();
  // An account folder holds its games' folders; Steam's own folders hold none.
  return AccountHoldsGames(SteamFolder(steam) + "steamapps/" + steam.AccountName + "/");
}

bool SteamCanPlay(const SteamInstall& steam) {
  const bool account = steam.Layout == SteamLayout::Libraries || !steam.AccountName.empty();
  // EndsWith compares letter case, so a SteamExe ending in Steam.exe passes only after
  // SteamInstallValid has lowered it. A language needs at least three characters.
  return text::EndsWith(steam.SteamExe, kSteamExeName) && SteamGamesReadable(steam) && account &&
         steam.Language.size() >= 3;
}

bool SteamInstallValid(SteamInstall& steam) {
  if (!FileExists(steam.SteamExe)) return false;
  // Lowering must come before SteamCanPlay, whose steam.exe test is case-sensitive; the file test
  // runs on the path as given.
  text::LowerInPlace(steam.SteamExe);
  return SteamCanPlay(steam);
}

SteamOrigin OriginOf(const SteamInstall& steam) {
  return {steam.Layout == SteamLayout::Libraries ? kLibrariesName : kAccountsName, steam.SteamExe,
          steam.ModInstallPath, steam.Language};
}

bool NamesSteam(const SteamOrigin& origin, const SteamInstall& steam) {
  const SteamOrigin found = OriginOf(steam);
  auto same = [](const std::string& a, const std::string& b) {
    return text::ToLower(path::Native(a)) == text::ToLower(path::Native(b));
  };
  // An empty SteamExe never matches, even against an empty origin; the language is not compared.
  return !steam.SteamExe.empty() && origin.Layout == found.Layout && same(origin.SteamExe, found.SteamExe) &&
         same(origin.ModInstallPath, found.ModInstallPath);
}

std::optional<SteamInstall> SteamFromOrigin(const SteamOrigin& origin) {
  SteamInstall steam;
  steam.SteamExe = origin.SteamExe;
  steam.ModInstallPath = origin.ModInstallPath;
  steam.Language = origin.Language;
  if (origin.Layout == kLibrariesName) {
    // Today's libraries are read again from Steam's own files.
    if (!text::EndsWith(text::ToLower(origin.SteamExe), kSteamExeName) || !origin.ModInstallPath.empty()) {
      return std::nullopt;
    }
    steam.Layout = SteamLayout::Libraries;
    steam.ReadLibraries();
    return steam;
  }
  if (origin.Layout != kAccountsName || !AccountBelowSteam(origin.SteamExe, origin.ModInstallPath)) {
    return std::nullopt;
  }
  // This is reached only once AccountBelowSteam has confirmed the shape, so the length-based split
  // yields a plain account name.
  steam.AccountName = AccountFromPaths(origin.SteamExe, origin.ModInstallPath);
  return steam;
}
