// What the main window shows of a demo file, and what it says when it
// cannot: the header's fields, the player list's lines, the reasons.
#pragma once

#include <string>
#include <vector>

#include "demo/demo_header.h"
#include "demo/demo_info.h"
#include "demo/demo_players.h"

// The header's fields into the window's record: nothing of the previous demo
// stays, and a file of neither engine has no game, mod or map at all.
void TakeHeader(DemoInfo& demo, const DemoHeader& header);

// The player list's lines (the list box sorts them; a name two players share
// stands once), and whether they name players.
struct PlayerLines {
  std::vector<std::string> lines;
  bool named = false;
};
PlayerLines LinesOf(const PlayerList& list);

std::string CannotOpenMessage(const std::string& path);
std::string NotADemoMessage(const std::string& path);
// Why the window could not show the demo at `path`; empty when it can.
std::string WhyDemoCannotBeShown(const std::string& path);
