// Everything the main window shows. The controller's sequences change it and
// have the window render it; the window reads back only what the user can
// change (the option checks, the launch options, speed and resolution).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/playback_options.h"
#include "demo/demo_info.h"
#include "demo/demo_moment.h"
#include "games/steam_install.h"

// Colours behind the fields that tell whether their content is usable.
enum class FieldColour { LightBlue, LightRed, Grey };

// What "Fix demo" does to a Half-Life 1 demo.
inline constexpr const char* kFixDemoTooltip = "Remove scoreboard, \"condump\" and \"adjust_crosshair\"";
inline constexpr const char* kPlayTooltip = "Play demo in Steam";

// The entries of the speed list and of the resolution list, from their tables.
std::vector<std::string> SpeedEntries();
std::vector<std::string> ResolutionEntries();

struct MainWindowModel {
  // The records behind the fields.
  PlaybackOptions options;
  DemoInfo demo;
  SteamInstall steam;

  std::string title;
  bool tooltips = false;
  // The Steam fields, the demo's fields, the player list.
  FieldColour steamColour = FieldColour::LightRed;
  FieldColour demoColour = FieldColour::LightRed;
  FieldColour playersColour = FieldColour::Grey;

  bool playEnabled = false;
  bool fixDemoEnabled = false;
  bool frapsEnabled = false;
  // "playdemo" and "viewdemo" for a Half-Life 1 demo.
  bool playdemoEnabled = true;
  bool playdemoChecked = false;
  bool viewdemoEnabled = true;
  bool viewdemoChecked = false;
  bool clientNameShown = false;
  bool hltvShown = false;
  std::string fixDemoTooltip = kFixDemoTooltip;
  // Where Play starts the demo: a moment chosen in the library or on the
  // command line, until another demo is chosen; the tooltip names it.
  std::optional<DemoMoment> moment;
  std::string playTooltip = kPlayTooltip;

  // The player list's lines (the list sorts them).
  std::vector<std::string> players;
  // The map picture: the first of the files that loads, else the built-in one.
  std::vector<std::string> mapPictures;

  std::vector<std::string> speeds = SpeedEntries();
  int speed = -1;  // -1: none selected
  std::vector<std::string> resolutions = ResolutionEntries();
  int resolution = -1;

  bool busy = false;  // the wait cursor
  // The fixer's progress bar, shown while it works.
  std::optional<int> fixProgress;
};
