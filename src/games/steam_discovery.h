// Where Steam is and how it keeps its games, from Valve's registry keys:
// the layout until about 2013 where it is found and usable, else today's.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"
#include "games/steam_install.h"
#include "platform/registry.h"

// Today's Steam as the user chose it with "browse" (kept in the program's
// settings); empty values when nothing was chosen.
struct ChosenSteam {
  std::string folder;
  uint32_t accountId = 0;
};
ChosenSteam ChosenSteamOf(Settings settings);

// Fraps' folder (without a trailing separator) comes from its own key.
SteamInstall FindSteamInstall(platform::Registry& registry, const ChosenSteam& chosen);
