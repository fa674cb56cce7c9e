// The "options" button: the user's own config for every playback.
#include "app/reeltender_controller.h"

// Runs the config options dialog from the program folder and, unless it was cancelled, logs the
// custom-config settings it left behind.
void ReeltenderController::EditConfigOptions() {
  ports_.environment.SetWorkingDirectory(programFolder_);
  log_.Action("Config Options bearbeiten");
  Render();
  const int result = view_.RunDialog(SubDialog::ConfigOptions);
  // Cancelling returns before the settings are read, so nothing about them is logged.
  if (result == dialog_result::kConfigCancelled) {
    log_.Detail("Dialog abgebrochen!\n");
    return;
  }
  if (result == dialog_result::kConfigSaved) log_.Detail("Config Options gespeichert");
  // Read after the dialog, so the log shows what the dialog saved.
  Settings settings = ProgramSettings();
  log_.Detail("ExecuteCustomConfig = " + settings.Read(settings::kLoadCustomConfig));
  log_.Detail("ExecuteCustomConfig = " + settings.Read(settings::kCustomConfig));
  ports_.environment.SetWorkingDirectory(programFolder_);
  log_.Detail("Config Options bearbeiten beendet\n");
}
