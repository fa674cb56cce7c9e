/*
 * Translates what the demo readers return into what the window shows: TakeHeader fills the demo
 * record, LinesOf turns a player list into list-box lines, and the message builders word the
 * failures, with WhyDemoCannotBeShown checking them in order. These functions return values and
 * change no window state.
 */
#include "app/demo_reading.h"

#include <algorithm>

#include "core/file_system.h"
#include "core/text.h"
#include "core/utf8.h"

// Texts from the demo are in UTF-8 or, from older clients, in CP1252; the
// window takes UTF-8.
void TakeHeader(DemoInfo& demo, const DemoHeader& header) {
  demo.DateText = header.DateText;
  demo.SizeText = header.SizeText;
  demo.engine = header.engine;
  // A missing map or mod becomes empty, so no value of the previous demo survives.
  demo.Map = utf8::FromDemo(header.Map.value_or(""));
  demo.Mod = utf8::FromDemo(header.Mod.value_or(""));
  demo.ClientName = utf8::FromDemo(header.ClientName);
  demo.Hltv = header.Hltv;
  demo.ConfigName = "config.cfg";
  demo.ScriptName = "TAV_Reeltender.cfg";
}

PlayerLines LinesOf(const PlayerList& list) {
  switch (list.outcome) {
    case PlayerList::Outcome::NotSupported: return {{"No playerinfo supported"}, false};
    case PlayerList::Outcome::NoneFound: return {{"No players found"}, false};
    case PlayerList::Outcome::Players: break;
  }
  // Example: players named a, b, a give lines {a, b}; a Players outcome with no players still
  // counts as named.
  PlayerLines named{{}, true};
  for (const DemoPlayer& player : list.players) {
    std::string name = utf8::FromDemo(player.Name);
    if (std::find(named.lines.begin(), named.lines.end(), name) == named.lines.end()) {
      named.lines.push_back(std::move(name));
    }
  }
  return named;
}

std::string CannotOpenMessage(const std::string& path) {
  return "The demo \"" + path + "\" cannot be opened.\nAnother program may be using it.";
}

std::string NotADemoMessage(const std::string& path) {
  return "The file \"" + path + "\" is not a Half-Life or Source demo.";
}

std::string WhyDemoCannotBeShown(const std::string& path) {
  // Checks run in order: suffix in any case, existence, header, engine.
  if (!text::EndsWith(text::ToLower(path), ".dem")) return NotADemoMessage(path);
  if (!FileExists(path)) return "The demo \"" + path + "\" does not exist.";
  const std::optional<DemoHeader> header = ReadDemoHeader(path);
  if (!header) return CannotOpenMessage(path);
  if (header->engine == Engine::None) return NotADemoMessage(path);
  return "";
}
