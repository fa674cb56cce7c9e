// What the playbacks of this run changed, and which game they were for.
#pragma once

#include <cstdint>
#include <string>

#include "games/playback_folders.h"

inline constexpr uint32_t kLargestScreenSide = 65535;

struct LaunchState {
  bool FirstPlayStarted = false;
  Engine FirstEngine = Engine::None;
  std::string FirstMod;
  PlaybackFolders Folders;       // of the latest playback; empty before the first
  bool DemoInGameFolder = true;  // the demo plays under its own name
  bool CustomConfigCopied = false;
  bool DemoCopied = false;
  // A playback from a moment wrote the staged demo's playback actions (Source).
  bool SkipActionsWritten = false;
  bool ConfigWasReadOnly = false;
  // Steps a playback took (or was about to take) on the game's config.cfg:
  // config.tav made by this run, and config.cfg patched and read-only.
  bool ConfigBackedUp = false;
  bool ConfigProtected = false;
  // The game had no config.cfg (never started): the one the patch makes goes again.
  bool ConfigCreated = false;
  // The game had no cfg folder (a Source game never started): the playback
  // made its config and script folders, removed again once empty.
  bool FoldersCreated = false;

  // Video settings as read, and the values to put back at exit: a side of
  // the screen up to kLargestScreenSide, the window mode 0 or 1.
  std::string RegistryScreenWidth, RegistryScreenHeight, RegistryScreenWindowed;
  std::string SavedScreenWidth, SavedScreenHeight;
  std::string VideoSettingsKey;  // set once a playback writes the video settings

  // Steam launch options changed by a playback.
  bool LaunchOptionsChanged = false;
  std::string LaunchOptionsAppId;
  std::string SavedLaunchOptions;
};
