// Sorting what the game recorded into one folder per demo and recording.
#include "app/reeltender_controller.h"

void ReeltenderController::OrganizeStartmovieOutput() {
  log_.Action("Bitmaps verschieben");
  log_.Detail("Taste F9-F11 losgelassen");
  ports_.clock.Sleep(1000);  // the game finishes its last files meanwhile
  // Before any playback there is no game folder: the program's own is used.
  const std::string pictures = playback_.FolderOrProgram(playback_.Launch().Folders.PictureFolder);
  recordings_.Sort(pictures, model_.demo.FileName, model_.demo.engine == Engine::Source);
  log_.Detail("Bitmaps verschieben beendet\n");
}
