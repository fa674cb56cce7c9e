#include "playback/restore_plan.h"

#include "core/path.h"
#include "core/plain_name.h"
#include "core/text.h"
#include "games/game_profile.h"
#include "games/steam_install.h"
#include "games/steam_layout.h"
#include "games/steam_libraries.h"

namespace {

constexpr size_t kLaunchOptionsMax = 255;

// ModInstallPath is the Steam folder + "SteamApps\{account}\half-life".
bool AccountBelowSteam(const std::string& steamExe, const std::string& modInstallPath) {
  const std::string exe = text::ToLower(steamExe);
  if (!text::EndsWith(exe, "steam.exe")) return false;
  const std::string account = AccountFromPaths(steamExe, modInstallPath);
  const char sep = path::kSeparator;
  const std::string expected = exe.substr(0, exe.size() - 9) + "steamapps" + sep + account + sep + "half-life";
  return IsPlainFileName(account) && text::ToLower(modInstallPath) == text::ToLower(expected);
}

}  // namespace

RecoveryJournal JournalOf(const LaunchState& launch, const JournalOrigin& origin) {
  RecoveryJournal journal;
  journal.Layout = origin.Layout == SteamLayout::Libraries ? "libraries" : "accounts";
  journal.SteamExe = origin.SteamExe;
  journal.ModInstallPath = origin.ModInstallPath;
  journal.Language = origin.Language;
  journal.Game = origin.Game;
  journal.Mod = origin.Mod;
  journal.ConfigBackedUp = launch.ConfigBackedUp;
  journal.ConfigProtected = launch.ConfigProtected;
  journal.ConfigWasReadOnly = launch.ConfigWasReadOnly;
  journal.DemoCopied = launch.DemoCopied;
  journal.CustomConfigCopied = launch.CustomConfigCopied;
  journal.VideoSettingsChanged = !launch.VideoSettingsKey.empty();
  if (journal.VideoSettingsChanged) {
    journal.SavedScreenWidth = launch.SavedScreenWidth;
    journal.SavedScreenHeight = launch.SavedScreenHeight;
    journal.SavedScreenWindowed = launch.RegistryScreenWindowed;
  }
  journal.LaunchOptionsChanged = launch.LaunchOptionsChanged;
  if (launch.LaunchOptionsChanged) journal.SavedLaunchOptions = launch.SavedLaunchOptions;
  return journal;
}

std::optional<LaunchState> LaunchStateFromJournal(const RecoveryJournal& journal,
                                                  const std::function<bool(const std::string&)>& exists) {
  // Steam as the playback found it; today's libraries are read again from
  // its own files, the old layout's account folder must lie below it.
  SteamInstall steam;
  steam.SteamExe = journal.SteamExe;
  steam.ModInstallPath = journal.ModInstallPath;
  steam.Language = journal.Language;
  bool steamPlausible = false;
  if (journal.Layout == "libraries") {
    steam.Layout = SteamLayout::Libraries;
    steamPlausible = text::EndsWith(text::ToLower(journal.SteamExe), "steam.exe") &&
                     journal.ModInstallPath.empty() && !journal.LaunchOptionsChanged;
    if (steamPlausible) steam.Libraries = SteamLibraries(SteamFolder(steam));
  } else if (journal.Layout == "accounts") {
    steamPlausible = AccountBelowSteam(journal.SteamExe, journal.ModInstallPath);
  }
  if (!steamPlausible || !IsPlainModName(journal.Language) ||
      journal.SavedLaunchOptions.size() > kLaunchOptionsMax ||
      (journal.VideoSettingsChanged &&
       (journal.SavedScreenWidth.empty() || journal.SavedScreenHeight.empty() ||
        journal.SavedScreenWindowed.empty()))) {
    return std::nullopt;
  }
  std::string language = journal.Language;
  const std::optional<GamePlace> place =
      FindGamePlace(steam, journal.Game, journal.Mod, language, exists, [](const std::string&) {});
  if (!place) return std::nullopt;
  LaunchState launch;
  launch.FirstPlayStarted = true;
  launch.FirstGame = journal.Game;
  launch.FirstMod = journal.Mod;
  launch.Folders = place->Folders;
  launch.ConfigBackedUp = journal.ConfigBackedUp;
  launch.ConfigProtected = journal.ConfigProtected;
  launch.ConfigWasReadOnly = journal.ConfigWasReadOnly;
  launch.DemoCopied = journal.DemoCopied;
  launch.CustomConfigCopied = journal.CustomConfigCopied;
  if (journal.VideoSettingsChanged) {
    launch.VideoSettingsKey = kValveKeyPrefix + DemoSettingsKey(journal.Game, journal.Mod);
    launch.SavedScreenWidth = launch.RegistryScreenWidth = journal.SavedScreenWidth;
    launch.SavedScreenHeight = launch.RegistryScreenHeight = journal.SavedScreenHeight;
    launch.RegistryScreenWindowed = journal.SavedScreenWindowed;
  }
  launch.LaunchOptionsChanged = journal.LaunchOptionsChanged;
  if (journal.LaunchOptionsChanged) {
    launch.LaunchOptionsAppId = std::to_string(place->AppId);
    launch.SavedLaunchOptions = journal.SavedLaunchOptions;
  }
  return launch;
}
