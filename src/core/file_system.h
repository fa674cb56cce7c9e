// Small questions about files, asked without throwing.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// A file or a folder of that name exists.
inline bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

inline bool PathIsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}
