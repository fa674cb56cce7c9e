// Where Steam is, which account plays and in which language.
#pragma once

#include <string>

struct SteamInstall {
  std::string SteamExe;
  std::string ModInstallPath;
  std::string Account;
  std::string Language;
  std::string FrapsDir;
};

inline constexpr const char* kValveSteamKey = "Software\\Valve\\Steam";
inline constexpr const char* kFrapsKey = "SOFTWARE\\Fraps";

// The account name from the two registry values, by their lengths: for
// SteamExe = F + "Steam.exe" and ModInstallPath = F + "SteamApps\" + A +
// "\half-life" it is A.
std::string AccountFromPaths(const std::string& steamExe, const std::string& modInstallPath);

// Fraps is usable when its folder holds fraps.exe.
bool FrapsInstalled(const std::string& frapsDir);

// SteamExe without "steam.exe"; keeps its trailing separator.
std::string SteamFolder(const SteamInstall& steam);

// The Steam folder + "steamapps/" + Account + "/" exists.
bool SteamAccountFolderExists(const SteamInstall& steam);

// Whether the installation can be used. Lower-cases SteamExe in place.
bool SteamInstallValid(SteamInstall& steam);
