// Where Steam is, which account plays and in which language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where Steam keeps its games: below an account folder of the Steam folder,
// as until about 2013 (found through ModInstallPath), or in libraries, as
// today's Steam does.
enum class SteamLayout { Accounts, Libraries };

struct SteamInstall {
  std::string SteamExe;
  std::string ModInstallPath;  // the account layout only
  std::string Account;         // shown: the account folder, or today's account name
  std::string Language;
  std::string FrapsDir;
  SteamLayout Layout = SteamLayout::Accounts;
  std::vector<std::string> Libraries;  // today's layout: each ending in the separator
  uint32_t AccountId = 0;              // today's layout: the account's userdata folder
};

inline constexpr const char* kValveSteamKey = "Software\\Valve\\Steam";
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

// The games can be found: the Steam folder + "steamapps/" + Account + "/"
// exists, or today's Steam has a library that could be read.
bool SteamGamesReadable(const SteamInstall& steam);

// Whether the installation can be used. Lower-cases SteamExe in place.
bool SteamInstallValid(SteamInstall& steam);
