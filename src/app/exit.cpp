// Closing the main window and its destruction.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"

void ReeltenderController::OnCancel() {
  log_.Action("Reeltender beenden");
  if (ports_.windows.FindByClass(kGameWindowClass)) {
    log_.Detail("Mod-Fenster noch offen!");
    view_.ShowMessage(
        "Please close the mod-window first.\nOtherwise the config.cfg will be overwritten!",
        "TAV Reeltender - information", MessageIcon::Information);
    log_.Detail("Reeltender beenden abgebrochen!\n");
    return;
  }
  if (storeSettingsOnExit_) SavePlaybackOptions();
  log_.Detail("Reeltender beendet\n");
  view_.EndDialog(kDialogCancel);
}

void ReeltenderController::OnDestroy() {
  log_.Action("Reeltender zerstören"_ansi);
  log_.Detail("Reeltender zerstört\n"_ansi);
}
