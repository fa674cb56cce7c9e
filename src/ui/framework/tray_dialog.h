// A dialog that can hide in the notification area: the icon and its callback.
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
  // A click on the icon brings the window back; derived dialogs pass their
  // messages on to this.
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
};

}  // namespace ui
