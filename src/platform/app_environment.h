// Port: what the process learns about itself at start-up.
#pragma once

#include <string>

namespace platform {

class AppEnvironment {
 public:
  virtual ~AppEnvironment() = default;
  // Full path of the running executable.
  virtual std::string ModulePath() = 0;
  // The folder the program was started in, until it is changed.
  virtual std::string WorkingDirectory() = 0;
  virtual bool SetWorkingDirectory(const std::string& folder) = 0;
  // Creates the named mutex, held until the process ends; true when another
  // process had created it already.
  virtual bool CreateInstanceMutex(const std::string& name) = 0;
  // ProductVersion of the file's version resource; empty when unreadable.
  virtual std::string ProductVersion(const std::string& file) = 0;
};

}  // namespace platform
