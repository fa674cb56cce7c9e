// Opening files the way the program needs them, through the C library only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for binary reading; on Windows no other program may open the file
// meanwhile (a demo that is being written is not read half-way).
UniqueFile OpenForReadingExclusively(const std::string& path);
UniqueFile OpenFile(const std::string& path, const char* mode);

// Moves `from` over `to`, replacing it.
bool ReplaceFileWith(const std::string& from, const std::string& to);

std::optional<uint64_t> FileSize(const std::string& path);

// The file's creation time where the file system keeps one, its last-write
// time elsewhere, as local time "%d.%m.%Y, %H:%M:%S".
std::string FileDateText(const std::string& path);
