#include "platform/win32/platform_path.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

Win32KeyboardHook* Win32KeyboardHook::installed_ = nullptr;

LRESULT CALLBACK Win32KeyboardHook::Procedure(int code, WPARAM wParam, LPARAM lParam) {
  // F10 is the menu key: its release comes as a system key.
  if (code == HC_ACTION && installed_ != nullptr && (wParam == WM_KEYUP || wParam == WM_SYSKEYUP)) {
    const DWORD key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode;
    if (key >= VK_F9 && key <= VK_F11) {
      // Only post: the game waits for this procedure before it gets the key.
      if (HWND window = FindWindowW(nullptr, WideFromUtf8(installed_->windowTitle_).c_str())) {
        PostMessageA(window, kMsgOrganizeRecordings, 0, 0);
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Win32KeyboardHook::Install(const std::string& windowTitle) {
  Remove();
  windowTitle_ = windowTitle;
  hook_ = UniqueHook(SetWindowsHookExA(WH_KEYBOARD_LL, Procedure, GetModuleHandleA(nullptr), 0));
  if (hook_) installed_ = this;
}

void Win32KeyboardHook::Remove() {
  if (installed_ == this) installed_ = nullptr;
  hook_.Reset();
}

bool Win32KeyboardHook::Installed() const { return static_cast<bool>(hook_); }

}  // namespace platform::win32
