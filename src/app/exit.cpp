// Closing the main window and its destruction.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/file_system.h"

void ReeltenderController::OnCancel() {
  log_.Action("Reeltender beenden");
  // A copy that leaves for the running one has nothing to put back, and no
  // reason to wait for the game.
  if (leavingForRunningCopy_) {
    log_.Detail("Reeltender beendet\n");
    view_.EndDialog(kDialogCancel);
    return;
  }
  if (GameWindow()) {
    log_.Detail("Mod-Fenster noch offen!");
    view_.ShowMessage(
        "Please close the mod-window first.\nOtherwise the config.cfg will be overwritten!",
        "TAV Reeltender - information", MessageIcon::Information);
    log_.Detail("Reeltender beenden abgebrochen!\n");
    return;
  }
  SavePlaybackOptions();
  view_.RemoveTrayIcon();
  RestoreAfterPlayback();
  RemoveJournal();
  log_.Detail("Reeltender beendet\n");
  view_.EndDialog(kDialogCancel);
}

std::optional<platform::WindowHandle> ReeltenderController::GameWindow() {
  if (auto window = ports_.windows.FindByClass(kGameWindowClass)) return window;
  return ports_.windows.FindByClassOfProgram(kSdlWindowClass, kHalfLifeProgram);
}

void ReeltenderController::OnDestroy() {
  log_.Action("Reeltender zerstören"_ansi);
  if (launch_.FirstPlayStarted) {
    ports_.hook.Remove();
    log_.Detail("Hook entfernt");
  }
  log_.Detail("Reeltender zerstört\n"_ansi);
}

// Everything a playback changed outside the program goes back; each failure
// is logged and the next step still runs.
void ReeltenderController::RestoreAfterPlayback() {
  RestoreGameConfig();

  // Before any playback the folders are empty and these names resolve
  // against the program's folder, as the working directory would.
  const std::string exec = FolderOrProgram(launch_.Folders.ExecFolder);
  const std::string demos = FolderOrProgram(launch_.Folders.DemoFolder);
  // What a script write cut short by a kill left behind.
  RemoveFile(ScriptTemporaryName(exec + state_.demo.ScriptName));
  if (FileExists(exec + state_.demo.ScriptName)) {
    log_.Detail(RemoveFile(exec + state_.demo.ScriptName)
                    ? "TAV_Reeltender.cfg gelöscht"_ansi
                    : std::string("TAV_Reeltender.cfg konnte nicht gelöscht werden!"_ansi));
  }
  if (FileExists(demos + "TAV_Reeltender.dem") && launch_.DemoCopied) {
    log_.Detail(RemoveFile(demos + "TAV_Reeltender.dem")
                    ? "TAV_Reeltender.dem gelöscht"_ansi
                    : std::string("TAV_Reeltender.dem konnte nicht gelöscht werden!"_ansi));
  }
  RestoreLaunchOptions();
  RestoreVideoSettings();
  RemoveCustomConfigCopy();
}

// Without a playback the copy lies in the program's folder (script-only start).
void ReeltenderController::RemoveCustomConfigCopy() {
  if (!launch_.CustomConfigCopied) return;
  log_.Detail(RemoveFile(FolderOrProgram(launch_.Folders.ExecFolder) + "TAV_CustomConfig.cfg")
                  ? "TAV_CustomConfig.cfg gelöscht"_ansi
                  : std::string("TAV_CustomConfig.cfg konnte nicht gelöscht werden!"_ansi));
}
