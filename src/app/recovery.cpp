// The journal of a playback, and the recovery of a run that ended without
// its exit: what Play changed is put back at the next start.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/file_io.h"
#include "core/file_system.h"
#include "core/text.h"
#include "playback/recovery_journal.h"
#include "playback/restore_plan.h"

namespace {

constexpr const char* kJournalName = "Reeltender.journal";
constexpr const char* kExecLine = "exec tav_reeltender.cfg";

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

std::string ReeltenderController::JournalPath() const { return programFolder_ + kJournalName; }

void ReeltenderController::Journal() {
  const bool first = !launch_.FirstPlayStarted;
  const JournalOrigin origin{state_.steam.Layout, state_.steam.SteamExe, state_.steam.ModInstallPath,
                             state_.steam.Language,
                             first ? state_.demo.Game : launch_.FirstGame,
                             first ? state_.demo.Mod : launch_.FirstMod};
  ownsJournal_ = true;
  if (!WriteJournal(JournalPath(), JournalOf(launch_, origin))) {
    log_.Detail("Journal konnte nicht geschrieben werden!");
  }
}

void ReeltenderController::RemoveJournal() {
  if (!ownsJournal_) return;  // another copy's, or none
  const std::string path = JournalPath();
  if (!FileExists(path)) return;
  // A journal made read-only would otherwise be restored at every start.
  if (!RemoveFile(path) && !(ports_.attributes.Set(path, {false, false}) && RemoveFile(path))) {
    log_.Detail("Journal konnte nicht entfernt werden!");
    view_.ShowMessage("TAV Reeltender cannot delete the file\n\"" + path +
                          "\"\nwhich records what it changed for the game. Everything has been put back;\n"
                          "please delete the file yourself.",
                      kMessageCaption, MessageIcon::Information);
    return;
  }
  ownsJournal_ = false;
  log_.Detail("Journal entfernt");
}

void ReeltenderController::RecoverInterruptedRun() {
  const std::string path = JournalPath();
  if (!FileExists(path)) return;
  log_.Action("Unterbrochene Wiedergabe zurücksetzen"_ansi);
  log_.Detail("Journal gefunden = " + path);

  const std::string text = ReadWholeFile(path).value_or("");
  const std::optional<RecoveryJournal> journal = ParseJournal(text);
  const std::optional<LaunchState> restore =
      journal ? LaunchStateFromJournal(*journal, FileExists) : std::nullopt;
  if (!restore) {
    RecoverFromDamagedJournal(text);
    log_.Detail("Unterbrochene Wiedergabe zurücksetzen beendet\n"_ansi);
    return;
  }

  launch_ = *restore;
  ownsJournal_ = true;
  if (GameWindow()) {
    // The game would overwrite a restored config.cfg when it quits: the
    // exit of this run, or the next start, puts everything back instead.
    log_.Detail("Mod-Fenster noch offen! Zurücksetzen beim Beenden."_ansi);
    view_.ShowMessage(
        "A game started by TAV Reeltender is still running.\n"
        "What TAV Reeltender changed for it is put back when you close TAV Reeltender after the game.",
        kMessageCaption, MessageIcon::Information);
    return;
  }
  RestoreAfterPlayback();
  RemoveJournal();
  log_.Detail("Unterbrochene Wiedergabe zurücksetzen beendet\n"_ansi);
  view_.ShowMessage("TAV Reeltender was not closed properly last time.\n"
                    "It has put back what it changed for the game:\n\n" +
                        RestoredList(launch_, state_.demo.ConfigName),
                    kMessageCaption, MessageIcon::Information);
  launch_ = LaunchState();
}

// Nothing of a damaged journal is followed but its origin, checked as a
// whole journal's would be: a config.cfg there that still runs the control
// script and has its config.tav beside it gets the user's file back.
void ReeltenderController::RecoverFromDamagedJournal(const std::string& text) {
  const std::string path = JournalPath();
  const std::string aside = path + ".damaged";
  log_.Detail(ReplaceFileWith(path, aside) ? "Journal beschädigt, beiseitegelegt als "_ansi + aside
                                           : std::string("Journal beschädigt und nicht lesbar!"_ansi));
  const RecoveryJournal values = JournalOriginOf(text);
  const std::optional<LaunchState> origin = LaunchStateFromJournal(values, FileExists);
  const std::string folder = origin ? origin->Folders.ConfigFolder : std::string();
  const std::string config = folder + state_.demo.ConfigName;
  const std::string backup = folder + "config.tav";
  if (origin && !GameWindow() && FileExists(backup) &&
      text::ToLower(ReadWholeFile(config).value_or("")).find(kExecLine) != std::string::npos) {
    ports_.attributes.Set(config, {false, true});
    const bool restored = RemoveFile(config) && MoveFileTo(backup, config);
    log_.Detail(restored ? "Config aus config.tav wiederhergestellt"
                         : "Config konnte nicht wiederhergestellt werden!");
  }
  view_.ShowMessage(
      "TAV Reeltender was not closed properly last time, and its record of what it changed is "
      "damaged (kept as \"" + aside + "\").\n\n" +
          (folder.empty() ? std::string("Please check the config.cfg of the game you played last.")
                          : "Please check the game's files in\n" + folder),
      kMessageCaption, MessageIcon::Information);
}
