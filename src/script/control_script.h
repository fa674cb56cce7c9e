// The console script that plays a demo: aliases, key bindings, the hidden
// elements, the console help, the starting speed and the play command.
#pragma once

#include <string>

#include "core/playback_options.h"
#include "demo/engine.h"

struct ControlScriptInputs {
  Engine engine = Engine::None;
  std::string DemoName;  // as the play line names it
  PlaybackOptions Options;
  int SpeedIndex = -1;   // -1: nothing selected
  std::string Version;
  // Half-Life 1 recording rates, frames per second as text.
  std::string FpsNormal, FpsSlow, FpsVerySlow;
  bool SourcePictures = false;  // Source records pictures instead of a video
  bool ExecCustomConfig = false;
  std::string PlayCommand;  // the last command: "viewdemo" or "playdemo"
};

// The whole script; every line ends in CR LF.
std::string ComposeControlScript(const ControlScriptInputs& in);

// A stored rate index as frames per second: (atoi(index) + 1) * 5.
std::string StartmovieFps(const std::string& indexText);

// The user's choice for Half-Life 1 ("viewdemo" unless it is "playdemo"),
// "playdemo" for Source, nothing otherwise.
std::string PlayCommandFor(Engine engine, const std::string& halfLifeChoice);
