#include "platform/win32/file_version_info.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

std::string Win32AppEnvironment::ModulePath() {
  char buffer[256] = {};
  const DWORD length = GetModuleFileNameA(nullptr, buffer, 255);
  return std::string(buffer, length);
}

std::string Win32AppEnvironment::WorkingDirectory() {
  std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
  folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

bool Win32AppEnvironment::SetWorkingDirectory(const std::string& folder) {
  return SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

bool Win32AppEnvironment::CreateInstanceMutex(const std::string& name) {
  UniqueKernelHandle mutex(CreateMutexA(nullptr, TRUE, name.c_str()));
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if (!mutex_) mutex_ = std::move(mutex);  // held until the process ends
  return existed;
}

std::string Win32AppEnvironment::ProductVersion(const std::string& file) {
  CFileVersionInfo info;
  return info.Create(file) ? info.GetProductVersion() : std::string();
}

}  // namespace platform::win32
