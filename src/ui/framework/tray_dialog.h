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

  // Adds the icon with the tip (at most 127 characters) and hides the
  // window; where no icon could be added, the window stays minimised on
  // the taskbar rather than vanish.
  void MinimizeToTray(int iconId, const std::string& tip);
  void RemoveTrayIcon();

 protected:
  // A click on the icon brings the window back, and a taskbar made anew
  // (Explorer restarted) gets the icon again; derived dialogs pass their
  // messages on to this.
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  bool AddIcon();

  HICON icon_ = nullptr;  // shared: the system keeps it
  std::string tip_;
  bool inTray_ = false;
  UINT taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
};

}  // namespace ui
