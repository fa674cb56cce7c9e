// Putting back what the run's playbacks changed: at the exit, or at the next
// start from the journal of a run that ended without its exit.
#include "core/file_io.h"
#include "core/file_system.h"
#include "core/program_identity.h"
#include "core/text.h"
#include "games/game_table.h"
#include "playback/playback_session.h"
#include "playback/recovery_journal.h"
#include "playback/restore_plan.h"

namespace {

// What the information box lists as put back.
std::string RestoredList(const LaunchState& launch, const std::string& configName) {
  std::string list;
  if (launch.ConfigProtected) list += "- " + launch.Folders.ConfigFolder + configName + "\n";
  list += "- the control script and copies in the game's folders\n";
  if (!launch.VideoSettingsKey.empty()) list += "- the game's resolution and window mode\n";
  if (launch.LaunchOptionsChanged) list += "- the game's Steam launch options\n";
  return list;
}

}  // namespace

void PlaybackSession::PutBack(const DemoInfo& demo) {
  RestoreAfterPlayback(demo);
  RemoveJournal();
}

// Everything a playback changed outside the program goes back; each failure
// is logged and the next step still runs.
void PlaybackSession::RestoreAfterPlayback(const DemoInfo& demo) {
  RestoreGameConfig(demo);

  // Before any playback the folders are empty and these names resolve
  // against the program's folder, as the working directory would.
  const std::string exec = FolderOrProgram(launch_.Folders.ExecFolder);
  const std::string demos = FolderOrProgram(launch_.Folders.DemoFolder);
  // What a script write cut short by a kill left behind.
  RemoveFile(ScriptTemporaryName(exec + demo.ScriptName));
  if (FileExists(exec + demo.ScriptName)) {
    log_.Detail(RemoveFile(exec + demo.ScriptName)
                    ? "TAV_Reeltender.cfg gelöscht"
                    : "TAV_Reeltender.cfg konnte nicht gelöscht werden!");
  }
  if (FileExists(demos + kStagedDemoName) && launch_.DemoCopied) {
    log_.Detail(RemoveFile(demos + kStagedDemoName)
                    ? "TAV_Reeltender.dem gelöscht"
                    : "TAV_Reeltender.dem konnte nicht gelöscht werden!");
  }
  RemoveSkipActions();
  RestoreLaunchOptions();
  RestoreVideoSettings();
  RemoveCustomConfigCopy();
  RemoveMadeFolders();
}

void PlaybackSession::RecoverInterruptedRun(const DemoInfo& demo, const SteamInstall& steamNow) {
  const std::string path = JournalPath();
  log_.Action("Unterbrochene Wiedergabe zurücksetzen");
  log_.Detail("Journal gefunden = " + path);

  const std::string text = ReadWholeFile(path).value_or("");
  const std::optional<RecoveryJournal> journal = ParseJournal(text);
  const JournalReading reading = journal ? LaunchStateFromJournal(*journal, steamNow, FileExists) : JournalReading();
  journalPending_ = reading.use == JournalReading::Use::Unreachable;
  if (journalPending_) {
    // Not damaged: the journal stays until the game can be reached again.
    log_.Detail("Spiel nicht erreichbar, Journal bleibt bis zum nächsten Start");
    report_.Tell("What TAV Reeltender changed for " + GameTitle(EngineNamed(journal->Game), journal->Mod) +
                     " when it was last closed improperly cannot be put back yet, because the game is not "
                     "reachable now (its Steam library is missing or Steam is updating it); it will be put "
                     "back at the next start, and demos play again once it is.",
                 kMessageCaption);
    log_.Detail("Unterbrochene Wiedergabe zurücksetzen beendet\n");
    return;
  }
  if (reading.use == JournalReading::Use::Damaged) {
    RecoverFromDamagedJournal(text, demo, steamNow);
    log_.Detail("Unterbrochene Wiedergabe zurücksetzen beendet\n");
    return;
  }

  launch_ = reading.launch;
  steamOrigin_ = {journal->Layout, journal->SteamExe, journal->ModInstallPath, journal->Language};
  originEngine_ = EngineNamed(journal->Game);
  originMod_ = journal->Mod;
  ownsJournal_ = true;
  if (GameWindow()) {
    // The game would overwrite a restored config.cfg when it quits: the
    // exit of this run, or the next start, puts everything back instead.
    log_.Detail("Mod-Fenster noch offen! Zurücksetzen beim Beenden.");
    report_.Tell(
        "A game started by TAV Reeltender is still running.\n"
        "What TAV Reeltender changed for it is put back when you close TAV Reeltender after the game.",
        kMessageCaption);
    return;
  }
  PutBack(demo);
  log_.Detail("Unterbrochene Wiedergabe zurücksetzen beendet\n");
  report_.Tell("TAV Reeltender was not closed properly last time.\n"
               "It has put back what it changed for the game:\n\n" +
                   RestoredList(launch_, demo.ConfigName),
               kMessageCaption);
  launch_ = LaunchState();
}

// Nothing of a damaged journal is followed but its origin, checked as a
// whole journal's would be: a config.cfg there that still runs the control
// script and has its config.tav beside it gets the user's file back.
void PlaybackSession::RecoverFromDamagedJournal(const std::string& text, const DemoInfo& demo,
                                                const SteamInstall& steamNow) {
  const std::string path = JournalPath();
  const std::string aside = path + ".damaged";
  const bool setAside = ReplaceFileWith(path, aside);
  log_.Detail(setAside ? "Journal beschädigt, beiseitegelegt als " + aside
                       : std::string("Journal beschädigt und nicht beiseitegelegt!"));
  const RecoveryJournal values = JournalOriginOf(text);
  const JournalReading origin = LaunchStateFromJournal(values, steamNow, FileExists);
  const bool found = origin.use == JournalReading::Use::Restore;
  const std::string folder = found ? origin.launch.Folders.ConfigFolder : std::string();
  const std::string config = folder + demo.ConfigName;
  const std::string backup = folder + "config.tav";
  if (found && !GameWindow() && FileExists(backup) && RunsControlScript(config)) {
    ports_.attributes.Set(config, {false, true});
    const bool restored = RemoveFile(config) && MoveFileTo(backup, config);
    log_.Detail(restored ? "Config aus config.tav wiederhergestellt"
                         : "Config konnte nicht wiederhergestellt werden!");
  }
  report_.Tell(
      "TAV Reeltender was not closed properly last time, and its record of what it changed is "
      "damaged " +
          (setAside ? "(kept as \"" + aside + "\").\n\n"
                    : "(\"" + path + "\"; it could not be set aside and stays until the next playback "
                      "replaces it).\n\n") +
          (folder.empty() ? std::string("Please check the config.cfg of the game you played last.")
                          : "Please check the game's files in\n" + folder),
      kMessageCaption);
}
