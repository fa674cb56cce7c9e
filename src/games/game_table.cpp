#include "games/game_table.h"

#include <array>

#include "core/text.h"

namespace {

constexpr const char* kHalfLifeSettings = "Half-Life\\Settings";
constexpr const char* kSourceSettings = "Source\\hl2\\Settings";

// In lookup order within each engine; the catch-all row ends each engine.
constexpr std::array<GameProfile, 16> kGames = {{
    {"HL", "cstrike", 10, "Counter-Strike", "counter-strike", kHalfLifeSettings, false, false},
    {"HL", "tfc", 20, "Team Fortress Classic", "team fortress classic", kHalfLifeSettings, false, false},
    {"HL", "dod", 30, "Day of Defeat", "day of defeat", kHalfLifeSettings, false, false},
    {"HL", "dmc", 40, "Deathmatch Classic", "deathmatch classic", kHalfLifeSettings, false, false},
    {"HL", "gearbox", 50, "Half-Life: Opposing Force", "opposing force", kHalfLifeSettings, false, false},
    {"HL", "ricochet", 60, "Ricochet", "ricochet", kHalfLifeSettings, false, false},
    {"HL", "czero", 80, "Counter-Strike: Condition Zero", "condition zero", kHalfLifeSettings, false, false},
    {"HL", "bshift", 130, "Half-Life: Blue Shift", "", kHalfLifeSettings, false, false},
    {"HL", "", 70, "Half-Life", "half-life", kHalfLifeSettings, true, false},
    {"HL2", "cstrike", 240, "Counter-Strike: Source", "counter-strike source", "Source\\cstrike\\Settings", false, false},
    {"HL2", "dod", 300, "Day of Defeat: Source", "day of defeat source", "Source\\dod\\Settings", false, false},
    {"HL2", "hl2mp", 320, "Half-Life 2: Deathmatch", "half-life 2 deathmatch", kSourceSettings, false, false},
    {"HL2", "hl1mp", 360, "Half-Life Deathmatch: Source", "", kSourceSettings, false, false},
    {"HL2", "tf", 440, "Team Fortress 2", "", kSourceSettings, false, false},
    {"HL2", "hl2", 220, "Half-Life 2", "", kSourceSettings, false, false},
    {"HL2", "", 220, "", "half-life 2", kSourceSettings, true, true},
}};

bool KnownInLayout(const GameProfile& row, SteamLayout layout) {
  return layout == SteamLayout::Libraries || row.ProductFolder[0] != '\0' || row.CatchAll;
}

// The first row of the engine for the mod exactly as given, else its catch-all.
const GameProfile* RowFor(SteamLayout layout, std::string_view game, std::string_view mod) {
  for (const GameProfile& row : kGames) {
    if (game != row.Game || !KnownInLayout(row, layout)) continue;
    if (mod == row.Mod || row.CatchAll) return &row;
  }
  return nullptr;
}

}  // namespace

std::span<const GameProfile> AllGames() { return kGames; }

bool IsPlainModName(std::string_view mod) {
  if (mod.empty() || mod.size() > 40 || mod == "." || mod == "..") return false;
  for (const char c : mod) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

std::optional<GameProfile> FindGameProfile(SteamLayout layout, const std::string& game, const std::string& mod) {
  if (!IsPlainModName(mod)) return std::nullopt;
  const GameProfile* row = RowFor(layout, game, text::ToLower(mod));
  return row ? std::optional(*row) : std::nullopt;
}

bool GameSupported(const std::string& game, const std::string& mod) {
  return FindGameProfile(SteamLayout::Libraries, game, mod).has_value();
}

std::string ApplaunchArgument(int appId, const std::string& mod, bool withGame) {
  std::string argument = "-applaunch " + std::to_string(appId);
  if (withGame) argument += " -game \"" + text::ToLower(mod) + "\"";
  return argument;
}

std::string GameTitle(const std::string& game, const std::string& mod) {
  const GameProfile* row = RowFor(SteamLayout::Libraries, game, text::ToLower(mod));
  if (row && row->Title[0] != '\0') return row->Title;
  return "the mod \"" + mod + "\"";
}

std::string DemoSettingsKey(const std::string& game, const std::string& mod) {
  // Any engine but Source's counts as Half-Life's.
  const GameProfile* row = RowFor(SteamLayout::Accounts, game == "HL2" ? "HL2" : "HL", mod);
  return row->SettingsKey;
}
