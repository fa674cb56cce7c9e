// Brings the library up to date with its folders: a demo the index holds
// unchanged (same path, size and write time, read before) is taken from
// it; every other demo is read anew. A demo that could not be opened is
// kept by its directory entry and read again next time.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

#include "library/library_demo.h"
#include "library/library_folders.h"

struct ScanReport {
  std::vector<LibraryDemo> demos;  // read or taken since the last report
  size_t done = 0, total = 0;
  bool finished = false;  // every demo of the folders was reported
};

// No real demo takes this long to read (2 GB from a slow disk take well under
// half of it); one that does is kept as read so far, and the others go on.
inline constexpr std::chrono::seconds kDemoReadingLimit{60};
inline constexpr const char* kReadInPartTooLong = "read in part: its reading took longer than the limit";

// Reports once the folders have been walked (nothing read yet), every
// `batch` demos, and once more at the end (not when stopped). Stopping also
// ends the reading of the demo at hand.
void ScanLibrary(const std::vector<LibraryFolder>& folders, const std::vector<LibraryDemo>& indexed,
                 const std::atomic<bool>& stop, const std::function<void(ScanReport)>& report,
                 size_t batch = 64, std::chrono::steady_clock::duration perDemo = kDemoReadingLimit);
