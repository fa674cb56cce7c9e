// The settings file "Reeltender.ini" beside the executable. Every read names
// its default and goes to the file; nothing is cached.
#pragma once

#include <string>

class SettingsFile {
 public:
  virtual ~SettingsFile() = default;
  // At most 499 characters come back, as from a 500-byte buffer.
  virtual std::string Read(const std::string& section, const std::string& key,
                           const std::string& defaultValue) = 0;
  // Creates the file and the section when needed; failures are ignored.
  virtual void Write(const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

inline constexpr size_t kSettingsValueMax = 499;
