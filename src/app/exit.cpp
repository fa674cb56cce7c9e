// Closing the main window and its destruction.
#include <filesystem>
#include <system_error>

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
  RemoveCustomConfigCopy();
  log_.Detail("Reeltender beendet\n");
  view_.EndDialog(kDialogCancel);
}

void ReeltenderController::OnDestroy() {
  log_.Action("Reeltender zerstören"_ansi);
  log_.Detail("Reeltender zerstört\n"_ansi);
}

// Without a playback the copy lies in the program's folder (script-only start).
void ReeltenderController::RemoveCustomConfigCopy() {
  if (!launch_.CustomConfigCopied) return;
  const std::string& folder = launch_.Folders.ExecFolder;
  std::error_code error;
  log_.Detail(std::filesystem::remove((folder.empty() ? programFolder_ : folder) +
                                          "TAV_CustomConfig.cfg",
                                      error)
                  ? "TAV_CustomConfig.cfg gelöscht"_ansi
                  : std::string("TAV_CustomConfig.cfg konnte nicht gelöscht werden!"_ansi));
}
