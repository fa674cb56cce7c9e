// The current demo as the main window shows it.
#pragma once

#include <string>

#include "demo/engine.h"

struct DemoInfo {
  std::string FileName;
  std::string Path;
  Engine engine = Engine::None;
  std::string Mod;
  std::string Map;
  std::string SizeText;
  std::string DateText;
  std::string ClientName;
  bool Hltv = false;
  std::string ConfigName = "config.cfg";
  std::string ScriptName = "TAV_Reeltender.cfg";
};
