// Opening files the way the program needs them, as C streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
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
// The whole file's bytes; empty when it is missing or unreadable.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Creates a new file for binary writing; fails when the name exists in any form
// (a file, a folder, a link), so nothing that stands there is written through.
UniqueFile CreateNewFile(const std::string& path);

// A window of a mapped file; the system's mapping goes with the last copy.
struct MappedView {
  const char* data = nullptr;
  std::shared_ptr<void> mapping;
};

// A file's bytes read through the system's mapping of the file, a window at
// a time, so that they are not copied on their way in. On Windows no other
// program may open the file meanwhile, as with OpenForReadingExclusively.
class MappedFile {
 public:
  virtual ~MappedFile() = default;
  virtual uint64_t Size() const = 0;
  // The bytes [offset, offset + length), which must lie inside the file;
  // no data when they cannot be mapped. Views may be taken from any thread.
  virtual MappedView Map(uint64_t offset, size_t length) const = 0;
};
std::unique_ptr<MappedFile> MapForReadingExclusively(const std::string& path);
