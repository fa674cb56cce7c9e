// Brings the library up to date with its folders: a demo the index holds
// unchanged (same path, size and write time, read before) is taken from
// it; every other demo is read anew. A demo that could not be opened is
// kept by its directory entry and read again next time.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "library/library_demo.h"
#include "library/library_folders.h"

struct ScanReport {
  std::vector<LibraryDemo> demos;  // read or taken since the last report
  size_t done = 0, total = 0;
  bool finished = false;  // every demo of the folders was reported
};

// Reports once the folders have been walked (nothing read yet), every
// `batch` demos, and once more at the end (not when stopped).
void ScanLibrary(const std::vector<LibraryFolder>& folders, const std::vector<LibraryDemo>& indexed,
                 const std::atomic<bool>& stop, const std::function<void(ScanReport)>& report,
                 size_t batch = 64);
