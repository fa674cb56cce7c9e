// The Steam accounts of an installation and the choice of one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/registry.h"

// The sub-folders of Steam folder + "steamapps", except "sourcemods" in any case.
std::vector<std::string> FindSteamAccounts(const std::string& steamFolder);

// An account as the account dialog lists it.
struct AccountChoice {
  std::string label;       // the account folder, or today's "AccountName (PersonaName)"
  std::string folder;      // the old layout's account folder
  uint32_t accountId = 0;  // today's account
};

// The old layout's account folders; where there are none, the accounts
// today's Steam lists in config\loginusers.vdf.
std::vector<AccountChoice> AccountChoices(const std::string& steamFolder);

// Keeps the choice: the old layout's in Valve's key (ModInstallPath and
// SteamExe), today's in the program's own settings, as Valve's key is not
// the program's to change for today's Steam.
void SaveAccountChoice(platform::Registry& registry, Settings settings, const std::string& steamFolder,
                       const AccountChoice& choice);
