// "Play": prepares the game for the current demo and starts it through Steam.
#include "app/options_storage.h"
#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "games/game_place.h"
#include "games/game_table.h"
#include "script/demo_actions.h"

namespace {

// Play asks no startmovie question.
constexpr int kNoDialog = 12345;

}  // namespace

bool ReeltenderController::PlayAllowedForDemo() {
  // What an earlier run changed for a game out of reach is put back first,
  // if the game can be reached now; its journal is no playback's to replace.
  if (playback_.JournalPending()) {
    playback_.RecoverInterruptedRun(model_.demo, model_.steam);
    if (playback_.JournalPending()) return false;
  }
  // Another copy's playback: its journal is not this run's to write.
  if (playback_.AnotherCopyPlays()) {
    log_.Detail("Wiedergabe einer anderen Reeltender-Instanz offen!");
    Say("Another TAV Reeltender is still playing a demo.\nPlease close it first.");
    return false;
  }
  if (playback_.IsAnotherModThanTheFirst(model_.demo)) {
    RefuseAnotherMod();
    return false;
  }
  return true;
}

void ReeltenderController::PlayDemo() {
  log_.Action("Demo starten");
  DemoInfo& demo = model_.demo;
  SteamInstall& steam = model_.steam;

  // A demo whose engine or mod is not known, or whose mod name is not a
  // plain folder name, changes nothing anywhere.
  if (!GameSupported(demo.engine, demo.Mod)) {
    log_.Detail("Kein Spielprofil für diese Demo!\n");
    Say("This demo's game is not supported (\"" + EngineName(demo.engine) + "\" / \"" + demo.Mod + "\").");
    return;
  }

  if (!PlayAllowedForDemo()) {
    log_.Detail("Demo starten beendet\n");
    return;
  }
  steam.ReadLibraries();
  // Where the game is; its folder probes' log lines belong to the folder step below.
  std::vector<std::string> folderLog;
  const std::optional<GamePlace> place =
      FindGamePlace(steam, demo.engine, demo.Mod, steam.Language, FileExists,
                    [&](const std::string& line) { folderLog.push_back(line); });
  if (!place) {
    const bool updating = GameBeingUpdated(steam, demo.engine, demo.Mod, FileExists);
    log_.Detail(updating ? "Spiel wird von Steam aktualisiert!\n" : "Spiel nicht installiert!\n");
    Say(GameTitle(demo.engine, demo.Mod) +
        (updating ? " is being updated by Steam; try again when it is done." : " is not installed in any of Steam's libraries."));
    return;
  }

  steam.Language = place->Language;  // as the folders and the journal use it
  if (const auto game = playback_.GameWindow()) {
    ports_.windows.Close(*game);
    log_.Detail("Bereits geöffnetes Fenster geschlossen!");
  }
  TakeEdits();

  int result = kNoDialog;
  if (model_.options.ShowStartmovieDialog) {
    if (demo.engine == Engine::HalfLife) {
      log_.Detail("Startmovie-Dialog geöffnet");
      Render();
      result = view_.RunDialog(SubDialog::StartmovieSettings);
    } else if (demo.engine == Engine::Source) {
      log_.Detail("Startmovie-Dialog (AVI/Bitmaps) geöffnet");
      Render();
      result = view_.RunDialog(SubDialog::AviBitmap);
    }
  }
  if (result != dialog_result::kOptionsSaved && result != kNoDialog) {
    log_.Detail("Startmovie-Dialog abgebrochen!\n");
    return;
  }

  const bool videos = demo.engine == Engine::Source && ProgramSettings().Read(settings::kAviBitmaps) == "0";
  if (!model_.options.ShowStartmovieDialog || videos) {
    ports_.hook.Remove();
    log_.Detail("Hook entfernt");
  } else {
    ports_.hook.Install(windowTitle_);
    log_.Detail("Hook gestartet");
  }

  log_.Detail(demo.engine == Engine::Source ? "HL2-Demo" : "HL1-Demo");
  for (const std::string& line : folderLog) log_.Detail(line);
  momentStart_ = StartOfMoment();
  // A Source demo starts at the moment by playback actions beside a copy of it.
  const bool skipActions = momentStart_ && demo.engine == Engine::Source;
  if (!playback_.Prepare(steam, demo, *place, skipActions)) {
    momentStart_.reset();
    return;
  }
  if (skipActions && !playback_.PlaceSkipActions(SourceSkipActions(momentStart_->tick))) {
    momentStart_.reset();
    Say("The file that starts the demo at the moment could not be written in\n\n" +
        playback_.Launch().Folders.DemoFolder + "\n\nThe demo plays from its start.");
  }
  demosPlayed_.push_back(demo.Path);
  RememberDemo(ports_.registry, demo);
  TakeEdits();

  const PlaybackFolders& folders = playback_.Launch().Folders;
  if (WriteControlScript(folders.ExecFolder + demo.ScriptName)) {
    log_.Detail("TAV_Reeltender.cfg erstellt");
  } else {
    log_.Detail("TAV_Reeltender.cfg (" + folders.ExecFolder + ") konnte nicht erstellt werden!");
  }
  momentStart_.reset();
  log_.Detail("FPS Normal = " + recordFps_[0]);
  log_.Detail("FPS langsam = " + recordFps_[1]);
  log_.Detail("FPS sehr langsam = " + recordFps_[2]);
  playback_.PatchGameConfig(demo);

  const std::string speed = std::to_string(model_.speed);
  ProgramSettings().Write(settings::kSpeed, speed);
  log_.Detail("Speed = " + speed);

  if (model_.options.LaunchFraps) {
    platform::ShellRequest fraps;
    fraps.verb.clear();
    fraps.file = steam.FrapsDir + path::kSeparator + "fraps.exe";
    fraps.show = platform::ShowMode::Minimized;
    log_.Detail(ports_.shell.Execute(fraps) > 32 ? "Fraps gestartet" : "Fraps konnte nicht gestartet werden!");
  }
  TakeEdits();
  // The later Source games read no key of Valve's: they are told on the command line.
  std::string video;
  if (place->VideoOnCommandLine) {
    video = PlaybackSession::VideoArguments(model_.options.Windowed, model_.resolution);
  } else {
    playback_.ApplyVideoSettings(demo, model_.options.Windowed, model_.resolution);
  }
  playback_.RecordFirstPlay(demo);
  ports_.shell.AddRecentDocument(demo.Path);
  log_.Detail("Alle Fenster minimiert");

  const std::string parameters =
      place->Applaunch + video + (demo.engine == Engine::Source && !model_.options.ShowStartmovieDialog ? " +demoui " : "") +
      " " + model_.options.LaunchOptions;
  log_.Detail("Steam.exe-Pfad = " + steam.SteamExe);
  log_.Detail("Parameter = " + parameters);
  log_.Detail("Demo-Datei = " + demo.FileName);
  log_.Detail("Demp-Pfad = " + demo.Path);
  platform::ShellRequest start;
  start.file = steam.SteamExe;
  start.parameters = parameters;
  log_.Detail(ports_.shell.Execute(start) > 32 ? "Steam.exe gestartet" : "Steam.exe konnte nicht gestartet werden!");

  Render();
  ports_.shell.MinimizeAllWindows();
  log_.Detail(view_.MinimizeWindow() ? "Eigenes Fenster minimiert" : "Eigenes Fenster konnte nicht minimiert werden!");
  log_.Detail("Demo starten beendet\n");
}
