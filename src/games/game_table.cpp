/*
 * Keeps one table of games per engine and answers every game question from it. RowFor scans the
 * table in order, skips rows the Steam layout has no place for, and takes the first row with the
 * exact lower-case mod or else the engine's catch-all, which ends that engine's rows.
 * FindGameProfile checks the mod with IsPlainModName before the scan. Titles, video settings and
 * launch answers all follow from the row found.
 */
#include "games/game_table.h"

#include <array>

#include "core/text.h"

namespace {

using V = VideoSettings;
using E = Engine;

// In lookup order within each engine; the catch-all row ends each engine.
constexpr std::array<GameProfile, 25> kGames = {{
    {E::HalfLife, "cstrike", 10, "Counter-Strike", "counter-strike", V::HalfLifeKey, false, false},
    {E::HalfLife, "tfc", 20, "Team Fortress Classic", "team fortress classic", V::HalfLifeKey, false, false},
    {E::HalfLife, "dod", 30, "Day of Defeat", "day of defeat", V::HalfLifeKey, false, false},
    {E::HalfLife, "dmc", 40, "Deathmatch Classic", "deathmatch classic", V::HalfLifeKey, false, false},
    {E::HalfLife, "gearbox", 50, "Half-Life: Opposing Force", "opposing force", V::HalfLifeKey, false, false},
    {E::HalfLife, "ricochet", 60, "Ricochet", "ricochet", V::HalfLifeKey, false, false},
    {E::HalfLife, "czero", 80, "Counter-Strike: Condition Zero", "condition zero", V::HalfLifeKey, false, false},
    {E::HalfLife, "czeror", 100, "Counter-Strike: Condition Zero Deleted Scenes", "", V::HalfLifeKey, false, false},
    {E::HalfLife, "bshift", 130, "Half-Life: Blue Shift", "", V::HalfLifeKey, false, false},
    {E::HalfLife, "", 70, "Half-Life", "half-life", V::HalfLifeKey, true, true, "valve"},
    {E::Source, "cstrike", 240, "Counter-Strike: Source", "counter-strike source", V::SourceModKey, false, false},
    {E::Source, "dod", 300, "Day of Defeat: Source", "day of defeat source", V::SourceModKey, false, false},
    {E::Source, "hl2mp", 320, "Half-Life 2: Deathmatch", "half-life 2 deathmatch", V::SourceModKey, false, false},
    {E::Source, "hl1mp", 360, "Half-Life Deathmatch: Source", "", V::SourceModKey, false, false},
    {E::Source, "tf", 440, "Team Fortress 2", "", V::SourceModKey, false, false},
    {E::Source, "portal", 400, "Portal", "", V::SourceModKey, false, false},
    {E::Source, "episodic", 380, "Half-Life 2: Episode One", "", V::SourceModKey, false, false},
    {E::Source, "ep2", 420, "Half-Life 2: Episode Two", "", V::SourceModKey, false, false},
    {E::Source, "lostcoast", 340, "Half-Life 2: Lost Coast", "", V::SourceModKey, false, false},
    {E::Source, "garrysmod", 4000, "Garry's Mod", "", V::CommandLine, false, false},
    {E::Source, "left4dead", 500, "Left 4 Dead", "", V::CommandLine, false, false},
    {E::Source, "left4dead2", 550, "Left 4 Dead 2", "", V::CommandLine, false, false},
    {E::Source, "portal2", 620, "Portal 2", "", V::CommandLine, false, false},
    {E::Source, "hl2", 220, "Half-Life 2", "", V::SourceModKey, false, false},
    {E::Source, "", 220, "", "half-life 2", V::SourceModKey, true, true},
}};

bool KnownInLayout(const GameProfile& row, SteamLayout layout) {
  // Today's layout knows every row; the old one knows only rows with a product folder and the
  // catch-all, so for Accounts, (HalfLife, "bshift") falls through to the catch-all, app 70.
  return layout == SteamLayout::Libraries || row.ProductFolder[0] != '\0' || row.CatchAll;
}

// The first row of the engine for the mod exactly as given, else its catch-all.
const GameProfile* RowFor(SteamLayout layout, Engine engine, std::string_view mod) {
  for (const GameProfile& row : kGames) {
    if (engine != row.engine || !KnownInLayout(row, layout)) continue;
    // The mod must already be lower case; because the catch-all matches any mod, it has to come
    // last among its engine's rows.
    if (mod == row.Mod || row.CatchAll) return &row;
  }
  return nullptr;
}

// CON, PRN, AUX, NUL, COM1–9 and LPT1–9 name devices on Windows, also with
// an extension ("nul.txt"): no folder can have such a name.
bool IsDeviceName(std::string_view name) {
  // The stem ends at the first dot, so "nul.txt" and "NUL.tar.gz" both give "nul".
  const std::string stem = text::ToLower(std::string(name.substr(0, name.find('.'))));
  if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
  // Exactly four characters ending in a digit 1 to 9: "com1" is a device, but "com10" and "com0"
  // are not.
  return stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) && stem[3] >= '1' &&
         stem[3] <= '9';
}

}  // namespace

std::span<const GameProfile> AllGames() { return kGames; }

bool IsPlainModName(std::string_view mod) {
  // Windows drops a trailing dot from a path's part: "valve." is "valve".
  if (mod.empty() || mod.size() > 40 || mod.back() == '.') return false;
  for (const char c : mod) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return !IsDeviceName(mod);
}

std::optional<GameProfile> FindGameProfile(SteamLayout layout, Engine engine, const std::string& mod) {
  if (!IsPlainModName(mod)) return std::nullopt;
  const GameProfile* row = RowFor(layout, engine, text::ToLower(mod));
  // Returns a copy of the row.
  return row ? std::optional(*row) : std::nullopt;
}

bool GameSupported(Engine engine, const std::string& mod) {
  // In today's layout every row counts, so any plain mod of an engine with a catch-all row is
  // supported.
  return FindGameProfile(SteamLayout::Libraries, engine, mod).has_value();
}

std::string ApplaunchArgument(int appId, const std::string& mod, bool withGame) {
  std::string argument = "-applaunch " + std::to_string(appId);
  if (withGame) argument += " -game \"" + text::ToLower(mod) + "\"";
  return argument;
}

std::string GameTitle(Engine engine, const std::string& mod) {
  const GameProfile* row = RowFor(SteamLayout::Libraries, engine, text::ToLower(mod));
  // The Source catch-all has no title, so an unknown Source mod shows as the mod "name" in its
  // given case; the HalfLife catch-all's title covers every HalfLife mod without a row of its own.
  if (row && row->Title[0] != '\0') return row->Title;
  return "the mod \"" + mod + "\"";
}

std::string SteamTitle(Engine engine, const std::string& mod) {
  const std::string lower = text::ToLower(mod);
  const GameProfile* row = RowFor(SteamLayout::Libraries, engine, lower);
  // The catch-all's title belongs to Half-Life's own folder only.
  if (row == nullptr || (row->CatchAll && lower != row->OwnFolder)) return "";
  return row->Title;
}

std::string EngineFolder(Engine engine) {
  for (const GameProfile& row : kGames) {
    // The Source catch-all leaves OwnFolder at its default, so Source gives an empty string.
    if (row.CatchAll && engine == row.engine) return row.OwnFolder;
  }
  return "";
}

std::string DemoSettingsKey(Engine engine, const std::string& mod) {
  // Any engine but Source's counts as Half-Life's.
  if (engine != Engine::Source) return "Half-Life\\Settings";
  // The mod is lower-cased but not checked, so a Source mod gets its own key even without a row.
  return "Source\\" + text::ToLower(mod) + "\\Settings";
}

bool VideoOnCommandLine(Engine engine, const std::string& mod) {
  const auto row = FindGameProfile(SteamLayout::Libraries, engine, mod);
  // An unknown Source mod lands on the catch-all, whose SourceModKey gives false.
  return row && row->Video == VideoSettings::CommandLine;
}
