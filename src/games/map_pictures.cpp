/*
 * Builds the ordered list of picture paths tried for a demo's map, which always ends with
 * no_picture.bmp beside the program. The second overload only works out the installed Half-Life
 * game folder through FindGamePlace and hands it to the first overload, which assembles the paths.
 */
#include "games/map_pictures.h"

#include "core/file_system.h"
#include "core/path.h"
#include "core/plain_name.h"
#include "games/game_place.h"
#include "games/game_table.h"

std::vector<std::string> MapPictureFiles(const std::string& programFolder, Engine engine,
                                         const std::string& mod, const std::string& map,
                                         const std::string& gameFolder) {
  const char sep = path::kSeparator;
  std::vector<std::string> files;
  // An unknown engine, or a mod or map that is no plain name, yields only the fallback picture, so
  // text from the demo never becomes part of a path.
  if (engine != Engine::None && IsPlainFileName(mod) && IsPlainFileName(map)) {
    files.push_back(programFolder + "mappics" + sep + EngineName(engine) + "_" + mod + sep + map + ".bmp");
    if (engine == Engine::HalfLife && !gameFolder.empty()) {
      // For mod cstrike this tries cstrike, cstrike_downloads and then the folder EngineFolder
      // names, each with overviews and {map}.bmp appended.
      for (const std::string& folder : {mod, mod + "_downloads", EngineFolder(engine)}) {
        files.push_back(gameFolder + folder + sep + "overviews" + sep + map + ".bmp");
      }
    }
  }
  files.push_back(programFolder + "no_picture.bmp");
  return files;
}

std::vector<std::string> MapPictureFiles(const std::string& programFolder, const SteamInstall& steam,
                                         Engine engine, const std::string& mod,
                                         const std::string& map) {
  std::string gameFolder;
  if (engine == Engine::HalfLife) {
    const auto place = FindGamePlace(steam, engine, mod, steam.Language, FileExists, [](const std::string&) {});
    // A place whose game folder is not a folder on disk leaves gameFolder empty, so only the
    // program's own pictures are listed.
    if (place && PathIsFolder(place->GameFolder)) gameFolder = place->GameFolder;  // installed
  }
  return MapPictureFiles(programFolder, engine, mod, map, gameFolder);
}
