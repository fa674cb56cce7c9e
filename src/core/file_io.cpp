// What the file layer's streams give every system alike.
#include "core/file_io.h"

#include <algorithm>

namespace {

// Large reads straight into the result: a demo of megabytes is a few calls
// to the system, not one for every few kilobytes.
std::optional<std::string> ReadToEnd(std::FILE* file) {
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::string bytes;
  size_t filled = 0;
  for (size_t chunk = 1 << 16;; chunk = std::min<size_t>(chunk * 2, 1 << 24)) {
    bytes.resize(filled + chunk);
    const size_t n = std::fread(bytes.data() + filled, 1, chunk, file);
    filled += n;
    if (n < chunk) break;
  }
  bytes.resize(filled);
  if (std::ferror(file)) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const UniqueFile file = OpenFile(path, "rb");
  if (!file) return std::nullopt;
  return ReadToEnd(file.get());
}

std::optional<std::string> ReadWholeFileExclusively(const std::string& path) {
  const UniqueFile file = OpenForReadingExclusively(path);
  if (!file) return std::nullopt;
  return ReadToEnd(file.get());
}
