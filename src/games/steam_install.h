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

// SteamExe without "steam.exe"; keeps its trailing separator.
std::string SteamFolder(const SteamInstall& steam);

// The Steam folder + "steamapps/" + Account + "/" exists.
bool SteamAccountFolderExists(const SteamInstall& steam);

// Whether the installation can be used. Lower-cases SteamExe in place.
bool SteamInstallValid(SteamInstall& steam);
