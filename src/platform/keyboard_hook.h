// Port: the low-level keyboard hook that notices releases of F9 to F11 and
// posts kMsgOrganizeRecordings to the window with the given title.
#pragma once

#include <string>

// What the hook posts (WM_USER + 3); the main window sorts the recordings then.
inline constexpr unsigned kMsgOrganizeRecordings = 0x0400 + 3;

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
