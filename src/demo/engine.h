// The engine a demo was recorded with, read once from its header.
#pragma once

#include <string>
#include <string_view>

enum class Engine { None, HalfLife, Source };

// "HL" and "HL2": how the window, the settings keys, the journal and the map
// pictures' folders name an engine; empty for none.
inline std::string EngineName(Engine engine) {
  switch (engine) {
    case Engine::HalfLife: return "HL";
    case Engine::Source: return "HL2";
    case Engine::None: break;
  }
  return "";
}

inline Engine EngineNamed(std::string_view name) {
  if (name == "HL") return Engine::HalfLife;
  if (name == "HL2") return Engine::Source;
  return Engine::None;
}
