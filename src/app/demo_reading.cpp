#include "app/demo_reading.h"

#include <algorithm>

#include "core/file_system.h"
#include "core/text.h"

void TakeHeader(DemoInfo& demo, const DemoHeader& header) {
  demo.DateText = header.DateText;
  demo.SizeText = header.SizeText;
  demo.engine = header.engine;
  demo.Map = header.Map.value_or("");
  demo.Mod = header.Mod.value_or("");
  demo.ClientName = header.ClientName;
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
  PlayerLines named{{}, true};
  for (const DemoPlayer& player : list.players) {
    if (std::find(named.lines.begin(), named.lines.end(), player.Name) == named.lines.end()) {
      named.lines.push_back(player.Name);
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
  if (!text::EndsWith(text::ToLower(path), ".dem")) return NotADemoMessage(path);
  if (!FileExists(path)) return "The demo \"" + path + "\" does not exist.";
  const std::optional<DemoHeader> header = ReadDemoHeader(path);
  if (!header) return CannotOpenMessage(path);
  if (header->engine == Engine::None) return NotADemoMessage(path);
  return "";
}
