// Port: finding top-level windows and posting messages to them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using WindowHandle = std::uintptr_t;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual std::optional<WindowHandle> FindByClass(const std::string& windowClass) = 0;
  // A top-level window of this class whose process runs the program of this
  // file name (without regard to case).
  virtual std::optional<WindowHandle> FindByClassOfProgram(const std::string& windowClass,
                                                           const std::string& programName) = 0;
  // The top-level window whose title is exactly this text, of any class.
  virtual std::optional<WindowHandle> FindByTitle(const std::string& title) = 0;
  virtual bool Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
                    std::intptr_t lParam) = 0;
  // Waits until the window has handled WM_CLOSE.
  virtual void Close(WindowHandle window) = 0;
};

}  // namespace platform
