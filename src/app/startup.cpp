// Start-up of the main window and the single-instance rule.
#include "app/command_line.h"
#include "app/demo_reading.h"
#include "app/options_storage.h"
#include "app/reeltender_controller.h"
#include "core/file_io.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "games/steam_discovery.h"

namespace {

constexpr const char* kExecutableName = "Reeltender.exe";

// A file can be made in the folder (and is removed again).
bool CanWriteIn(const std::string& folder) {
  const std::string probe = folder + "Reeltender.write-test";
  if (IsRegularFile(probe)) RemoveFile(probe);  // left by a run killed right here
  if (!CreateNewFile(probe)) return false;
  RemoveFile(probe);
  return true;
}

std::string DebugModeMessage(const std::string& logPath) {
  return "Debug mode enabled. Information is written into following file:\n\n\"" + logPath +
         "\"\n\nTo disable the debug mode, open the \"Reeltender.ini\" and set WriteLog to 0.";
}

}  // namespace

ReeltenderController::ReeltenderController(Ports ports, MainView& view)
    : ports_(std::move(ports)),
      view_(view),
      log_(platform::TimeOf(ports_.clock)),
      playback_({ports_.registry, ports_.attributes, ports_.windows}, log_, *this) {}

bool ReeltenderController::OnInitDialog(const std::string& commandLineArgument) {
  log_.SetEnabled(false);
  const std::string commandLine = text::ToLower(commandLineArgument);
  // A relative path is the start folder's: read before the program's folder
  // becomes the current one.
  if (!commandLine.empty()) {
    commandLineDemo_ = DemoFromCommandLine(commandLine);
    if (path::IsRelative(commandLineDemo_.Path)) {
      commandLineDemo_.Path = text::ToLower(path::AsFolder(ports_.environment.WorkingDirectory())) + commandLineDemo_.Path;
    }
  }

  programFolder_ = path::FolderOf(ports_.environment.ModulePath());
  playback_.SetProgramFolder(programFolder_);
  ports_.environment.SetWorkingDirectory(programFolder_);
  settingsFile_ = ports_.openSettings(programFolder_ + "Reeltender.ini");
  log_.SetFileName(programFolder_ + "Debug.txt");

  EnableDebugLogFromSettings();
  const std::string executable = programFolder_ + kExecutableName;
  log_.Action("Reeltender initialisieren");
  log_.Detail("Programm: " + executable);
  ports_.environment.SetWorkingDirectory(programFolder_);

  programVersion_ = ports_.environment.ProductVersion(executable);
  log_.Detail("Version: " + programVersion_);
  if (!programVersion_.empty()) windowTitle_ = "TAV Reeltender V" + programVersion_;

  // A journal belongs to a run that is gone only when no other copy runs.
  const bool anotherCopyRuns = EnforceSingleInstance(!commandLine.empty());
  playback_.SetAnotherCopyRuns(anotherCopyRuns);
  // Steam is read for the recovery only where a run left its journal behind.
  if (!anotherCopyRuns && playback_.JournalLeftBehind()) {
    playback_.RecoverInterruptedRun(model_.demo, FindSteamInstall(ports_.registry, ChosenSteamOf(ProgramSettings())));
  }
  // Settings, log, library index and the record of a playback live beside
  // the program: said once here, and Play refuses while it stays so.
  if (!anotherCopyRuns && !CanWriteIn(programFolder_)) {
    log_.Detail("Programmordner nicht beschreibbar!");
    Say("TAV Reeltender cannot write to its folder\n\n" + programFolder_ +
                          "\n\nso it cannot keep its settings, its debug log, its demo library or its record of "
                          "what it changes for a game, and demos cannot be played. Please move TAV Reeltender "
                          "to a folder of your own (not below Program Files).");
  }
  model_.title = windowTitle_;
  model_.speed = StoredSpeed(ProgramSettings());
  if (ProgramSettings().ToolTipsOn()) {
    model_.tooltips = true;
  } else {
    log_.Detail("Tooltips deaktiviert");
  }
  DiscoverSteam();

  const RememberedDemo last = LastDemo(ports_.registry, log_);
  model_.demo.FileName = last.fileName;
  model_.demo.Path = last.path;
  Render();
  model_.options = StoredOptions(ProgramSettings());
  Render();
  // A refused demo was said once: the copy that leaves does not read it again.
  if (!commandLine.empty() && !leavingForRunningCopy_) TakeDemoFromCommandLine();
  log_.Detail("Demo-Pfad = " + model_.demo.Path);
  log_.Detail("Demo-Datei = " + model_.demo.FileName);

  TestUsability();
  LoadDemo();
  log_.Detail("Spiel = " + EngineName(model_.demo.engine));
  log_.Detail("Mod = " + model_.demo.Mod);
  // After an interrupted run whose game still runs, the run's state goes on
  // and the registry holds what its playback wrote.
  const LaunchState& launch = playback_.Launch();
  if (launch.FirstPlayStarted) {
    if (launch.VideoSettingsKey.empty()) playback_.ReadVideoSettings(DemoSettingsKey(launch.FirstEngine, launch.FirstMod));
    OfferResolutions();
  } else {
    PrepareResolutionChoice();
  }
  TakeEdits();
  log_.Detail("Initialisierung beendet\n");
  if (ProgramSettings().IsOn(settings::kWriteConfigsOnly)) WriteSampleScripts();
  return true;
}

void ReeltenderController::EnableDebugLogFromSettings() {
  if (!ProgramSettings().IsOn(settings::kWriteLog)) return;
  log_.SetEnabled(true);
  Say(DebugModeMessage(log_.FileName()));
}

bool ReeltenderController::EnforceSingleInstance(bool haveCommandLine) {
  if (!ports_.environment.CreateInstanceMutex(kInstanceMutexName)) return false;

  // Without a title there is nothing to look for: an empty title would match
  // any untitled window.
  std::optional<platform::WindowHandle> running;
  if (!windowTitle_.empty()) running = ports_.windows.FindByTitle(windowTitle_);

  // A demo this copy could not show leaves the running copy as it is.
  const std::string refused = haveCommandLine ? WhyDemoCannotBeShown(commandLineDemo_.Path) : "";
  if (!refused.empty()) {
    log_.Detail("Demo über Parameter nicht lesbar, die laufende Instanz bleibt = " + commandLineDemo_.Path);
    Say(refused + "\n\nThe TAV Reeltender that is already open stays as it is.");
  }
  if (!haveCommandLine || !refused.empty()) {
    if (running) ports_.windows.Post(*running, kMsgBringToFront, 0, 0);
    log_.Detail("Reeltender in den Vordergrund (Bereits geöffnet)\n");
    leavingForRunningCopy_ = true;
    view_.RequestClose();
  } else {
    if (running) ports_.windows.Post(*running, kMsgCloseForNewDemo, 0, 0);
    log_.Detail("Reeltender beenden (neue Demo)\n");
  }
  return true;
}

void ReeltenderController::TakeDemoFromCommandLine() {
  log_.Detail("Demo über Parameter geladen");
  model_.demo.FileName = commandLineDemo_.FileName;
  model_.demo.Path = commandLineDemo_.Path;
  if (commandLineDemo_.moment) SetMoment(MomentOf(*commandLineDemo_.moment));
  Render();
}

// Colours the Steam and demo fields and enables "Play" and "Fix demo" when
// both Steam and the demo are usable.
void ReeltenderController::TestUsability() {
  SteamInstall& steam = model_.steam;
  DemoInfo& demo = model_.demo;

  text::LowerInPlace(steam.SteamExe);
  model_.steamColour = SteamInstallValid(steam) ? FieldColour::LightBlue : FieldColour::LightRed;

  bool demoUsable = false;
  if (FileExists(demo.Path)) {
    text::LowerInPlace(demo.Path);
    demoUsable = text::EndsWith(demo.Path, ".dem");
  }
  model_.demoColour = demoUsable ? FieldColour::LightBlue : FieldColour::LightRed;
  log_.Detail(demoUsable ? "Demo-Pfad existiert" : "Demo-Pfad existiert nicht");

  const bool playable = SteamCanPlay(steam) && !demo.FileName.empty() && FileExists(demo.Path) &&
                        text::EndsWith(demo.FileName, ".dem");
  if (playable) {
    model_.playEnabled = true;
    model_.fixDemoEnabled = true;
  }

  model_.playersColour = FieldColour::Grey;
  model_.players.push_back("No playerinfo supported");
  // The tests lower-cased the Steam path and the demo path in place; the
  // controls show it so, and later reads of the controls keep it.
  Render();
}
