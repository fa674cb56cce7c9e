/*
 * The controller's side of the library window: it builds the DemoLibrary, takes a demo chosen
 * there as the main window's, answers whether a path was played this run, and switches the "Open
 * .dem files" offer, keeping the created-keys text in the program settings between switching on
 * and off.
 */
#include <algorithm>

#include "app/dem_association.h"
#include "app/reeltender_controller.h"
#include "games/steam_install.h"

std::unique_ptr<DemoLibrary> ReeltenderController::MakeLibrary(std::function<void()> wake) {
  // The installed games' folders where Steam can be read; the user's own folders always.
  std::optional<SteamInstall> steam;
  // Steam's folders are passed only when SteamGamesReadable; otherwise the library gets no
  // install.
  if (SteamGamesReadable(model_.steam)) steam = model_.steam;
  return std::make_unique<DemoLibrary>(ProgramSettings(), log_, steam, programFolder_ + "Reeltender.library",
                                       std::move(wake));
}

void ReeltenderController::ChooseDemoFromLibrary(const std::string& path) {
  log_.Action("Demo aus der Bibliothek");
  TakeEdits();
  TakeChosenDemo(path);
  Render();
  log_.Detail("Demo aus der Bibliothek beendet\n");
}

bool ReeltenderController::DemoPlayedInThisRun(const std::string& path) const {
  return std::find(demosPlayed_.begin(), demosPlayed_.end(), path) != demosPlayed_.end();
}

bool ReeltenderController::DemFilesOffered() {
  return DemFilesOfferProgram(ports_.registry, ports_.environment.ModulePath());
}

void ReeltenderController::OfferDemFiles(bool on) {
  // Ticked twice, the keys it created the first time stay known.
  if (on == DemFilesOffered()) return;
  Settings settings = ProgramSettings();
  if (on) {
    settings.Write(settings::kLibraryCreatedKeys, OfferForDemFiles(ports_.registry, ports_.environment.ModulePath()));
    log_.Detail(".dem-Dateien öffnen mit Reeltender: an");
  } else {
    // The keys recorded at switch-on are removed, then the record is emptied.
    RemoveDemOffer(ports_.registry, settings.Read(settings::kLibraryCreatedKeys));
    settings.Write(settings::kLibraryCreatedKeys, "");
    log_.Detail(".dem-Dateien öffnen mit Reeltender: aus");
  }
}
