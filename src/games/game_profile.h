// The games the program can play, and the folders a playback works in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct GameProfile {
  const char* Game;  // "HL" or "HL2"
  const char* Mod;   // lower case; empty in the catch-all row of an engine
  const char* ProductFolder;
  int AppId;
  bool PassGameArgument;
  const char* SettingsKey;  // below HKEY_CURRENT_USER\Software\Valve\ (backslashes)
};

struct PlaybackFolders {
  std::string DemoFolder;
  std::string ConfigFolder;
  std::string ExecFolder;
  std::string PictureFolder;
};

// A mod name from a demo file may become a folder name and a Steam argument
// only when it is plain: letters, digits, "_", "-", "." (not "." or ".."
// alone), at most 40 characters.
bool IsPlainModName(std::string_view mod);

// The profile for a demo's engine and mod; none for another engine or a mod
// name that is not plain.
std::optional<GameProfile> FindGameProfile(const std::string& game, const std::string& mod);

// The profile Steam starts for an application id and, for the catch-all
// rows, the mod named with -game.
std::optional<GameProfile> FindGameProfileByAppId(int appId);

// ModInstallPath without its trailing "half-life".
std::string AccountFolder(const std::string& modInstallPath);

// Steam's language as folder names use it: lower case, trimmed, and
// "english" for a text that is no plain name.
void NormalizeLanguage(std::string& language);

// Normalizes `language` in place (NormalizeLanguage). The low-violence probe asks
// `exists`; `log` receives the detail line it may write.
PlaybackFolders DerivePlaybackFolders(const GameProfile& profile, const std::string& mod,
                                      const std::string& accountFolder, std::string& language,
                                      const std::function<bool(const std::string&)>& exists,
                                      const std::function<void(const std::string&)>& log);

// "-applaunch {AppId}", with -game "{mod}" for the catch-all rows.
std::string ApplaunchArgument(const GameProfile& profile, const std::string& mod);

// Valve's key of the game's video settings, by the mod as the demo gives it;
// below HKEY_CURRENT_USER\ + kValveKeyPrefix.
std::string DemoSettingsKey(const std::string& game, const std::string& mod);
inline constexpr const char* kValveKeyPrefix = "Software\\Valve\\";
