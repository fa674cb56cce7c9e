/*
 * Works out the demo, config, exec and picture folders of a playback below a game folder. It first
 * normalizes the language, because the language becomes part of the localised folder's name.
 */
#include "games/playback_folders.h"

#include "core/path.h"
#include "core/text.h"
#include "games/game_table.h"

void NormalizeLanguage(std::string& language) {
  // For example " German " becomes "german"; any text that is then no plain mod name falls back to
  // "english".
  language = text::ToLower(text::Trim(language));
  // The language becomes part of folder names: only a plain name does.
  if (!IsPlainModName(language)) language = "english";
}

PlaybackFolders DerivePlaybackFolders(const std::string& gameFolder, Engine engine,
                                      const std::string& mod, std::string& language,
                                      LocalisedFolders localised,
                                      const std::function<bool(const std::string&)>& exists,
                                      const std::function<void(const std::string&)>& log) {
  const char sep = path::kSeparator;
  // The language must be normalized before `local` is built, since it is pasted into that folder
  // name.
  NormalizeLanguage(language);
  const std::string modFolder = gameFolder + mod + sep;
  const std::string local = gameFolder + mod + "_" + language + sep;
  // English never uses a localised folder; Always takes the localised folder without asking
  // `exists`.
  auto useLocal = [&](const std::string& folder) {
    return language != "english" && (localised == LocalisedFolders::Always || exists(folder));
  };

  if (engine == Engine::Source) {
    const std::string config = modFolder + "cfg" + sep;
    const std::string localConfig = local + "cfg" + sep;
    // Source keeps demos and pictures in the mod folder and config in its cfg folder; only the
    // exec folder may move to {mod}_{language}\cfg\.
    return {modFolder, config, useLocal(localConfig) ? localConfig : config, modFolder};
  }
  const std::string lowViolence = gameFolder + mod + "_lv" + sep;
  // A low-violence folder wins over both the localised folder and the plain mod folder, and it
  // takes all four roles.
  if (exists(lowViolence)) {
    log(mod + "_lv Ordner!");
    return {lowViolence, lowViolence, lowViolence, lowViolence};
  }
  if (useLocal(local)) return {modFolder, local, local, local};
  return {modFolder, modFolder, modFolder, modFolder};
}
