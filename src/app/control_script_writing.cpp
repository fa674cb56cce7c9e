// Writing the control script for a playback or as a sample.
#include "app/reeltender_controller.h"
#include "script/control_script.h"

bool ReeltenderController::WriteControlScript(const std::string& path) {
  return playback_.PlaceControlScript(path, [&] { return ComposeScript(); });
}

// The script of the current choices; the user's config is copied anew when
// it is to be executed.
std::string ReeltenderController::ComposeScript() {
  TakeEdits();
  Settings settings = ProgramSettings();
  const Engine engine = model_.demo.engine;
  if (engine == Engine::HalfLife) {
    recordFps_[0] = StartmovieFps(settings.Read(settings::kFpsNormal));
    recordFps_[1] = StartmovieFps(settings.Read(settings::kFpsLangsam));
    recordFps_[2] = StartmovieFps(settings.Read(settings::kFpsSehrLangsam));
  }
  // Only viewdemo's player seeks: a Half-Life 1 demo played from a moment uses it.
  playCommand_ = PlayCommandFor(engine, momentStart_ ? "viewdemo" : settings.Read(settings::kHLDemoCommand));

  ControlScriptInputs in;
  in.engine = engine;
  in.DemoName = playback_.Launch().DemoInGameFolder ? model_.demo.FileName : kStagedDemoName;
  in.Options = model_.options;
  in.SpeedIndex = model_.speed;
  in.Version = programVersion_;
  in.FpsNormal = recordFps_[0];
  in.FpsSlow = recordFps_[1];
  in.FpsVerySlow = recordFps_[2];
  in.SourcePictures = settings.Read(settings::kAviBitmaps) == "1";
  in.ExecCustomConfig = playback_.PlaceCustomConfig(settings.Read(settings::kLoadCustomConfig) == "1",
                                                    settings.Read(settings::kCustomConfig));
  in.PlayCommand = playCommand_;
  in.start = momentStart_;
  return ComposeControlScript(in);
}

// Script-only start: one sample script per engine in the program's folder.
void ReeltenderController::WriteSampleScripts() {
  log_.Action("Nur Configs schreiben!");
  ports_.environment.SetWorkingDirectory(programFolder_);
  TakeEdits();
  model_.demo.engine = Engine::HalfLife;
  model_.demo.Mod = "cstrike";
  model_.demo.FileName = "TAV_Reeltender.dem";
  Render();
  WriteControlScript(programFolder_ + "HL1_Config.cfg");
  model_.demo.engine = Engine::Source;
  Render();
  WriteControlScript(programFolder_ + "HL2_Config.cfg");
  Say("Configs saved into following files:\n\n\"" + programFolder_ +
                        "HL1_Config.cfg\"\n\"" + programFolder_ + "HL2_Config.cfg\"");
  log_.Detail("Nur Configs schreiben beendet!\n");
  view_.RequestClose();
}
