// What the playbacks of this run changed, and which game they were for.
#pragma once

#include <string>

struct LaunchState {
  bool FirstPlayStarted = false;
  std::string FirstGame;
  std::string FirstMod;
};
