#include "core/file_io.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <share.h>
#endif

UniqueFile OpenForReadingExclusively(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
#ifdef _WIN32
  return UniqueFile(_fsopen(path.c_str(), "rb", _SH_DENYRW));
#else
  return UniqueFile(std::fopen(path.c_str(), "rb"));
#endif
}

UniqueFile OpenFile(const std::string& path, const char* mode) {
  return UniqueFile(std::fopen(path.c_str(), mode));
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (!error) return true;
  // Where a rename does not replace an existing file, make room first.
  std::filesystem::remove(to, error);
  std::filesystem::rename(from, to, error);
  return !error;
}

std::optional<uint64_t> FileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return static_cast<uint64_t>(size);
}

std::string FileDateText(const std::string& path) {
  std::tm local = {};
#ifdef _WIN32
  struct _stat64 status;
  if (_stat64(path.c_str(), &status) != 0) return {};
  const __time64_t created = status.st_ctime;  // creation time on Windows
  if (_localtime64_s(&local, &created) != 0) return {};
#else
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return {};
  const time_t written = status.st_mtime;
  if (localtime_r(&written, &local) == nullptr) return {};
#endif
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%d.%m.%Y, %H:%M:%S", &local);
  return buffer;
}
