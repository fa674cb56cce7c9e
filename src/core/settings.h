// Typed access to the settings file through the key table.
#pragma once

#include <string>

#include "core/settings_file.h"
#include "core/settings_keys.h"

class Settings {
 public:
  explicit Settings(SettingsFile& file) : file_(file) {}

  std::string Read(const SettingKey& key) {
    return file_.Read(key.section, key.key, key.defaultValue);
  }
  // A flag is on only when its text is exactly "1".
  bool IsOn(const SettingKey& key) { return Read(key) == "1"; }
  // ToolTips is the one key that is on unless it is exactly "0".
  bool ToolTipsOn() { return Read(settings::kToolTips) != "0"; }

  void Write(const SettingKey& key, const std::string& value) {
    file_.Write(key.section, key.key, value);
  }
  void WriteFlag(const SettingKey& key, bool on) { Write(key, on ? "1" : "0"); }

 private:
  SettingsFile& file_;
};
