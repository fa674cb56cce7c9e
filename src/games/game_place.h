// Where a demo's game is in the Steam that was found, which folders a
// playback uses there, and what Steam's command line takes to start it.
// Play asks here and does not care which layout it is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "games/playback_folders.h"
#include "games/steam_install.h"

struct GamePlace {
  int AppId = 0;
  std::string Applaunch;  // "-applaunch {AppId}", with -game "{mod}" where the app is not the mod's own
  PlaybackFolders Folders;
  std::string GameFolder;  // the folder that holds the game's mod folders
  std::string Language;    // Steam's language as the folders use it: lower case, a plain name
  // The game takes the resolution and window mode on Steam's command line,
  // not from Valve's key.
  bool VideoOnCommandLine = false;
};

// Which of today's apps count: fully installed ones (for Play), or also ones
// Steam is updating, whose folder is there (for putting back).
enum class AppsTaken { Installed, AlsoUpdating };

// The game of a demo by engine and mod; none when the mod has no profile or
// the game is not installed. `language` is Steam's as read (the place holds
// it lower-cased and trimmed; one that is no plain name counts as English);
// `exists` answers the folder probes, `log` receives the detail lines of the
// derivation.
std::optional<GamePlace> FindGamePlace(const SteamInstall& steam, Engine engine,
                                       const std::string& mod, const std::string& language,
                                       const std::function<bool(const std::string&)>& exists,
                                       const std::function<void(const std::string&)>& log,
                                       AppsTaken taken = AppsTaken::Installed);

// Today's Steam has the game, but it is being updated or downloaded.
bool GameBeingUpdated(const SteamInstall& steam, Engine engine, const std::string& mod,
                      const std::function<bool(const std::string&)>& exists);
