// Every question the program asks the file system, and every change it makes
// there. Paths are the program's byte strings in the system's ANSI code page;
// on Windows they reach the system through that code page, as the A functions
// would take them, and work beyond 260 characters. Nothing here throws.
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

// A text of the program's (a path, words typed into an ANSI field) as UTF-8.
std::string Utf8FromText(const std::string& text);

// Steam writes its files in UTF-8. A folder it names, as a path of the
// program's: `ansiBase` (already a path of the program's, may be empty)
// followed by `utf8Rest`. Where the ANSI code page cannot spell it, the
// folder's short name (the folder must exist); empty when neither reaches it.
std::string PathFromUtf8(const std::string& ansiBase, const std::string& utf8Rest);
// A UTF-8 text of Steam's for the window, in the ANSI code page ("?" for
// what it cannot spell).
std::string TextFromUtf8(const std::string& utf8);
