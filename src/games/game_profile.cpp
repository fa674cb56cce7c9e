/*
 * Holds a fixed table of profiles per engine tag and answers lookups on it: a profile by tag and
 * mod or by app id, and from a profile the launch argument and the folders a playback uses. Each
 * engine's rows end with a row whose mod is empty, so a first-match scan prefers a named row.
 * DerivePlaybackFolders normalizes the caller's language before building folder names from it.
 */
#include "games/game_profile.h"

#include <array>

#include "core/path.h"
#include "core/text.h"

namespace {

// In lookup order within each engine; the catch-all row ends each engine.
constexpr std::array<GameProfile, 12> kProfiles = {{
    {"HL2", "cstrike", "counter-strike source", 240, false, "Source\\cstrike\\Settings"},
    {"HL2", "dod", "day of defeat source", 300, false, "Source\\dod\\Settings"},
    {"HL2", "hl2mp", "half-life 2 deathmatch", 320, false, "Source\\hl2\\Settings"},
    {"HL2", "", "half-life 2", 220, true, "Source\\hl2\\Settings"},
    {"HL", "cstrike", "counter-strike", 10, false, "Half-Life\\Settings"},
    {"HL", "tfc", "team fortress classic", 20, false, "Half-Life\\Settings"},
    {"HL", "dod", "day of defeat", 30, false, "Half-Life\\Settings"},
    {"HL", "dmc", "deathmatch classic", 40, false, "Half-Life\\Settings"},
    {"HL", "gearbox", "opposing force", 50, false, "Half-Life\\Settings"},
    {"HL", "ricochet", "ricochet", 60, false, "Half-Life\\Settings"},
    {"HL", "czero", "condition zero", 80, false, "Half-Life\\Settings"},
    {"HL", "", "half-life", 70, true, "Half-Life\\Settings"},
}};

constexpr size_t kHalfLifeLength = 9;  // "half-life"

}  // namespace

bool IsPlainModName(std::string_view mod) {
  // The character set has no path separators, and "." or ".." alone would name the current or
  // parent folder.
  if (mod.empty() || mod.size() > 40 || mod == "." || mod == "..") return false;
  for (const char c : mod) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

std::optional<GameProfile> FindGameProfile(const std::string& game, const std::string& mod) {
  if ((game != "HL" && game != "HL2") || !IsPlainModName(mod)) return std::nullopt;
  const std::string lower = text::ToLower(mod);
  for (const GameProfile& profile : kProfiles) {
    if (game != profile.Game) continue;
    // The mod is lower-cased first, so ("HL", "CStrike") finds app 10's row, and ("HL", "valve")
    // reaches the empty-mod row with app 70.
    if (lower == profile.Mod || std::string_view(profile.Mod).empty()) return profile;
  }
  return std::nullopt;
}

std::optional<GameProfile> FindGameProfileByAppId(int appId) {
  for (const GameProfile& profile : kProfiles) {
    // App ids in the table are all distinct, so the first match is the only one.
    if (profile.AppId == appId) return profile;
  }
  return std::nullopt;
}

std::string AccountFolder(const std::string& modInstallPath) {
  // Cuts the last nine characters without checking them; a path shorter than that gives an empty
  // string.
  return modInstallPath.substr(0, modInstallPath.size() -
                                      std::min(modInstallPath.size(), kHalfLifeLength));
}

void NormalizeLanguage(std::string& language) {
  // Trimmed and lowered before the plain test, so " German " becomes "german"; an empty result
  // fails the test and becomes "english".
  language = text::ToLower(text::Trim(language));
  // The language becomes part of folder names: only a plain name does.
  if (!IsPlainModName(language)) language = "english";
}

PlaybackFolders DerivePlaybackFolders(const GameProfile& profile, const std::string& mod,
                                      const std::string& accountFolder, std::string& language,
                                      const std::function<bool(const std::string&)>& exists,
                                      const std::function<void(const std::string&)>& log) {
  const char sep = path::kSeparator;
  const std::string m = text::ToLower(mod);
  // Normalized first because both the localised folder name and the english test depend on it.
  NormalizeLanguage(language);
  const std::string product = accountFolder + profile.ProductFolder + sep;
  const std::string game = product + m + sep;
  const bool english = language == "english";
  const std::string localised = product + m + "_" + language + sep;

  // HL2 profiles keep demos and pictures in the mod folder and config in its cfg; only exec moves
  // to the localised cfg, and no folder is probed.
  if (std::string_view(profile.Game) == "HL2") {
    const std::string config = game + "cfg" + sep;
    return {game, config, english ? config : localised + "cfg" + sep, game};
  }
  const std::string lowViolence = product + m + "_lv" + sep;
  // An HL mod's low-violence folder, when it exists, takes all four roles whatever the language.
  if (exists(lowViolence)) {
    log(m + "_lv Ordner!");
    return {lowViolence, lowViolence, lowViolence, lowViolence};
  }
  // For example, language "german" with mod "cstrike" puts config, exec and pictures in
  // "cstrike_german" and keeps demos in "cstrike".
  if (!english) return {game, localised, localised, localised};
  return {game, game, game, game};
}

std::string ApplaunchArgument(const GameProfile& profile, const std::string& mod) {
  std::string argument = "-applaunch " + std::to_string(profile.AppId);
  // Only the catch-all rows set PassGameArgument.
  if (profile.PassGameArgument) argument += " -game \"" + text::ToLower(mod) + "\"";
  return argument;
}

std::string DemoSettingsKey(const std::string& game, const std::string& mod) {
  // The mod is compared as given, letter case included, so "CStrike" falls to the last key.
  if (game != "HL2") return "Half-Life\\Settings";
  if (mod == "cstrike") return "Source\\cstrike\\Settings";
  if (mod == "dod") return "Source\\dod\\Settings";
  return "Source\\hl2\\Settings";
}
