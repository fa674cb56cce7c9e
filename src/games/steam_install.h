// Where Steam is, which account plays and in which language. The two
// layouts Steam has kept its games in are this folder's business alone:
// callers ask the questions below, never which layout it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/game_table.h"

struct SteamInstall {
  std::string SteamExe;
  std::string AccountName;  // the account as the user knows it
  std::string Language;
  std::string FrapsDir;

  // How this Steam keeps its games; read inside src/games only.
  SteamLayout Layout = SteamLayout::Accounts;
  std::string ModInstallPath;          // the old layout: {Steam}SteamApps\{account}\half-life
  std::vector<std::string> Libraries;  // today's: each ending in the separator
  uint32_t AccountId = 0;              // today's: the account's userdata folder

  // The games' launch options are kept in Valve's key, where a playback may
  // change them; today's Steam keeps them in a file of its own that it
  // rewrites while it runs.
  bool LaunchOptionsInValveKey() const { return Layout == SteamLayout::Accounts; }
  // Where demos are first looked for: the old layout's account folder, else nothing.
  std::string AccountFolder() const;
  // An app's launch options where Steam keeps them outside Valve's key (today's).
  std::string TodaysLaunchOptions(int appId) const;
  // Today's libraries as Steam lists them now (read again at Play: a drive
  // may have come or gone).
  void ReadLibraries();
  // A line for the debug log about where the games are; empty for the old layout.
  std::string GamesLogLine() const;
};

inline constexpr const char* kValveSteamKey = "Software\\Valve\\Steam";
// Shown for today's Steam where no account has logged in (no Steam account
// name has brackets or spaces).
inline constexpr const char* kNoAccountFound = "(no account found)";
inline constexpr const char* kFrapsKey = "SOFTWARE\\Fraps";
// Today's Steam: value ActiveUser, the account logged in now (0 when nobody).
inline constexpr const char* kActiveProcessKey = "Software\\Valve\\Steam\\ActiveProcess";

// The account name from the two registry values, by their lengths: for
// SteamExe = F + "Steam.exe" and ModInstallPath = F + "SteamApps\" + A +
// "\half-life" it is A.
std::string AccountFromPaths(const std::string& steamExe, const std::string& modInstallPath);

// Fraps is usable when its folder holds fraps.exe.
bool FrapsInstalled(const std::string& frapsDir);

// SteamExe without "steam.exe"; keeps its trailing separator.
std::string SteamFolder(const SteamInstall& steam);

// The games can be found: the Steam folder + "steamapps/" + account + "/"
// holds a game's folder, or today's Steam has a library that could be read.
bool SteamGamesReadable(const SteamInstall& steam);

// Steam's values allow a playback: a steam.exe path (lower case), games that
// can be found, a language, and for the old layout an account.
bool SteamCanPlay(const SteamInstall& steam);

// Whether the installation can be used. Lower-cases SteamExe in place.
bool SteamInstallValid(SteamInstall& steam);

// Steam's values a playback was prepared with, as a recovery journal keeps
// them, and the Steam they describe again. A journal's values are taken only
// when they can have come from a playback: today's Steam with no account
// path, the old layout's account folder a plain name below the Steam folder.
struct SteamOrigin {
  std::string Layout;  // "accounts" or "libraries"
  std::string SteamExe;
  std::string ModInstallPath;
  std::string Language;
};
SteamOrigin OriginOf(const SteamInstall& steam);
// The origin names this Steam: its layout, steam.exe and account path (letter
// case and separators aside).
bool NamesSteam(const SteamOrigin& origin, const SteamInstall& steam);
std::optional<SteamInstall> SteamFromOrigin(const SteamOrigin& origin);
