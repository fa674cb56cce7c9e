// The demo "browse" button.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "ui/resource.h"

void ReeltenderController::RefuseAnotherMod() {
  log_.Detail("Falsches Game / falscher Mod!");
  view_.ShowMessage("To play a demo of another Half-Life Mod than \"" + playback_.Launch().FirstGame + " \\ " +
                        playback_.Launch().FirstMod + "\" you have to\nrestart the TAV Reeltender.",
                    kMessageCaption, MessageIcon::Information);
}

void ReeltenderController::BrowseDemo() {
  log_.Action("Demo-Suche");
  view_.TakeFields(state_);
  const DemoInfo& demo = state_.demo;
  const std::string initialFolder = demo.Path.empty() ? state_.steam.AccountFolder() : demo.Path;

  const std::optional<std::string> chosen = view_.ChooseDemoFile(initialFolder);
  ports_.environment.SetWorkingDirectory(programFolder_);
  if (!chosen) {
    log_.Detail("Keine Demo ausgewählt!"_ansi);
  } else {
    TakeChosenDemo(*chosen);
  }
  view_.ShowFields(state_);
  log_.Detail("Demo-Suche beendet\n");
}

// Files dropped on the window: the first demo among them is taken as if
// chosen with "browse"; everything else is left alone.
void ReeltenderController::DropFiles(const std::vector<std::string>& files) {
  log_.Action("Dateien abgelegt");
  view_.TakeFields(state_);
  bool taken = false;
  for (const std::string& file : files) {
    if (taken || !text::EndsWith(text::ToLower(file), ".dem")) {
      log_.Detail("Ignoriert = " + file);
      continue;
    }
    TakeChosenDemo(file);
    taken = true;
  }
  view_.ShowFields(state_);
  log_.Detail("Dateien abgelegt beendet\n");
}

void ReeltenderController::TakeChosenDemo(const std::string& chosen) {
  DemoInfo& demo = state_.demo;
  demo.FileName = path::FileNameOf(chosen);
  demo.Path = chosen;
  unopenableToldFor_.clear();  // chosen anew: a failure is told again
  log_.Detail("Demo-Datei = " + demo.FileName);
  log_.Detail("Demo-Pfad = " + demo.Path);
  view_.ShowFields(state_);

  SteamInstall& steam = state_.steam;
  text::LowerInPlace(steam.SteamExe);
  const bool exists = FileExists(demo.Path);
  const bool playable = !steam.SteamExe.empty() && !demo.FileName.empty() && exists &&
                        text::EndsWith(steam.SteamExe, "steam.exe");
  view_.EnableControl(IDC_PLAY, playable);
  view_.EnableControl(IDC_FIX_DEMO, playable);
  demoFieldBrush_ = exists ? FieldColour::LightBlue : FieldColour::LightRed;
  view_.EnableControl(IDC_FIX_DEMO, exists);
  view_.InvalidateAll();
  playerListStale_ = playerListCollapsed_;

  view_.TakeFields(state_);
  LoadDemo();
  log_.Detail("Spiel = " + demo.Game);
  log_.Detail("Mod = " + demo.Mod);
  log_.Detail("Demo-Map = " + demo.Map);
  log_.Detail("Demo-Größe = "_ansi + demo.SizeText);
  log_.Detail("Demo-Datum = " + demo.DateText);
  log_.Detail(demo.Hltv ? "HLTV-Demo = ja" : "HLTV-Demo = nein");
  SelectDemoCommand();

  if (!DemoRecognised()) {
    log_.Detail("Keine Demo!");
  } else if (playback_.IsAnotherModThanTheFirst(state_.demo)) {
    view_.EnableControl(IDC_PLAY, false);
    RefuseAnotherMod();
  } else {
    PrepareResolutionChoice();
  }
}
