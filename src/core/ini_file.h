// Portable INI file with the reading rules of the Windows profile functions:
// case-insensitive names, blanks around names and values dropped, one pair of
// enclosing quotes removed, the first section and key of a name win.
#pragma once

#include <string>

#include "core/settings_file.h"

class IniFile : public SettingsFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  std::string Read(const std::string& section, const std::string& key,
                   const std::string& defaultValue) override;
  void Write(const std::string& section, const std::string& key,
             const std::string& value) override;

 private:
  std::string path_;
};
