#include "platform/win32/win32_ports.h"

namespace platform::win32 {

std::string ProfileSettingsFile::Read(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) {
  char buffer[kSettingsValueMax + 1] = {};
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(),
                                                defaultValue.c_str(), buffer, sizeof buffer,
                                                path_.c_str());
  return std::string(buffer, length);
}

void ProfileSettingsFile::Write(const std::string& section, const std::string& key,
                                const std::string& value) {
  WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path_.c_str());
}

}  // namespace platform::win32
