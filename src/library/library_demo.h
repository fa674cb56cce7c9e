// A demo of the library: where it is, what its directory entry says, and
// what was read of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "demo/demo_summary.h"
#include "library/demo_story.h"

struct LibraryDemo {
  std::string path;  // the program's path
  uint64_t size = 0;
  uint64_t writeTime = 0;  // as the directory entry gives it; only compared
  bool read = false;       // false: only the directory entry is known (the file was held)
  DemoSummary summary;
  std::optional<DemoStory> story;  // none: its events were not read (an index of an earlier release)
};
