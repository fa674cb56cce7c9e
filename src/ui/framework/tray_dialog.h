// A dialog that hides in the notification area while it is minimised.
#pragma once

#include <string>

#include "ui/framework/dialog.h"

namespace ui {

inline constexpr UINT kTrayCallback = WM_APP + 100;

class CTrayDialog : public Dialog {
 public:
  using Dialog::Dialog;
  ~CTrayDialog() override { RemoveTrayIcon(); }

  // Adds the icon with the tip (at most 127 characters) and hides the window.
  void MinimizeToTray(int iconId, const std::string& tip);
  void RemoveTrayIcon();

 protected:
  // WM_SIZE and the icon's callback; call first from OnMessage.
  bool HandleTrayMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The tip shown while minimised.
  virtual std::string TrayTip() = 0;
};

}  // namespace ui
