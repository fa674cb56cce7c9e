#include "platform/win32/win32_ports.h"

namespace platform::win32 {

namespace {

// The hook procedure has no context argument: it finds its state here.
HHOOK g_hook = nullptr;
std::string g_windowTitle;

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  // F10 is the menu key: its release comes as a system key.
  if (code == HC_ACTION && (wParam == WM_KEYUP || wParam == WM_SYSKEYUP)) {
    const DWORD key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode;
    if (key >= VK_F9 && key <= VK_F11) {
      // Only post: the game waits for this procedure before it gets the key.
      if (HWND window = FindWindowA(nullptr, g_windowTitle.c_str())) {
        PostMessageA(window, kMsgOrganizeRecordings, 0, 0);
      }
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

void Win32KeyboardHook::Install(const std::string& windowTitle) {
  Remove();
  g_windowTitle = windowTitle;
  g_hook = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleA(nullptr), 0);
}

void Win32KeyboardHook::Remove() {
  if (g_hook != nullptr) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

bool Win32KeyboardHook::Installed() const { return g_hook != nullptr; }

}  // namespace platform::win32
