#include "ui/framework/tray_dialog.h"

#include <shellapi.h>

namespace ui {

void CTrayDialog::MinimizeToTray(int iconId, const std::string& tip) {
  NOTIFYICONDATAA icon = {};
  icon.cbSize = sizeof icon;
  icon.hWnd = Handle();
  icon.uID = 1;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = kTrayCallback;
  icon.hIcon = static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId), IMAGE_ICON, 16, 16, LR_SHARED));
  tip.copy(icon.szTip, sizeof icon.szTip - 1);
  Shell_NotifyIconA(NIM_ADD, &icon);
  ShowWindow(Handle(), SW_HIDE);
}

void CTrayDialog::RemoveTrayIcon() {
  if (Handle() == nullptr) return;
  NOTIFYICONDATAA icon = {};
  icon.cbSize = sizeof icon;
  icon.hWnd = Handle();
  icon.uID = 1;
  Shell_NotifyIconA(NIM_DELETE, &icon);
}

INT_PTR CTrayDialog::OnMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
  handled = message == kTrayCallback;
  if (handled && (lParam == WM_LBUTTONUP || lParam == WM_RBUTTONUP)) {
    ShowWindow(Handle(), SW_SHOW);
    ShowWindow(Handle(), SW_RESTORE);
    RemoveTrayIcon();
  }
  return 0;
}

}  // namespace ui
