// The game stand-in's own reading of Steam, written apart from the
// program's on purpose: it finds where Steam would start an app the plain
// way a game does, so that a wrong derivation in the program shows up as a
// script or a demo the stand-in cannot find.
#pragma once

#include <string>
#include <vector>

struct StandinGame {
  bool source = false;
  std::string mod;
  std::string modFolder;                // the game folder and the mod, ending in a backslash
  std::vector<std::string> searchPath;  // existing folders, most specific first
};

// The game Steam starts for `-applaunch appId [-game mod]`, for a Steam in
// `steamFolder` (ending in a backslash). False when the app is unknown or
// not installed; `why` says which.
bool FindStandinGame(const std::string& steamFolder, int appId, std::string mod, StandinGame& game,
                     std::string& why);
