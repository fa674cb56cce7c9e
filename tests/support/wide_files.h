// Writing a file by its Unicode name, beside the program's own file layer,
// so that tests see names as the system spells them.
#pragma once

#include <windows.h>

#include <string>

// `path` is absolute; any length.
inline bool WriteWideFile(const std::wstring& path, const std::string& content) {
  const HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                  written == content.size();
  CloseHandle(file);
  return ok;
}
