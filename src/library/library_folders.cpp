#include "library/library_folders.h"

#include <algorithm>
#include <map>

#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "games/game_place.h"
#include "playback/playback_session.h"

namespace {

// Past this depth a folder's subfolders are not read (a file system without
// folder identities could otherwise lead in a circle).
constexpr int kDeepest = 32;

// By name, so that a library lists the same way on every system.
std::vector<FolderEntry> SortedEntries(const std::string& folder) {
  std::vector<FolderEntry> entries = ListFolder(folder);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

// The folders that hold the installed games' mod folders.
std::vector<std::string> GameFolders(const SteamInstall& steam) {
  std::vector<std::string> folders;
  for (const GameProfile& row : AllGames()) {
    // An engine's catch-all is its own game, in its own folder.
    const std::string mod = row.Mod[0] != '\0' ? row.Mod : row.OwnFolder;
    if (mod.empty()) continue;
    const auto place = FindGamePlace(steam, row.engine, mod, steam.Language, PathIsFolder, [](const std::string&) {});
    if (place && std::find(folders.begin(), folders.end(), place->GameFolder) == folders.end()) {
      folders.push_back(place->GameFolder);
    }
  }
  return folders;
}

class Walk {
 public:
  Walk(const std::atomic<bool>& stop, const std::function<void(const DemoFile&)>& found)
      : stop_(stop), found_(found) {}

  void Folder(const std::string& folder, bool withSubfolders, int depth) {
    if (stop_) return;
    // A folder read alone before (a game's mod folder that the user added
    // as well) still has its subfolders to give, but not its files again.
    const std::string identity = FolderIdentity(folder);
    bool filesTaken = false;
    if (!identity.empty()) {
      const auto [known, added] = seen_.try_emplace(identity, withSubfolders);
      if (!added && (known->second || !withSubfolders)) return;
      filesTaken = !added;
      known->second = withSubfolders;
    }
    for (const FolderEntry& entry : SortedEntries(folder)) {
      if (stop_) return;
      const std::string path = folder + entry.name;
      if (entry.isFolder) {
        if (withSubfolders && depth < kDeepest) Folder(path + path::kSeparator, true, depth + 1);
        continue;
      }
      const std::string lower = text::ToLower(entry.name);
      if (filesTaken || !text::EndsWith(lower, ".dem") || lower == text::ToLower(kStagedDemoName)) continue;
      found_({path, entry.size, entry.writeTime});
    }
  }

 private:
  const std::atomic<bool>& stop_;
  const std::function<void(const DemoFile&)>& found_;
  std::map<std::string, bool> seen_;  // identity: read with its subfolders
};

}  // namespace

std::vector<LibraryFolder> LibraryFolders(const SteamInstall* steam, const std::vector<std::string>& userFolders) {
  std::vector<LibraryFolder> folders;
  auto add = [&](const std::string& path, bool withSubfolders) {
    const std::string folder = path::AsFolder(path);
    const bool known = std::any_of(folders.begin(), folders.end(), [&](const LibraryFolder& f) {
      return text::ToLower(f.path) == text::ToLower(folder);
    });
    if (!known) folders.push_back({folder, withSubfolders});
  };
  if (steam != nullptr) {
    for (const std::string& gameFolder : GameFolders(*steam)) {
      for (const FolderEntry& entry : SortedEntries(gameFolder)) {
        if (!entry.isFolder) continue;
        const std::string mod = gameFolder + entry.name + path::kSeparator;
        add(mod, false);
        for (const char* sub : {"demos", "replay"}) {
          if (PathIsFolder(mod + sub)) add(mod + sub, true);
        }
      }
    }
  }
  for (const std::string& folder : userFolders) add(folder, true);
  return folders;
}

void FindDemoFiles(const std::vector<LibraryFolder>& folders, const std::atomic<bool>& stop,
                   const std::function<void(const DemoFile&)>& found) {
  Walk walk(stop, found);
  for (const LibraryFolder& folder : folders) walk.Folder(folder.path, folder.withSubfolders, 0);
}
