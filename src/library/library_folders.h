// Which folders the library reads, and the demo files in them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/steam_install.h"

struct LibraryFolder {
  std::string path;  // ends in the separator
  bool withSubfolders = false;
};

// Every installed game's mod folders (where "record" and HLTV write, alone)
// with their demos\ and replay\ (with their subfolders), then the user's own
// folders (with theirs); each folder once.
std::vector<LibraryFolder> LibraryFolders(const SteamInstall* steam, const std::vector<std::string>& userFolders);

struct DemoFile {
  std::string path;
  uint64_t size = 0;
  uint64_t writeTime = 0;
};

// Calls `found` for each .dem file of the folders but the program's own
// copies; a folder reached twice (through a link, a junction, a loop) is
// read once. Returns early when `stop` is set.
void FindDemoFiles(const std::vector<LibraryFolder>& folders, const std::atomic<bool>& stop,
                   const std::function<void(const DemoFile&)>& found);
