// The user's choices between runs: the options, speed and resolution in the
// settings file, the last demo in the program's registry key.
#pragma once

#include <string>

#include "app/main_window_model.h"
#include "core/debug_log.h"
#include "core/settings.h"
#include "platform/registry.h"

// The stored speed; a value outside the list (or no number) gives "1x".
int StoredSpeed(Settings settings);
// The options as stored: what is on, and the launch options.
PlaybackOptions StoredOptions(Settings settings);
// At the exit: options, speed and resolution, with a log line each.
void StoreOptions(Settings settings, const MainWindowModel& model, DebugLog& log);

// The demo the user played last, or empty names where none is remembered
// or the stored name is no plain file name.
struct RememberedDemo {
  std::string fileName;
  std::string path;
};
RememberedDemo LastDemo(platform::Registry& registry, DebugLog& log);
void RememberDemo(platform::Registry& registry, const DemoInfo& demo);
