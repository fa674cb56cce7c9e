// The console script that plays a demo: aliases, key bindings, the hidden
// elements, the console help, the starting speed and the play command.
#pragma once

#include <optional>
#include <string>

#include "core/playback_options.h"
#include "demo/demo_moment.h"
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
  // A playback from a moment: the script ends with the tail that goes there.
  std::optional<MomentStart> start;
};

// The whole script; every line ends in CR LF. A playback from the start
// ends with "hideconsole"; one from a moment adds MomentTail's lines.
std::string ComposeControlScript(const ControlScriptInputs& in);

// After the play command. Half-Life 1: the demo is held from the frame it
// is opened in, the script waits 512 frames for it to load, and the seek
// the F4 key makes by ten seconds goes the whole way from the start.
// Source: only a note; the demo's playback actions file (SourceSkipActions)
// skips there as the engine opens the demo.
std::string MomentTail(Engine engine, const MomentStart& start);

// A stored rate index as frames per second: (atoi(index) + 1) * 5.
std::string StartmovieFps(const std::string& indexText);

// The user's choice for Half-Life 1 ("viewdemo" unless it is "playdemo"),
// "playdemo" for Source, nothing otherwise.
std::string PlayCommandFor(Engine engine, const std::string& halfLifeChoice);
