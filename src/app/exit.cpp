// Closing the main window and its destruction.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"

void ReeltenderController::OnCancel() {
  log_.Action("Reeltender beenden");
  // A copy that leaves for the running one has nothing to put back, and no
  // reason to wait for the game.
  if (leavingForRunningCopy_) {
    log_.Detail("Reeltender beendet\n");
    view_.EndDialog(dialog_result::kMainWindowClosed);
    return;
  }
  if (playback_.GameWindow()) {
    log_.Detail("Mod-Fenster noch offen!");
    view_.ShowMessage(
        "Please close the mod-window first.\nOtherwise the config.cfg will be overwritten!",
        "TAV Reeltender - information", MessageIcon::Information);
    log_.Detail("Reeltender beenden abgebrochen!\n");
    return;
  }
  SavePlaybackOptions();
  view_.RemoveTrayIcon();
  playback_.PutBack(state_.demo);
  log_.Detail("Reeltender beendet\n");
  view_.EndDialog(dialog_result::kMainWindowClosed);
}

void ReeltenderController::OnDestroy() {
  log_.Action("Reeltender zerstören"_ansi);
  if (playback_.Launch().FirstPlayStarted) {
    ports_.hook.Remove();
    log_.Detail("Hook entfernt");
  }
  log_.Detail("Reeltender zerstört\n"_ansi);
}
