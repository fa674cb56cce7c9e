#include "ui/framework/tray_dialog.h"

#include <shellapi.h>

namespace ui {

void CTrayDialog::MinimizeToTray(int iconId, const std::string& tip) {
  if (icon_ == nullptr) {
    icon_ = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId), IMAGE_ICON, 16, 16, LR_SHARED));
  }
  tip_ = tip;
  inTray_ = AddIcon();
  if (inTray_) ShowWindow(Handle(), SW_HIDE);
}

bool CTrayDialog::AddIcon() {
  NOTIFYICONDATAA icon = {};
  icon.cbSize = sizeof icon;
  icon.hWnd = Handle();
  icon.uID = 1;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = kTrayCallback;
  icon.hIcon = icon_;
  tip_.copy(icon.szTip, sizeof icon.szTip - 1);
  return Shell_NotifyIconA(NIM_ADD, &icon) != FALSE;
}

void CTrayDialog::RemoveTrayIcon() {
  // Only an icon that is there: every restore of the window would otherwise
  // ask the shell, and load it at the first, at start-up.
  if (Handle() == nullptr || !inTray_) return;
  inTray_ = false;
  NOTIFYICONDATAA icon = {};
  icon.cbSize = sizeof icon;
  icon.hWnd = Handle();
  icon.uID = 1;
  Shell_NotifyIconA(NIM_DELETE, &icon);
}

INT_PTR CTrayDialog::OnMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
  if (message == taskbarCreated_ && taskbarCreated_ != 0) {
    // The new taskbar knows no icon: add it again, or show the window
    // minimised where that fails.
    if (inTray_ && !AddIcon()) {
      inTray_ = false;
      ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
    }
    handled = true;
    return 0;
  }
  handled = message == kTrayCallback;
  if (handled && (lParam == WM_LBUTTONUP || lParam == WM_RBUTTONUP)) {
    ShowWindow(Handle(), SW_SHOW);
    ShowWindow(Handle(), SW_RESTORE);
    RemoveTrayIcon();
  }
  return 0;
}

}  // namespace ui
