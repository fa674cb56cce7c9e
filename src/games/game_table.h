// The one table of the games the program knows, and every answer about a
// game that comes from it: which row plays a demo, its Steam app and the
// command line that starts it, its title, its video settings key.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "demo/engine.h"

// Where Steam keeps its games: below an account folder of the Steam folder,
// as until about 2013 (found through ModInstallPath), or in libraries, as
// today's Steam does.
enum class SteamLayout { Accounts, Libraries };

// Where a game keeps its resolution and window mode: Half-Life's key, the
// Source mod's own key (Source\{mod}\Settings), or nowhere the program may
// write (the later Source games keep cfg\video.txt): those take them on
// Steam's command line.
enum class VideoSettings { HalfLifeKey, SourceModKey, CommandLine };

struct GameProfile {
  Engine engine;
  const char* Mod;            // lower case; empty in the catch-all row of an engine
  int AppId;                  // the Steam app that runs it
  const char* Title;          // as Steam lists it; empty where Steam has no such game
  const char* ProductFolder;  // the old layout's folder below the account; empty where
                              // the old layout ran the game through its engine's catch-all
  VideoSettings Video;
  bool CatchAll;              // runs any other mod of its engine, named with -game
  // Today's Steam: the mod runs in the first installed game whose folder
  // holds it, not in this row's app (Source mods, and Half-Life mods beyond
  // Half-Life's own folder).
  bool RunsInAnInstalledGame;
  // The engine's own folder in its catch-all row ("valve": Half-Life's, whose
  // maps' pictures every Half-Life mod may use); empty elsewhere.
  const char* OwnFolder = "";
};

inline constexpr const char* kValveKeyPrefix = "Software\\Valve\\";

// A mod name from a demo file may become a folder name and a Steam argument
// only when it is plain: letters, digits, "_", "-", "." (not at its end),
// at most 40 characters, and no device name of Windows ("con", "nul.x").
bool IsPlainModName(std::string_view mod);

// The row that plays a demo of this engine and mod (any letter case) in a
// layout: the mod's own, else the engine's catch-all. None for another
// engine or a mod name that is not plain.
std::optional<GameProfile> FindGameProfile(SteamLayout layout, Engine engine, const std::string& mod);

// A demo of this engine and mod has a row in the table (a plain mod name of
// either engine has).
bool GameSupported(Engine engine, const std::string& mod);

// Every row, each engine's own games first and its catch-all last.
std::span<const GameProfile> AllGames();
// The engine's own folder ("valve" for Half-Life); empty for an engine without one.
std::string EngineFolder(Engine engine);

// "-applaunch {appId}", with -game "{mod}" (lower case) when the app runs
// another mod than its own.
std::string ApplaunchArgument(int appId, const std::string& mod, bool withGame);

// A name of the demo's game for the user, as Steam lists it.
std::string GameTitle(Engine engine, const std::string& mod);
// The title Steam lists the game under; empty for a mod Steam has no game of.
std::string SteamTitle(Engine engine, const std::string& mod);

// Valve's key of the game's video settings (below HKEY_CURRENT_USER\ +
// kValveKeyPrefix): Half-Life's, or the Source mod's own.
std::string DemoSettingsKey(Engine engine, const std::string& mod);

// The game takes its resolution and window mode on Steam's command line.
bool VideoOnCommandLine(Engine engine, const std::string& mod);
