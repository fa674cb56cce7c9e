#include "playback/restore_plan.h"

#include "core/path.h"
#include "core/plain_name.h"
#include "core/text.h"
#include "games/game_profile.h"
#include "games/steam_install.h"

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
  const std::optional<GameProfile> profile = FindGameProfile(journal.Game, journal.Mod);
  if (!profile || !IsPlainModName(journal.Language) ||
      !AccountBelowSteam(journal.SteamExe, journal.ModInstallPath) ||
      journal.SavedLaunchOptions.size() > kLaunchOptionsMax ||
      (journal.VideoSettingsChanged &&
       (journal.SavedScreenWidth.empty() || journal.SavedScreenHeight.empty() ||
        journal.SavedScreenWindowed.empty()))) {
    return std::nullopt;
  }
  LaunchState launch;
  launch.FirstPlayStarted = true;
  launch.FirstGame = journal.Game;
  launch.FirstMod = journal.Mod;
  std::string language = journal.Language;
  launch.Folders = DerivePlaybackFolders(*profile, journal.Mod, AccountFolder(journal.ModInstallPath), language,
                                         exists, [](const std::string&) {});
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
    launch.LaunchOptionsAppId = std::to_string(profile->AppId);
    launch.SavedLaunchOptions = journal.SavedLaunchOptions;
  }
  return launch;
}
