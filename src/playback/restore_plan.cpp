/*
 * Converts between a run's LaunchState and the RecoveryJournal. JournalOf keeps only the origin
 * values, the step flags and the saved values, with no paths. LaunchStateFromJournal derives the
 * folders, settings key and app id again from those values through the same game lookup Play uses,
 * and refuses values that do not fit the Steam found now.
 */
#include "playback/restore_plan.h"

#include "games/game_table.h"
#include "games/steam_install.h"
#include "games/game_place.h"

namespace {

// Saved launch options longer than this make the journal unusable.
constexpr size_t kLaunchOptionsMax = 255;

}  // namespace

RecoveryJournal JournalOf(const LaunchState& launch, const JournalOrigin& origin) {
  RecoveryJournal journal;
  journal.Layout = origin.Steam.Layout;
  journal.SteamExe = origin.Steam.SteamExe;
  journal.ModInstallPath = origin.Steam.ModInstallPath;
  journal.Language = origin.Steam.Language;
  journal.Game = EngineName(origin.engine);
  journal.Mod = origin.Mod;
  journal.ConfigBackedUp = launch.ConfigBackedUp;
  journal.ConfigProtected = launch.ConfigProtected;
  journal.ConfigCreated = launch.ConfigCreated;
  journal.FoldersCreated = launch.FoldersCreated;
  journal.ConfigWasReadOnly = launch.ConfigWasReadOnly;
  journal.DemoCopied = launch.DemoCopied;
  journal.SkipActionsWritten = launch.SkipActionsWritten;
  journal.CustomConfigCopied = launch.CustomConfigCopied;
  // The video flag follows from whether a settings key was recorded; the saved window mode is the
  // launch state's RegistryScreenWindowed.
  journal.VideoSettingsChanged = !launch.VideoSettingsKey.empty();
  if (journal.VideoSettingsChanged) {
    journal.SavedScreenWidth = launch.SavedScreenWidth;
    journal.SavedScreenHeight = launch.SavedScreenHeight;
    journal.SavedScreenWindowed = launch.RegistryScreenWindowed;
  }
  journal.LaunchOptionsChanged = launch.LaunchOptionsChanged;
  // The options are saved only alongside their flag, so an unchanged run leaves the field empty.
  if (launch.LaunchOptionsChanged) journal.SavedLaunchOptions = launch.SavedLaunchOptions;
  return journal;
}

JournalReading LaunchStateFromJournal(const RecoveryJournal& journal, const SteamInstall& steamNow,
                                      const std::function<bool(const std::string&)>& exists) {
  // Steam as the playback found it, if the journal's values can have come
  // from one: only ever the Steam found now.
  const SteamOrigin origin{journal.Layout, journal.SteamExe, journal.ModInstallPath, journal.Language};
  const std::optional<SteamInstall> steam = SteamFromOrigin(origin);
  if (!steam || !NamesSteam(origin, steamNow) || (journal.LaunchOptionsChanged && !steam->LaunchOptionsInValveKey()) ||
      !IsPlainModName(journal.Language) || journal.SavedLaunchOptions.size() > kLaunchOptionsMax ||
      (journal.VideoSettingsChanged &&
       (journal.SavedScreenWidth.empty() || journal.SavedScreenHeight.empty() ||
        journal.SavedScreenWindowed.empty()))) {
    // Returns the same empty reading RecoverInterruptedRun uses for a journal it cannot parse.
    // This happens for another Steam, changed launch options that this Steam does not keep in
    // Valve's key, a language that is not a plain mod name, or changed video settings missing any
    // saved value.
    return {};
  }
  const Engine engine = EngineNamed(journal.Game);
  if (!FindGameProfile(steam->Layout, engine, journal.Mod)) return {};
  // A game Steam is updating keeps its folder: what was changed there goes back.
  const std::optional<GamePlace> place = FindGamePlace(*steam, engine, journal.Mod, journal.Language, exists,
                                                       [](const std::string&) {}, AppsTaken::AlsoUpdating);
  // The Steam matches and the profile is known, but no place is found now, so the journal is kept
  // rather than treated as damaged.
  if (!place) return {JournalReading::Use::Unreachable, {}};
  JournalReading reading{JournalReading::Use::Restore, {}};
  LaunchState& launch = reading.launch;
  // Makes the journal's game the run's first play, so IsAnotherModThanTheFirst measures later
  // demos against it.
  launch.FirstPlayStarted = true;
  launch.FirstEngine = engine;
  launch.FirstMod = journal.Mod;
  launch.Folders = place->Folders;
  launch.ConfigBackedUp = journal.ConfigBackedUp;
  launch.ConfigProtected = journal.ConfigProtected;
  launch.ConfigCreated = journal.ConfigCreated;
  launch.FoldersCreated = journal.FoldersCreated;
  launch.ConfigWasReadOnly = journal.ConfigWasReadOnly;
  launch.DemoCopied = journal.DemoCopied;
  launch.SkipActionsWritten = journal.SkipActionsWritten;
  launch.CustomConfigCopied = journal.CustomConfigCopied;
  if (journal.VideoSettingsChanged) {
    // The key is derived from engine and mod, never read from the journal, and the current
    // registry values start out equal to the saved ones.
    launch.VideoSettingsKey = kValveKeyPrefix + DemoSettingsKey(engine, journal.Mod);
    launch.SavedScreenWidth = launch.RegistryScreenWidth = journal.SavedScreenWidth;
    launch.SavedScreenHeight = launch.RegistryScreenHeight = journal.SavedScreenHeight;
    launch.RegistryScreenWindowed = journal.SavedScreenWindowed;
  }
  launch.LaunchOptionsChanged = journal.LaunchOptionsChanged;
  if (journal.LaunchOptionsChanged) {
    launch.LaunchOptionsAppId = std::to_string(place->AppId);
    launch.SavedLaunchOptions = journal.SavedLaunchOptions;
  }
  return reading;
}
