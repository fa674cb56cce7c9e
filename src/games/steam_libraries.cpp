/*
 * Reads the files that Steam's library layout keeps. It locates the Steam folder from the
 * registry, lists library folders from libraryfolders.vdf, finds apps through their
 * appmanifest_*.acf files, and reads accounts and per-app launch options from loginusers.vdf and
 * localconfig.vdf. Each reader parses with ReadVdfFile and treats a missing file or node as
 * nothing found, returning an empty list, empty text or no value. Returned library paths end in
 * the separator, and the manifest readers build their paths on that form.
 */
#include "games/steam_libraries.h"

#include <algorithm>
#include <string_view>

#include "core/file_system.h"
#include "core/path.h"
#include "core/plain_name.h"
#include "core/text.h"
#include "core/vdf.h"
#include "games/steam_install.h"

namespace {

// Added to a 32-bit account id, this gives the 64-bit key that loginusers.vdf uses; SteamUsers
// subtracts it to get the account id back.
constexpr uint64_t kSteamId64Base = 76561197960265728ull;
// The StateFlags bit this code takes to mean the app is installed.
constexpr uint32_t kInstalledFlag = 4;

std::string Folder(const std::string& path) {
  const std::string native = path::Native(path);
  // Returns the path without its file name, keeping the separator before it, e.g.
  // C:\Steam\steam.exe gives C:\Steam\.
  return native.substr(0, native.size() - path::FileNameOf(native).size());
}

bool HoldsSteamExe(const std::string& folder) {
  return !folder.empty() && IsRegularFile(path::AsFolder(folder) + "steam.exe");
}

uint64_t Number(const std::string* text) {
  // A missing text counts as 0, and strtoull also yields 0 for text without leading digits.
  return text ? static_cast<uint64_t>(std::strtoull(text->c_str(), nullptr, 10)) : 0;
}

}  // namespace

std::string FindSteamFolder(platform::Registry& registry) {
  using platform::Hive;
  // The candidates are tried in this order: SteamPath, the folder of SteamExe, then the 32-bit
  // machine-wide InstallPath. The first that holds steam.exe wins and is returned with a trailing
  // separator.
  const std::string candidates[] = {
      registry.ReadString(Hive::CurrentUser, kValveSteamKey, "SteamPath").value_or(""),
      Folder(registry.ReadString(Hive::CurrentUser, kValveSteamKey, "SteamExe").value_or("")),
      registry.ReadString(Hive::LocalMachine32, "SOFTWARE\\Valve\\Steam", "InstallPath").value_or(""),
  };
  for (const std::string& folder : candidates) {
    if (HoldsSteamExe(folder)) return path::AsFolder(folder);
  }
  return {};
}

bool KeepsLibraries(const std::string& steamFolder) {
  const char sep = path::kSeparator;
  // Either location counts, as SteamLibraries reads both.
  return IsRegularFile(steamFolder + "config" + sep + "libraryfolders.vdf") ||
         IsRegularFile(steamFolder + "steamapps" + sep + "libraryfolders.vdf");
}

std::vector<std::string> SteamLibraries(const std::string& steamFolder) {
  std::vector<std::string> libraries;
  auto add = [&](const std::string& folder) {
    if (folder.empty()) return;
    const std::string library = path::AsFolder(folder);
    if (!PathIsFolder(library + "steamapps")) return;
    for (const std::string& known : libraries) {
      if (text::ToLower(known) == text::ToLower(library)) return;
    }
    libraries.push_back(library);
  };
  // The Steam folder goes first, so it stays the first library whether or not the VDF lists it.
  add(steamFolder);
  const char sep = path::kSeparator;
  for (const std::string& file : {steamFolder + "config" + sep + "libraryfolders.vdf",
                                 steamFolder + "steamapps" + sep + "libraryfolders.vdf"}) {
    const auto vdf = ReadVdfFile(file);
    const VdfNode* list = vdf ? vdf->Path({"libraryfolders"}) : nullptr;
    if (!list) continue;
    for (const VdfNode& entry : list->children) {
      // Today's entries are blocks with a "path"; the old ones are numbered texts.
      if (entry.block) {
        if (const std::string* folder = entry.Text("path")) add(*folder);
      } else if (!entry.key.empty() && entry.key.find_first_not_of("0123456789") == std::string::npos) {
        add(entry.value);
      }
    }
  }
  return libraries;
}

AppInstall FindAppInstall(const std::vector<std::string>& libraries, int appId) {
  const char sep = path::kSeparator;
  AppInstall found;
  for (const std::string& library : libraries) {
    const auto manifest =
        ReadVdfFile(library + "steamapps" + sep + "appmanifest_" + std::to_string(appId) + ".acf");
    const VdfNode* app = manifest ? manifest->Path({"AppState"}) : nullptr;
    const std::string* installDir = app ? app->Text("installdir") : nullptr;
    // installdir must be a plain name so the folder built below stays inside steamapps\common.
    if (!installDir || !IsPlainFileName(*installDir)) continue;
    const std::string folder = library + "steamapps" + sep + "common" + sep + *installDir + sep;
    // The first library whose manifest has the installed bit wins at once. Otherwise the first
    // library with a usable manifest is reported as updating, and with none the default AppInstall
    // is returned.
    if ((Number(app->Text("StateFlags")) & kInstalledFlag) != 0) return {AppState::Installed, folder};
    if (found.state == AppState::Missing) found = {AppState::Updating, folder};
  }
  return found;
}

std::optional<std::string> InstalledGameFolder(const std::vector<std::string>& libraries, int appId) {
  AppInstall app = FindAppInstall(libraries, appId);
  if (app.state != AppState::Installed) return std::nullopt;
  return std::move(app.folder);
}

std::vector<int> AppsWithManifests(const std::vector<std::string>& libraries) {
  constexpr std::string_view kPrefix = "appmanifest_", kSuffix = ".acf";
  std::vector<int> apps;
  for (const std::string& library : libraries) {
    for (const FolderEntry& entry : ListFolder(library + "steamapps")) {
      const std::string name = text::ToLower(entry.name);
      if (entry.isFolder || name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
          !text::EndsWith(name, kSuffix)) {
        continue;
      }
      const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
      // At most nine digits keeps std::stoi within int range. E.g. appmanifest_440.acf yields 440,
      // while appmanifest_.acf was already excluded by the length test above.
      if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      apps.push_back(std::stoi(digits));
    }
  }
  // Sorting and then erasing duplicates merges an app whose manifest sits in several libraries.
  std::sort(apps.begin(), apps.end());
  apps.erase(std::unique(apps.begin(), apps.end()), apps.end());
  return apps;
}

std::vector<SteamUser> SteamUsers(const std::string& steamFolder) {
  std::vector<SteamUser> users;
  const auto vdf = ReadVdfFile(steamFolder + "config" + path::kSeparator + "loginusers.vdf");
  const VdfNode* list = vdf ? vdf->Path({"users"}) : nullptr;
  if (!list) return users;
  for (const VdfNode& entry : list->children) {
    const uint64_t id = Number(&entry.key);
    // A non-numeric key reads as 0 and is skipped, as is any id whose difference from the base is
    // 0 or exceeds 32 bits.
    if (!entry.block || id <= kSteamId64Base || id - kSteamId64Base > UINT32_MAX) continue;
    SteamUser user;
    user.accountId = static_cast<uint32_t>(id - kSteamId64Base);
    if (const std::string* name = entry.Text("AccountName")) user.accountName = *name;
    if (const std::string* persona = entry.Text("PersonaName")) user.personaName = *persona;
    const std::string* recent = entry.Text("MostRecent");
    // Only the exact text "1" marks the most recent account.
    user.mostRecent = recent && *recent == "1";
    user.timestamp = Number(entry.Text("Timestamp"));
    users.push_back(user);
  }
  return users;
}

std::optional<SteamUser> CurrentSteamUser(const std::vector<SteamUser>& users, uint32_t activeUser) {
  const SteamUser* chosen = nullptr;
  for (const SteamUser& user : users) {
    // A logged-in account (activeUser not 0) wins outright.
    if (activeUser != 0 && user.accountId == activeUser) return user;
  }
  for (const SteamUser& user : users) {
    if (user.mostRecent) return user;
    // Otherwise the first user flagged MostRecent is returned. Without one, the highest Timestamp
    // wins, and ties keep the earlier entry; an empty list gives none.
    if (!chosen || user.timestamp > chosen->timestamp) chosen = &user;
  }
  return chosen ? std::optional(*chosen) : std::nullopt;
}

std::string SteamLaunchOptions(const std::string& steamFolder, uint32_t accountId, int appId) {
  const char sep = path::kSeparator;
  const auto vdf = ReadVdfFile(steamFolder + "userdata" + sep + std::to_string(accountId) + sep + "config" +
                               sep + "localconfig.vdf");
  const VdfNode* app =
      vdf ? vdf->Path({"UserLocalConfigStore", "Software", "Valve", "Steam", "apps", std::to_string(appId)})
          : nullptr;
  const std::string* options = app ? app->Text("LaunchOptions") : nullptr;
  // A missing file, app entry or LaunchOptions value gives an empty string.
  return options ? *options : std::string();
}
