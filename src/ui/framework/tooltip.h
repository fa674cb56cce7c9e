// One tooltip control for a dialog; tools are whole control windows and see
// mouse messages through Relay.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class Tooltip {
 public:
  explicit Tooltip(HWND owner);
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  void SetDelays(int initialMs, int displayMs);
  void SetBackground(COLORREF colour);
  // The control copies the text.
  void AddTool(HWND control, const std::string& text);
  void SetToolText(HWND control, const std::string& text);
  void Activate(bool on);
  void Relay(MSG& message);
  HWND Handle() const { return window_; }

 private:
  HWND owner_;
  HWND window_;
};

}  // namespace ui
