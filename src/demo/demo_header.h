// Reads the few fixed fields of a demo's header: engine, mod, map, client
// name, the HLTV mark, size and date. Touches only the bytes it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "demo/engine.h"

struct DemoHeader {
  Engine engine = Engine::None;
  std::optional<std::string> Map;  // not read for a file of neither engine
  std::optional<std::string> Mod;
  std::string ClientName;  // Source demos only
  bool Hltv = false;       // Half-Life 1 demos only
  std::string SizeText;
  std::string DateText;
  uint64_t Size = 0;
};

// Empty when the file cannot be opened.
std::optional<DemoHeader> ReadDemoHeader(const std::string& path);

// Reads from bytes in memory; `size` is the whole file's size.
DemoHeader ParseDemoHeader(const std::string& bytes, uint64_t size);

// "%.2f Mb" of bytes / 1024 / 1024.
std::string SizeText(uint64_t bytes);

inline constexpr const char* kSourceTvClient = "SourceTV Demo";

// HLTV and SourceTV recordings cannot be repaired.
inline bool DemoCanBeFixed(const DemoHeader& header) {
  return !header.Hltv && header.ClientName != kSourceTvClient;
}
