// The current demo as the main window shows it.
#pragma once

#include <string>

struct DemoInfo {
  std::string FileName;
  std::string Path;
  std::string Game;  // "HL" or "HL2"
  std::string Mod;
  std::string Map;
  std::string SizeText;
  std::string DateText;
  std::string ClientName;
  bool Hltv = false;
  std::string ConfigName = "config.cfg";
  std::string ScriptName = "TAV_Reeltender.cfg";
};
