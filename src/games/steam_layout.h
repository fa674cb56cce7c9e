// Where a demo's game is in either of Steam's layouts, which folders a
// playback uses there, and what Steam's command line takes to start it.
// Play asks here and does not care which layout it is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "games/game_profile.h"
#include "games/steam_install.h"

struct GamePlace {
  int AppId = 0;
  std::string Applaunch;  // "-applaunch {AppId}", with -game "{mod}" where the app is not the mod's own
  PlaybackFolders Folders;
  std::string GameFolder;  // the folder that holds the game's mod folders
  // Steam's launch options of the app may be changed (in Valve's key); today's
  // Steam keeps them in a file of its own that it rewrites while it runs.
  bool LaunchOptionsInRegistry = true;
};

// The game of a demo by engine and mod; none when the mod has no profile or
// the game is not installed. Lower-cases and trims `language` in place (a
// language that is no plain name counts as English); `exists` answers the
// folder probes, `log` receives the detail lines of the derivation.
std::optional<GamePlace> FindGamePlace(const SteamInstall& steam, const std::string& game,
                                       const std::string& mod, std::string& language,
                                       const std::function<bool(const std::string&)>& exists,
                                       const std::function<void(const std::string&)>& log);

// Today's Steam: the engine and mod an app runs when no -game names one.
struct AppGame {
  std::string Game;
  std::string Mod;
};
std::optional<AppGame> GameOfTodaysApp(int appId);

// A name of the demo's game for the user, as Steam lists it.
std::string GameTitle(const std::string& game, const std::string& mod);
