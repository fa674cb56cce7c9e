// "Reeltender.library": the demos read before and what happened in each,
// kept beside the program so that the library opens at once. The file is
// checked whole (a checksum over everything) and every length in it against
// what is left; anything else is no index. The index of the release before
// (without the events) is read too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/library_demo.h"

std::string SerializeLibraryIndex(const std::vector<LibraryDemo>& demos);
// None for a file that is cut, damaged or not an index.
std::optional<std::vector<LibraryDemo>> ParseLibraryIndex(std::string_view bytes);

struct LoadedIndex {
  std::vector<LibraryDemo> demos;
  bool setAside = false;  // a damaged index was moved to `file` + ".damaged"
};
// An index that is missing gives no demos; one that cannot be trusted is
// set aside and gives none.
LoadedIndex LoadLibraryIndex(const std::string& file);

// Writes a temporary file beside it and then replaces the index with it:
// a kill while writing leaves the old index.
bool SaveLibraryIndex(const std::string& file, const std::vector<LibraryDemo>& demos);
