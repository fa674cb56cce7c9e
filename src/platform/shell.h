// Port: starting programs through the shell and the shell's own services.
#pragma once

#include <string>

namespace platform {

enum class ShowMode { Normal, Minimized, Hidden };

struct ShellRequest {
  std::string verb = "open";
  std::string file;
  std::string parameters;
  std::string directory;
  ShowMode show = ShowMode::Normal;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // The platform's result code: above 32 means the program was started.
  virtual int Execute(const ShellRequest& request) = 0;
  virtual void AddRecentDocument(const std::string& path) = 0;
  virtual void MinimizeAllWindows() = 0;
};

}  // namespace platform
