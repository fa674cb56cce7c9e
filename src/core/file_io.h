// Opening files the way the program needs them, as C streams.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// A C library mode ("rb", "w+b", ...).
UniqueFile OpenFile(const std::string& path, const char* mode);
// Opens a regular file for binary reading; on Windows no other program may open the file
// meanwhile (a demo that is being written is not read half-way).
UniqueFile OpenForReadingExclusively(const std::string& path);
// Creates a new file for binary writing; fails when the name exists in any form
// (a file, a folder, a link), so nothing that stands there is written through.
UniqueFile CreateNewFile(const std::string& path);
