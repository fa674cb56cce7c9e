// Opening files the way the program needs them, as C streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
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

// Writes a file whole or not at all: `bytes` (asked for only once the
// temporary file is made) go to `temporary`, a new file, which then takes
// `path`'s place; on any failure the temporary is removed and `path` is
// as it was.
bool WriteThroughTemporary(const std::string& path, const std::string& temporary,
                           const std::function<std::string()>& bytes);

// A file read once from its start to its end, a block at a time, the way a
// copy reads it (the system is told so and reads ahead). On Windows no other
// program may open the file meanwhile, as with OpenForReadingExclusively.
class SequentialFile {
 public:
  virtual ~SequentialFile() = default;
  virtual uint64_t Size() const = 0;
  // Up to `length` bytes into `buffer`: how many were read, 0 at the end;
  // none when the file cannot be read.
  virtual std::optional<size_t> Read(char* buffer, size_t length) = 0;
};
std::unique_ptr<SequentialFile> OpenForSequentialReading(const std::string& path);
// The system's own file of the above, without a reading limit.
std::unique_ptr<SequentialFile> OpenSystemFileForSequentialReading(const std::string& path);

// While one lives, a file this thread opens for sequential reading reads as
// ended once the time is up or `stop` is set: a reader then gives what it
// found so far, as from a cut file. So one demo that takes long (a file of
// terabytes, mostly holes) cannot hold up a worker. One at a time a thread.
class ReadingLimit {
 public:
  ReadingLimit(std::chrono::steady_clock::duration limit, const std::atomic<bool>& stop);
  ~ReadingLimit();
  ReadingLimit(const ReadingLimit&) = delete;
  ReadingLimit& operator=(const ReadingLimit&) = delete;

  // A file was cut short by this limit.
  bool Reached() const { return reached_; }
  // Checked before each read of a file opened under it.
  bool Over();

 private:
  std::chrono::steady_clock::time_point until_;
  const std::atomic<bool>& stop_;
  bool reached_ = false;
};
