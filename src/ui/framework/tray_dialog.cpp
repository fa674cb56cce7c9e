#include "ui/framework/tray_dialog.h"

#include <shellapi.h>

#include "ui/resource.h"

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

bool CTrayDialog::HandleTrayMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    if (wParam == SIZE_MINIMIZED) MinimizeToTray(IDR_MAINFRAME, TrayTip());
    if (wParam == SIZE_RESTORED) RemoveTrayIcon();
    return false;  // the default handling goes on
  }
  if (message == kTrayCallback) {
    if (lParam == WM_LBUTTONUP || lParam == WM_RBUTTONUP) {
      ShowWindow(Handle(), SW_SHOW);
      ShowWindow(Handle(), SW_RESTORE);
      RemoveTrayIcon();
    }
    return true;
  }
  return false;
}

}  // namespace ui
