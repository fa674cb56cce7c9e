// Today's Steam (since about 2013): one Steam folder, game libraries listed
// in libraryfolders.vdf, an app manifest per installed game, the accounts
// that logged in, and each account's own settings. Everything is read only;
// a file that is missing or broken means "nothing there".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"

// The Steam folder (ending in the separator) from Valve's keys, holding
// steam.exe: SteamPath, else the folder of SteamExe, else the machine-wide
// InstallPath of the 32-bit view. Empty when none holds steam.exe.
std::string FindSteamFolder(platform::Registry& registry);

// Steam has written libraryfolders.vdf (in config\ or steamapps\) since
// its libraries came in: a folder that holds one is today's layout.
bool KeepsLibraries(const std::string& steamFolder);

// The Steam folder itself, then every library that config\libraryfolders.vdf
// or steamapps\libraryfolders.vdf lists (both formats), once each, each
// ending in the separator. Only folders that hold "steamapps" are kept.
std::vector<std::string> SteamLibraries(const std::string& steamFolder);

// What Steam's manifests say of an app: fully installed (StateFlags has 4),
// there but being updated or downloaded, or not there at all; with its
// library's common\{installdir}\. An installdir that is no plain folder
// name counts as not there.
enum class AppState { Missing, Updating, Installed };
struct AppInstall {
  AppState state = AppState::Missing;
  std::string folder;
};
// The first library whose manifest has the app installed, else the first
// that has it at all.
AppInstall FindAppInstall(const std::vector<std::string>& libraries, int appId);

// Where an app is fully installed.
std::optional<std::string> InstalledGameFolder(const std::vector<std::string>& libraries, int appId);

// Every app with a manifest in the libraries, by number.
std::vector<int> AppsWithManifests(const std::vector<std::string>& libraries);

struct SteamUser {
  uint32_t accountId = 0;  // the SteamID64's low part, as userdata\ names it
  std::string accountName;
  std::string personaName;
  bool mostRecent = false;
  uint64_t timestamp = 0;
};

// The accounts of config\loginusers.vdf, in the file's order.
std::vector<SteamUser> SteamUsers(const std::string& steamFolder);

// The user logged in now (`activeUser`, 0 when nobody), else the most
// recent one, else the one that logged in last.
std::optional<SteamUser> CurrentSteamUser(const std::vector<SteamUser>& users, uint32_t activeUser);

// The account's launch options of an app, as Steam keeps them in
// userdata\{account}\config\localconfig.vdf; empty when none are set.
std::string SteamLaunchOptions(const std::string& steamFolder, uint32_t accountId, int appId);
