// Every question the program asks the file system, and every change it makes
// there. Paths are UTF-8, as every text of the program; on Windows they reach
// the system as UTF-16 through the wide functions (no short names, no code
// page in between) and work beyond 260 characters. Nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A file or a folder of that name exists.
bool FileExists(const std::string& path);
bool PathIsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);
std::optional<uint64_t> FileSize(const std::string& path);

// The file's creation time where the file system keeps one, its last-write
// time elsewhere, as local time "%d.%m.%Y, %H:%M:%S"; empty when unknown.
std::string FileDateText(const std::string& path);

bool RemoveFile(const std::string& path);
// Renames; fails when `to` exists.
bool MoveFileTo(const std::string& from, const std::string& to);
// Moves `from` over `to`, replacing it.
bool ReplaceFileWith(const std::string& from, const std::string& to);
// Copies over `to`. The copy is always writable, whatever the original's
// read-only state: the program removes its copies again.
bool CopyFileTo(const std::string& from, const std::string& to);
// The system's reason for the file call that failed last, in its words
// (empty when it gave none). Asked at once, before any other call.
std::string LastErrorText();

// Creates the folder unless it is one already.
bool EnsureFolder(const std::string& folder);
// Removes the folder only when it is empty.
bool RemoveEmptyFolder(const std::string& folder);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
  uint64_t size = 0;
  uint64_t writeTime = 0;  // the system's own count: only compared for change
};
// The entries of a folder without "." and "..", in the system's order; empty
// when it cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

// What the folder is, whatever way it is reached (a link, a junction, another
// spelling): equal for the same folder; empty when it cannot be told.
std::string FolderIdentity(const std::string& folder);
