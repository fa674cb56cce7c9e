// Port: the low-level keyboard hook that notices releases of F9 to F11 and
// posts message 1027 to the window with the given title.
#pragma once

#include <string>

namespace platform {

class KeyboardHook {
 public:
  virtual ~KeyboardHook() = default;
  // At most one hook exists: an installed one is replaced.
  virtual void Install(const std::string& windowTitle) = 0;
  virtual void Remove() = 0;
  virtual bool Installed() const = 0;
};

}  // namespace platform
