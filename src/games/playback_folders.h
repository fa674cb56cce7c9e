// The four folders a playback works in below a game's folder.
#pragma once

#include <functional>
#include <string>

#include "demo/engine.h"

struct PlaybackFolders {
  std::string DemoFolder;
  std::string ConfigFolder;
  std::string ExecFolder;
  std::string PictureFolder;
};

// Steam's language as folder names use it: lower case, trimmed, and
// "english" for a text that is no plain name.
void NormalizeLanguage(std::string& language);

// Whether a game's {mod}_{language} folders are taken as they are named (the
// old layout, whose games came with them) or only where they exist (today's).
enum class LocalisedFolders { Always, WhereTheyExist };

// The folders of `mod` (lower case) below `gameFolder` (ending in the
// separator) for the engine. Normalizes `language` in place; the
// folder probes ask `exists`, `log` receives the detail line of a low-violence folder.
PlaybackFolders DerivePlaybackFolders(const std::string& gameFolder, Engine engine,
                                      const std::string& mod, std::string& language,
                                      LocalisedFolders localised,
                                      const std::function<bool(const std::string&)>& exists,
                                      const std::function<void(const std::string&)>& log);
