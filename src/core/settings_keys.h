// Every key of "Reeltender.ini" with its section and the default its readers name.
#pragma once

struct SettingKey {
  const char* section;
  const char* key;
  const char* defaultValue;
};

namespace settings {

inline constexpr SettingKey kToolTips{"Options", "ToolTips", "1"};
inline constexpr SettingKey kSpeed{"Options", "Speed", "2"};
inline constexpr SettingKey kResolution{"Options", "Resolution", "1"};
inline constexpr SettingKey kWindowed{"Options", "Windowed", "0"};
inline constexpr SettingKey kLaunchOptions{"Options", "LaunchOptions", ""};
inline constexpr SettingKey kLaunchFraps{"Options", "LaunchFraps", "0"};
inline constexpr SettingKey kEinklappen{"Options", "Einklappen", "0"};
// "viewdemo" or "playdemo": how a Half-Life 1 demo is played.
inline constexpr SettingKey kHLDemoCommand{"Options", "HLDemoCommand", "viewdemo"};
// Today's Steam, as chosen with "browse" (Valve's key is not written for it).
inline constexpr SettingKey kSteamFolder{"Steam", "SteamFolder", ""};
inline constexpr SettingKey kSteamAccountId{"Steam", "AccountId", ""};

inline constexpr SettingKey kRemoveHuds{"Remove", "Huds", "0"};
inline constexpr SettingKey kRemoveRadar{"Remove", "Radar", "0"};
inline constexpr SettingKey kRemoveChatMessages{"Remove", "Chat Messages", "0"};
inline constexpr SettingKey kRemoveNetgraph{"Remove", "Netgraph", "0"};
inline constexpr SettingKey kRemoveFps{"Remove", "FPS", "0"};
inline constexpr SettingKey kRemoveVoice{"Remove", "Voice", "0"};

inline constexpr SettingKey kShowStartmovieDialog{"Startmovie Script", "ShowStartmovieDialog", "0"};
inline constexpr SettingKey kAviBitmaps{"Startmovie Script", "AviBitmaps", "0"};
inline constexpr SettingKey kFpsNormal{"Startmovie Script", "FPS_Normal", "2"};
inline constexpr SettingKey kFpsLangsam{"Startmovie Script", "FPS_Langsam", "3"};
inline constexpr SettingKey kFpsSehrLangsam{"Startmovie Script", "FPS_SehrLangsam", "4"};

// The demo library window: where it stood, its columns' widths ("w,w,..."),
// the folders the user added ("|" between them: no path holds one), and
// which keys "Open .dem files with Reeltender" created (so that unticking
// removes exactly those).
inline constexpr SettingKey kLibraryPlacement{"Library", "Placement", ""};
inline constexpr SettingKey kLibraryColumns{"Library", "Columns", ""};
inline constexpr SettingKey kLibraryFolders{"Library", "Folders", ""};
inline constexpr SettingKey kLibraryCreatedKeys{"Library", "CreatedKeys", ""};
// Seconds a playback from a moment starts before it; the timeline pane's height.
inline constexpr SettingKey kLibraryLeadSeconds{"Library", "LeadSeconds", "5"};
inline constexpr SettingKey kLibraryTimelineHeight{"Library", "TimelineHeight", ""};

inline constexpr SettingKey kLoadCustomConfig{"Custom Config", "LoadCustomConfig", "0"};
inline constexpr SettingKey kCustomConfig{"Custom Config", "CustomConfig", ""};

inline constexpr SettingKey kFixScoreboard{"Fix Options", "Scoreboard", "0"};
inline constexpr SettingKey kFixCondumps{"Fix Options", "Condumps", "0"};
inline constexpr SettingKey kFixAdjustCrosshair{"Fix Options", "AdjustCrosshair", "0"};

inline constexpr SettingKey kWriteLog{"Debug", "WriteLog", "0"};
inline constexpr SettingKey kWriteConfigsOnly{"Debug", "WriteConfigsOnly", "0"};

}  // namespace settings
