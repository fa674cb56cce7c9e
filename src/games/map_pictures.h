// The pictures that may show a demo's map, in the order they are tried.
#pragma once

#include <string>
#include <vector>

#include "demo/engine.h"
#include "games/steam_install.h"

// mappics\{Game}_{mod}\{map}.bmp beside the program; for a Half-Life 1 demo
// whose game is installed (`gameFolder`, the folder of its mod folders), the
// game's own overview in {mod}\overviews\, {mod}_downloads\overviews\ and
// valve\overviews\; then no_picture.bmp beside the program. Names from the
// demo become part of a path only when they are plain names.
std::vector<std::string> MapPictureFiles(const std::string& programFolder, Engine engine,
                                         const std::string& mod, const std::string& map,
                                         const std::string& gameFolder);

// The same, with the game folder where Steam has the demo's game installed.
std::vector<std::string> MapPictureFiles(const std::string& programFolder, const SteamInstall& steam,
                                         Engine engine, const std::string& mod,
                                         const std::string& map);
