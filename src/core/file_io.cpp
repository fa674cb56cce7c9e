// What the file layer's streams give every system alike.
#include "core/file_io.h"

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const UniqueFile file = OpenFile(path, "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[8192];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) text.append(buffer, n);
  if (std::ferror(file.get())) return std::nullopt;
  return text;
}
