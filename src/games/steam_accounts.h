// The Steam accounts of an installation and the choice of one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/registry.h"

// The old layout's account folders: the sub-folders of Steam folder +
// "steamapps", except the folders Steam keeps there for itself (any case).
std::vector<std::string> FindSteamAccounts(const std::string& steamFolder);

// The old layout's account folder holds one of its games' folders.
bool AccountHoldsGames(const std::string& accountFolder);

// An account as the account dialog lists it.
struct AccountChoice {
  std::string label;       // the account folder, or today's "AccountName (PersonaName)"
  std::string folder;      // the old layout's account folder
  uint32_t accountId = 0;  // today's account
  bool current = false;    // the one to offer first
};

// The accounts of the layout this Steam folder has: for today's, those
// config\loginusers.vdf lists (the one logged in now, `activeUser`, or last
// marked current); for the old one, its account folders.
std::vector<AccountChoice> AccountChoices(const std::string& steamFolder, uint32_t activeUser);

// Keeps the choice: the old layout's in Valve's key (ModInstallPath and
// SteamExe), today's in the program's own settings, as Valve's key is not
// the program's to change for today's Steam.
void SaveAccountChoice(platform::Registry& registry, Settings settings, const std::string& steamFolder,
                       const AccountChoice& choice);
