// The records the main window shows and owns for the whole run.
#pragma once

#include "core/playback_options.h"
#include "demo/demo_info.h"
#include "games/steam_install.h"

struct DialogState {
  PlaybackOptions options;
  DemoInfo demo;
  SteamInstall steam;
};

// Colours behind the fields that tell whether their content is usable.
enum class FieldColour { LightBlue, LightRed, Grey };
