/*
 * Implements AppEnvironment with direct Win32 calls through the wide API, converting paths and
 * names from UTF-8 and back.
 */
#include "platform/win32/file_version_info.h"
#include "platform/win32/platform_path.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

std::string Win32AppEnvironment::ModulePath() {
  // The buffer grows until the whole path fits (long paths have no limit).
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A path that fills the buffer exactly may have been truncated. For example, a 300-character
    // path fills all 260 places, the buffer doubles to 520, and the next call returns 300.
    if (length < buffer.size()) return Utf8FromWide(buffer.substr(0, length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string Win32AppEnvironment::WorkingDirectory() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  // The first call's size counts the terminating NUL, and the second returns the length without
  // it, so the resize drops the NUL.
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return Utf8FromWide(folder);
}

bool Win32AppEnvironment::SetWorkingDirectory(const std::string& folder) {
  return SetCurrentDirectoryW(WideFromUtf8(folder).c_str()) != FALSE;
}

bool Win32AppEnvironment::CreateInstanceMutex(const std::string& name) {
  UniqueKernelHandle mutex(CreateMutexW(nullptr, TRUE, WideFromUtf8(name).c_str()));
  // GetLastError is read right after CreateMutexW, before any other call can overwrite it.
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  // Only the first mutex is kept. A later call's handle closes when `mutex` leaves scope, but its
  // result still tells whether the mutex existed.
  if (!mutex_) mutex_ = std::move(mutex);  // held until the process ends
  return existed;
}

std::string Win32AppEnvironment::ProductVersion(const std::string& file) {
  CFileVersionInfo info;
  return info.Create(file) ? info.GetProductVersion() : std::string();
}

}  // namespace platform::win32
