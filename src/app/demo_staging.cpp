// Putting the demo where the game plays it from.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/file_system.h"

namespace {

constexpr const char* kStagedName = "TAV_Reeltender.dem";

// The console refuses names with these characters (CP1252 bytes).
bool HasSpecialCharacters(const std::string& fileName) {
  // Only the stem is searched, with the last four characters cut: "my-demo.dem" has stem "my-demo"
  // and counts; a name shorter than four characters has an empty stem.
  static const std::string kSpecial = "äöüÄÖÜß-.:,; "_ansi;
  const std::string stem = fileName.substr(0, fileName.size() - std::min<size_t>(4, fileName.size()));
  return stem.find_first_of(kSpecial) != std::string::npos;
}

}  // namespace

bool ReeltenderController::StageDemo() {
  const DemoInfo& demo = state_.demo;
  const std::string& folder = launch_.Folders.DemoFolder;
  const std::string staged = folder + kStagedName;

  // A demo outside the game's demo folder has to be copied in as the staged file.
  if (folder + demo.FileName != demo.Path) {
    launch_.DemoInGameFolder = false;
    launch_.DemoCopied = true;
    log_.Detail("Demo nicht im Standard-Verzeichnis!");
  } else {
    log_.Detail("Demo im Standard-Verzeichnis");
    launch_.DemoInGameFolder = true;
  }
  // Special characters force the copy even for a demo already in the folder.
  if (HasSpecialCharacters(demo.FileName)) {
    log_.Detail("Sonderzeichen im Demo-Namen enthalten!");
    launch_.DemoInGameFolder = false;
    launch_.DemoCopied = true;
  }
  // A staged file from an earlier play is removed first, even when the demo plays in place.
  if (FileExists(staged) && !RemoveFile(staged)) {
    log_.Detail("Alte TAV_Reeltender.dem konnte nicht gelöscht werden!"_ansi);
  }
  if (launch_.DemoInGameFolder) return true;

  // A missing folder is told but returns true, as when nothing has to be copied; only a failed
  // copy returns false.
  if (!PathIsFolder(folder)) {
    view_.ShowMessage("Standard demo-folder\n\n" + folder + "\n\ndoesn't exist!\n\nPlease read the Readme.txt!",
                      "Reeltender", MessageIcon::Information);
    log_.Detail("Standard-Demo-Verzeichnis existiert nicht!");
    return true;
  }
  log_.Detail("Standard-Demo-Verzeichnis existiert");
  view_.SetWaitCursor(true);
  view_.ShowStatus("Copying demo into default directory.");
  // Removal is tried again here in case the first attempt failed.
  if (FileExists(staged)) {
    log_.Detail("TAV_Reeltender.dem bereits vorhanden!");
    log_.Detail(RemoveFile(staged)
                    ? "TAV_Reeltender.dem erfolgreich gelöscht"_ansi
                    : std::string("TAV_Reeltender.dem konnte nicht gelöscht werden!"_ansi));
  }
  // Journal runs before the copy, after the wait cursor and status are up.
  Journal();
  const bool copied = CopyFileTo(demo.Path, staged);
  view_.HideStatus();
  view_.SetWaitCursor(false);
  if (!copied) {
    view_.ShowMessage("Couldn't copy the demo into the standard demo-folder \"" + folder +
                          "\".\n\nPlease read the Readme.txt!",
                      "Reeltender", MessageIcon::Information);
    log_.Detail("Demo konnte nicht ins Standard-Demo-Verzeichnis kopiert werden!");
    return false;
  }
  log_.Detail("Demo ins Standard-Demo-Verzeichnis kopiert");
  return true;
}
