// The journal of a playback, and the recovery of a run that ended without
// its exit: what Play changed is put back at the next start.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/file_io.h"
#include "core/file_system.h"
#include "playback/recovery_journal.h"

namespace {

constexpr const char* kJournalName = "Reeltender.journal";

// What the information box lists as put back.
std::string RestoredList(const LaunchState& launch, const std::string& configName) {
  std::string list;
  if (!launch.Folders.ConfigFolder.empty()) {
    list += "- " + launch.Folders.ConfigFolder + configName + "\n";
  }
  if (!launch.Folders.ExecFolder.empty()) list += "- the control script and copies in the game's folders\n";
  if (!launch.VideoSettingsKey.empty()) list += "- the game's resolution and window mode\n";
  if (launch.LaunchOptionsChanged) list += "- the game's Steam launch options\n";
  return list;
}

}  // namespace

void ReeltenderController::Journal() {
  RecoveryJournal journal{launch_, state_.demo.ConfigName, state_.demo.ScriptName};
  // Once a playback changes anything, its restore steps all apply.
  journal.launch.FirstPlayStarted = true;
  if (!WriteJournal(programFolder_ + kJournalName, journal)) {
    log_.Detail("Journal konnte nicht geschrieben werden!");
  }
}

void ReeltenderController::RemoveJournal() {
  if (RemoveFile(programFolder_ + kJournalName)) log_.Detail("Journal entfernt");
}

void ReeltenderController::RecoverInterruptedRun() {
  const std::string path = programFolder_ + kJournalName;
  if (!FileExists(path)) return;
  log_.Action("Unterbrochene Wiedergabe zurücksetzen"_ansi);
  log_.Detail("Journal gefunden = " + path);

  std::string text;
  if (UniqueFile file = OpenFile(path, "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) text.append(buffer, n);
  }
  const std::optional<RecoveryJournal> journal = ParseJournal(text);
  if (!journal) {
    const std::string aside = path + ".damaged";
    log_.Detail(ReplaceFileWith(path, aside) ? "Journal beschädigt, beiseitegelegt als "_ansi + aside
                                             : std::string("Journal beschädigt und nicht lesbar!"_ansi));
    log_.Detail("Unterbrochene Wiedergabe zurücksetzen beendet\n"_ansi);
    return;
  }

  launch_ = journal->launch;
  state_.demo.ConfigName = journal->configName;
  state_.demo.ScriptName = journal->scriptName;
  if (ports_.windows.FindByClass(kGameWindowClass)) {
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
                        RestoredList(journal->launch, journal->configName),
                    kMessageCaption, MessageIcon::Information);
  launch_ = LaunchState();
  state_.demo = DemoInfo();
}
