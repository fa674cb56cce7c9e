// The user's choices for a playback, and the lists the main window offers
// for them: each list stands here once; the window, the settings file, the
// control script and the game's video settings read it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/settings_keys.h"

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

// Each on/off choice and the settings key that keeps it: the three of the
// "Options" and "Startmovie Script" sections first, then the Remove keys in
// the order the exit writes them.
struct OptionFlag {
  const SettingKey* key;
  bool PlaybackOptions::*flag;
};
inline constexpr std::array<OptionFlag, 9> kOptionFlags = {{
    {&settings::kWindowed, &PlaybackOptions::Windowed},
    {&settings::kLaunchFraps, &PlaybackOptions::LaunchFraps},
    {&settings::kShowStartmovieDialog, &PlaybackOptions::ShowStartmovieDialog},
    {&settings::kRemoveHuds, &PlaybackOptions::RemoveHuds},
    {&settings::kRemoveRadar, &PlaybackOptions::RemoveRadar},
    {&settings::kRemoveChatMessages, &PlaybackOptions::RemoveChatMessages},
    {&settings::kRemoveNetgraph, &PlaybackOptions::RemoveNetgraph},
    {&settings::kRemoveFps, &PlaybackOptions::RemoveFps},
    {&settings::kRemoveVoice, &PlaybackOptions::RemoveVoice},
}};
inline constexpr size_t kFirstRemoveFlag = 3;

// The demo speeds, by their index in the list (the stored "Speed"), with the
// control script's alias that starts the demo at that speed.
struct DemoSpeed {
  std::string_view entry;
  std::string_view startAlias;
};
inline constexpr std::array<DemoSpeed, 5> kDemoSpeeds = {{
    {"0.25x", "demo_frame400"},
    {"0.5x", "demo_frame250"},
    {"1x", "demo_default"},
    {"1.5x", "demo_frame67"},
    {"2x", "demo_frame50"},
}};
inline constexpr int kDefaultSpeed = 2;  // "1x"

// The resolutions offered, by their index in the list (the stored
// "Resolution"); the game's own resolution may follow as a fourth entry.
struct ListedResolution {
  std::string_view width;
  std::string_view height;
};
inline constexpr std::array<ListedResolution, 3> kListedResolutions = {{
    {"640", "480"},
    {"800", "600"},
    {"1024", "768"},
}};
inline constexpr int kGamesOwnResolution = static_cast<int>(kListedResolutions.size());

// "640x480": how a resolution stands in the list.
inline std::string ResolutionEntry(std::string_view width, std::string_view height) {
  return std::string(width) + "x" + std::string(height);
}
