// The user's choices for a playback, bound to the main window's controls.
#pragma once

#include <string>

struct PlaybackOptions {
  bool RemoveHuds = false;
  bool RemoveRadar = false;
  bool RemoveChatMessages = false;
  bool RemoveNetgraph = false;
  bool RemoveFps = false;
  bool RemoveVoice = false;
  bool ShowStartmovieDialog = false;
  bool LaunchFraps = false;
  bool Windowed = false;
  std::string LaunchOptions;
};

// Indexes of the two drop-down lists.
inline constexpr int kSpeedCount = 5;
inline constexpr int kDefaultSpeed = 2;  // "1x"
