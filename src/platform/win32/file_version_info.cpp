/*
 * Loads a file's whole version resource into block_ and keeps the string-table prefix of its first
 * language/code-page pair. GetValue then looks names up under that prefix. A failed Create leaves
 * block_ empty, so every lookup returns an empty string.
 */
#include "platform/win32/file_version_info.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/platform_path.h"

using platform::win32::PlatformPath;

bool CFileVersionInfo::Create(const std::string& fileName) {
  fileName_ = fileName;
  block_.clear();
  const std::wstring file = PlatformPath(fileName);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  // A size of zero means there is no resource or it cannot be read; block_ stays empty.
  if (size == 0) return false;
  block_.resize(size);

  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translation = nullptr;
  UINT length = 0;
  // The length check ensures at least one whole language/code-page pair was returned.
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block_.data()) ||
      !VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof(Translation)) {
    block_.clear();
    return false;
  }
  char prefix[64];
  // For example, language 0x0409 and code page 0x04b0 give "\StringFileInfo\040904b0\".
  std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04x%04x\\", translation->language,
                translation->codePage);
  prefix_ = prefix;
  return true;
}

std::string CFileVersionInfo::GetValue(const std::string& name) const {
  if (block_.empty()) return {};
  char* value = nullptr;
  UINT length = 0;
  const std::string query = prefix_ + name;
  if (!VerQueryValueA(const_cast<char*>(block_.data()), query.c_str(),
                      reinterpret_cast<void**>(&value), &length) ||
      value == nullptr) {
    return {};
  }
  // The value is read up to its terminating NUL, not by the returned length.
  return std::string(value);
}
