// The Steam accounts of an installation and the choice of one.
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

// The sub-folders of Steam folder + "steamapps", except "sourcemods" in any case.
std::vector<std::string> FindSteamAccounts(const std::string& steamFolder);

// Writes ModInstallPath and SteamExe for the account into Valve's key.
void SaveSteamAccount(platform::Registry& registry, const std::string& steamFolder,
                      const std::string& account);
