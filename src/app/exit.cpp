// Closing the main window and its destruction.
#include "app/options_storage.h"
#include "app/reeltender_controller.h"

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
    Tell("Please close the mod-window first.\nOtherwise the config.cfg will be overwritten!",
         "TAV Reeltender - information");
    log_.Detail("Reeltender beenden abgebrochen!\n");
    return;
  }
  SavePlaybackOptions();
  playback_.PutBack(model_.demo);
  log_.Detail("Reeltender beendet\n");
  view_.EndDialog(dialog_result::kMainWindowClosed);
}

void ReeltenderController::OnSessionEnd() {
  log_.Action("Sitzung endet");
  if (leavingForRunningCopy_) return;
  // The system gives a program a few seconds here; the game quits meanwhile.
  constexpr int kStep = 250, kWaitAtMost = 4000;
  for (int waited = 0; playback_.GameWindow() && waited < kWaitAtMost; waited += kStep) ports_.clock.Sleep(kStep);
  if (playback_.GameWindow()) {
    log_.Detail("Mod-Fenster noch offen, das Journal bleibt bis zum nächsten Start!\n");
    return;
  }
  SavePlaybackOptions();
  playback_.PutBack(model_.demo);
  log_.Detail("Vor dem Sitzungsende zurückgesetzt\n");
}

void ReeltenderController::OnDestroy() {
  log_.Action("Reeltender zerstören");
  if (playback_.Launch().FirstPlayStarted) {
    ports_.hook.Remove();
    log_.Detail("Hook entfernt");
  }
  log_.Detail("Reeltender zerstört\n");
}

void ReeltenderController::SavePlaybackOptions() {
  TakeEdits();
  StoreOptions(ProgramSettings(), model_, log_);
}
