// The demo "browse" button.
#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"

void ReeltenderController::RefuseAnotherMod() {
  log_.Detail("Falsches Game / falscher Mod!");
  // The message names the engine and mod of the first launch.
  Say("To play a demo of another Half-Life Mod than \"" + EngineName(playback_.Launch().FirstEngine) + " \\ " +
                        playback_.Launch().FirstMod + "\" you have to\nrestart the TAV Reeltender.");
}

void ReeltenderController::BrowseDemo() {
  log_.Action("Demo-Suche");
  TakeEdits();
  const DemoInfo& demo = model_.demo;
  // With no demo yet the dialog opens in the Steam account folder, else at the current demo's
  // path.
  const std::string initialFolder = demo.Path.empty() ? model_.steam.AccountFolder() : demo.Path;

  const std::optional<std::string> chosen = view_.ChooseDemoFile(initialFolder);
  // Set back to the program folder after the dialog, whether or not a file was chosen.
  ports_.environment.SetWorkingDirectory(programFolder_);
  if (!chosen) {
    log_.Detail("Keine Demo ausgewählt!");
  } else {
    TakeChosenDemo(*chosen);
  }
  Render();
  log_.Detail("Demo-Suche beendet\n");
}

// Files dropped on the window: the first demo among them is taken as if
// chosen with "browse"; everything else is left alone.
void ReeltenderController::DropFiles(const std::vector<std::string>& files) {
  log_.Action("Dateien abgelegt");
  TakeEdits();
  bool taken = false;
  for (const std::string& file : files) {
    // Example: a.txt, b.DEM, c.dem leave a and c ignored and take b; the suffix test ignores case.
    if (taken || !text::EndsWith(text::ToLower(file), ".dem")) {
      log_.Detail("Ignoriert = " + file);
      continue;
    }
    TakeChosenDemo(file);
    taken = true;
  }
  Render();
  log_.Detail("Dateien abgelegt beendet\n");
}

void ReeltenderController::TakeChosenDemo(const std::string& chosen) {
  DemoInfo& demo = model_.demo;
  demo.FileName = path::FileNameOf(chosen);
  demo.Path = chosen;
  unopenableToldFor_.clear();  // chosen anew: a failure is told again
  // Clearing the moment also restores the plain Play tooltip.
  SetMoment(std::nullopt);
  log_.Detail("Demo-Datei = " + demo.FileName);
  log_.Detail("Demo-Pfad = " + demo.Path);
  Render();

  SteamInstall& steam = model_.steam;
  // Lowered in place so a "Steam.exe" path passes the suffix test.
  text::LowerInPlace(steam.SteamExe);
  const bool exists = FileExists(demo.Path);
  const bool playable = !steam.SteamExe.empty() && !demo.FileName.empty() && exists &&
                        text::EndsWith(steam.SteamExe, "steam.exe");
  // Provisional: LoadDemo turns it off for an unrecognised file, and the mod check below for
  // another mod.
  model_.playEnabled = playable;
  model_.demoColour = exists ? FieldColour::LightBlue : FieldColour::LightRed;
  model_.fixDemoEnabled = exists;
  // Records whether the list is collapsed, since ScanPlayerList then reads nothing from this demo.
  playerListStale_ = playerListCollapsed_;

  TakeEdits();
  LoadDemo();
  log_.Detail("Spiel = " + EngineName(demo.engine));
  log_.Detail("Mod = " + demo.Mod);
  log_.Detail("Demo-Map = " + demo.Map);
  log_.Detail("Demo-Größe = " + demo.SizeText);
  log_.Detail("Demo-Datum = " + demo.DateText);
  log_.Detail(demo.Hltv ? "HLTV-Demo = ja" : "HLTV-Demo = nein");
  SelectDemoCommand();

  // Checked after LoadDemo has read the header; only a recognised demo of the first launch's mod
  // reaches the resolution choice.
  if (!DemoRecognised()) {
    log_.Detail("Keine Demo!");
  } else if (playback_.IsAnotherModThanTheFirst(model_.demo)) {
    model_.playEnabled = false;
    RefuseAnotherMod();
  } else {
    PrepareResolutionChoice();
  }
}
