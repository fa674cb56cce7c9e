/*
 * Finds, from Steam's registry values and files, the game folder, mod folder and search folders
 * that Steam would use for an app id. FindStandinGame looks the id up in kApps, then builds the
 * game folder either from ModInstallPath or, when that is unset, from the first library whose
 * manifest shows the app installed. Libraries and InstalledFolder both read Steam's quoted
 * key-value files through QuotedWords. The mod and the trimmed Language value then pick the search
 * folders.
 */
#include "standin_steam.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

struct App {
  int id;
  bool source;
  const char* mod;     // what it runs without -game
  const char* folder;  // below the account folder in Steam's layout until about 2013
};

// Ids are distinct, while mods and folders repeat: ids 70 and 130 both use the half-life folder.
const App kApps[] = {
    {10, false, "cstrike", "counter-strike"},
    {20, false, "tfc", "team fortress classic"},
    {30, false, "dod", "day of defeat"},
    {40, false, "dmc", "deathmatch classic"},
    {50, false, "gearbox", "opposing force"},
    {60, false, "ricochet", "ricochet"},
    {70, false, "valve", "half-life"},
    {80, false, "czero", "condition zero"},
    {100, false, "czeror", "condition zero deleted scenes"},
    {130, false, "bshift", "half-life"},
    {220, true, "hl2", "half-life 2"},
    {380, true, "episodic", "half-life 2 episode one"},
    {400, true, "portal", "portal"},
    {420, true, "ep2", "half-life 2 episode two"},
    {500, true, "left4dead", "left 4 dead"},
    {550, true, "left4dead2", "left 4 dead 2"},
    {620, true, "portal2", "portal 2"},
    {4000, true, "garrysmod", "garrysmod"},
    {240, true, "cstrike", "counter-strike source"},
    {300, true, "dod", "day of defeat source"},
    {320, true, "hl2mp", "half-life 2 deathmatch"},
    {360, true, "hl1mp", "half-life deathmatch source"},
    {440, true, "tf", "team fortress 2"},
};

std::string Lower(std::string s) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  // A file that cannot be opened gives an empty string, which has no quoted words.
  all << in.rdbuf();
  return all.str();
}

std::string SteamValue(const char* name) {
  char value[1024] = {};
  DWORD size = sizeof value;
  // Only REG_SZ values count; a missing value, another type or one longer than the buffer all give
  // an empty string.
  if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Valve\\Steam", name, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return value;
}

// The quoted words of a key-value file in order, escapes undone.
std::vector<std::string> QuotedWords(const std::string& text) {
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    std::string word;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      // A backslash makes the next character literal, so a doubled backslash in the file yields
      // one. An unclosed quote runs to the end of the text.
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      word += text[i];
    }
    words.push_back(word);
  }
  return words;
}

// Steam writes its files in UTF-8; the stand-in's calls take the ANSI code page.
std::string AnsiFromUtf8(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  // UTF-8 never takes fewer bytes than UTF-16 units, so the byte count bounds the wide length; a
  // failed conversion returns zero and leaves an empty string.
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  // Two bytes per unit covers single- and double-byte ANSI code pages.
  std::string ansi(wide.size() * 2, '\0');
  ansi.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                                  static_cast<int>(ansi.size()), nullptr, nullptr));
  return ansi;
}

std::string WithBackslash(std::string folder) {
  std::replace(folder.begin(), folder.end(), '/', '\\');
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The Steam folder and every folder its library lists name ("path" entries,
// or the numbered entries of the older list).
std::vector<std::string> Libraries(const std::string& steamFolder) {
  // The Steam folder itself always comes first, so InstalledFolder checks it before any listed
  // library.
  std::vector<std::string> libraries{steamFolder};
  // Either list may be missing and then adds nothing; a folder named in both lists appears twice.
  for (const char* list : {"config\\libraryfolders.vdf", "steamapps\\libraryfolders.vdf"}) {
    const std::vector<std::string> words = QuotedWords(ReadAll(steamFolder + list));
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      // The older list maps numbers to paths, as "1" "D:\Games"; a numeric key counts only when
      // its value holds a backslash.
      const bool numbered = !words[i].empty() && words[i].find_first_not_of("0123456789") == std::string::npos &&
                            words[i + 1].find('\\') != std::string::npos;
      if (Lower(words[i]) == "path" || numbered) libraries.push_back(WithBackslash(AnsiFromUtf8(words[i + 1])));
    }
  }
  return libraries;
}

// The app's folder in the first library whose manifest says it is installed.
std::string InstalledFolder(const std::string& steamFolder, int appId) {
  for (const std::string& library : Libraries(steamFolder)) {
    const std::vector<std::string> words =
        QuotedWords(ReadAll(library + "steamapps\\appmanifest_" + std::to_string(appId) + ".acf"));
    std::string installDir;
    long flags = 0;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      // A manifest counts only with an installdir and the 4 bit set in StateFlags; for repeated
      // keys the last one wins.
      if (Lower(words[i]) == "installdir") installDir = words[i + 1];
      if (Lower(words[i]) == "stateflags") flags = std::atol(words[i + 1].c_str());
    }
    if (!installDir.empty() && (flags & 4) != 0) return library + "steamapps\\common\\" + installDir + "\\";
  }
  return {};
}

}  // namespace

bool FindStandinGame(const std::string& steamFolder, int appId, std::string mod, StandinGame& game,
                     std::string& why) {
  const App* app = nullptr;
  for (const App& a : kApps) {
    if (a.id == appId) app = &a;
  }
  if (app == nullptr) {
    why = "unknown application " + std::to_string(appId);
    return false;
  }
  // Until about 2013 Steam kept each game below the account folder that
  // ModInstallPath ends in; today's Steam keeps them in its libraries.
  const std::string modInstallPath = SteamValue("ModInstallPath");
  std::string folder;
  if (!modInstallPath.empty()) {
    // Drops the last nine characters, the length of half-life: for app 240 a value
    // C:\acct\half-life becomes C:\acct\counter-strike source\. The libraries are then not read.
    folder = modInstallPath.substr(0, modInstallPath.size() - std::string("half-life").size()) + app->folder + "\\";
  } else {
    folder = InstalledFolder(steamFolder, appId);
  }
  if (folder.empty() || !IsFolder(folder)) {
    why = "application " + std::to_string(appId) + " is not installed";
    return false;
  }
  game.source = app->source;
  // A given mod replaces the table's default; either is lowercased before it names folders.
  game.mod = Lower(mod.empty() ? app->mod : mod);
  game.modFolder = folder + game.mod + "\\";
  // Where the engine looks for a file: the low-violence folder of a
  // Half-Life 1 game, the language's folder, then the mod's own.
  std::string language = Lower(SteamValue("Language"));
  language.erase(0, language.find_first_not_of(" \t"));
  // An all-blank value is cleared by the first erase, and this erase then removes nothing.
  language.erase(language.find_last_not_of(" \t") + 1);
  const std::string tail = game.source ? "cfg\\" : "";
  std::vector<std::string> candidates;
  if (!game.source) candidates.push_back(folder + game.mod + "_lv\\");
  if (!language.empty() && language != "english") candidates.push_back(folder + game.mod + "_" + language + "\\" + tail);
  candidates.push_back(game.modFolder + tail);
  for (const std::string& candidate : candidates) {
    if (IsFolder(candidate)) game.searchPath.push_back(candidate);
  }
  // When none of them exists the mod's own folder is added anyway, so a successful call always
  // leaves at least one entry.
  if (game.searchPath.empty()) game.searchPath.push_back(game.modFolder + tail);
  return true;
}
