// Writing the control script for a playback or as a sample.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/file_io.h"
#include "core/file_system.h"
#include "script/control_script.h"

namespace {

constexpr const char* kCustomConfigCopy = "TAV_CustomConfig.cfg";

}  // namespace

// The script is written beside its place and then moved there, so a failure
// part-way never leaves a cut script in the game's folder.
bool ReeltenderController::WriteControlScript(const std::string& path) {
  const std::string temporary = ScriptTemporaryName(path);
  UniqueFile file = OpenFile(temporary, "wb");
  if (!file) return false;

  view_.TakeFields(state_);
  Settings settings = ProgramSettings();
  const std::string& game = state_.demo.Game;
  if (game == "HL") {
    recordFps_[0] = StartmovieFps(settings.Read(settings::kFpsNormal));
    recordFps_[1] = StartmovieFps(settings.Read(settings::kFpsLangsam));
    recordFps_[2] = StartmovieFps(settings.Read(settings::kFpsSehrLangsam));
  }
  playCommand_ = PlayCommandFor(game, settings.Read(settings::kHLDemoCommand));

  ControlScriptInputs in;
  in.Game = game;
  in.DemoName = launch_.DemoInGameFolder ? state_.demo.FileName : "TAV_Reeltender.dem";
  in.Options = state_.options;
  in.SpeedIndex = view_.SelectedSpeed();
  in.Version = programVersion_;
  in.FpsNormal = recordFps_[0];
  in.FpsSlow = recordFps_[1];
  in.FpsVerySlow = recordFps_[2];
  in.SourcePictures = settings.Read(settings::kAviBitmaps) == "1";
  in.ExecCustomConfig = CopyCustomConfig();
  in.PlayCommand = playCommand_;

  const std::string script = ComposeControlScript(in);
  const bool written = std::fwrite(script.data(), 1, script.size(), file.get()) == script.size() &&
                       std::fflush(file.get()) == 0;
  file.reset();
  if (!written || !ReplaceFileWith(temporary, path)) {
    RemoveFile(temporary);
    return false;
  }
  return true;
}

// Before each script an old copy goes; the user's config is copied anew
// when it is to be executed. True when the script may execute the copy.
bool ReeltenderController::CopyCustomConfig() {
  const std::string copy = FolderOrProgram(launch_.Folders.ExecFolder) + kCustomConfigCopy;
  if (FileExists(copy)) {
    log_.Detail("Es existiert bereits eine TAV_CustomConfig.cfg im Standard-Configverzeichnis!");
    log_.Detail(RemoveFile(copy)
                    ? "TAV_CustomConfig.cfg erfolgreich gelöscht"_ansi
                    : std::string("TAV_CustomConfig.cfg konnte nicht gelöscht werden!"_ansi));
  }
  Settings settings = ProgramSettings();
  if (settings.Read(settings::kLoadCustomConfig) != "1") return false;
  const std::string source = settings.Read(settings::kCustomConfig);
  if (!IsRegularFile(source)) {
    log_.Detail("TAV_CustomConfig.cfg konnte nicht kopiert werden!");
    return false;
  }
  // Recorded before the copy exists, so that a run that ends meanwhile
  // removes it again.
  const bool copiedBefore = launch_.CustomConfigCopied;
  launch_.CustomConfigCopied = true;
  if (!launch_.Folders.ExecFolder.empty()) Journal();
  if (!CopyFileTo(source, copy)) {
    launch_.CustomConfigCopied = copiedBefore;
    log_.Detail("TAV_CustomConfig.cfg konnte nicht kopiert werden!");
    return false;
  }
  log_.Detail("TAV_CustomConfig.cfg kopiert");
  return true;
}

// Script-only start: one sample script per engine in the program's folder.
void ReeltenderController::WriteSampleScripts() {
  log_.Action("Nur Configs schreiben!");
  ports_.environment.SetWorkingDirectory(programFolder_);
  view_.TakeFields(state_);
  state_.demo.Game = "HL";
  state_.demo.Mod = "cstrike";
  state_.demo.FileName = "TAV_Reeltender.dem";
  view_.ShowFields(state_);
  WriteControlScript(programFolder_ + "HL1_Config.cfg");
  state_.demo.Game = "HL2";
  view_.ShowFields(state_);
  WriteControlScript(programFolder_ + "HL2_Config.cfg");
  view_.ShowMessage("Configs saved into following files:\n\n\"" + programFolder_ +
                        "HL1_Config.cfg\"\n\"" + programFolder_ + "HL2_Config.cfg\"",
                    kMessageCaption, MessageIcon::Information);
  log_.Detail("Nur Configs schreiben beendet!\n");
  view_.RequestClose();
}
