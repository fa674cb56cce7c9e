// The low-level keyboard hook: releases of F9 to F11 post message 1027 to
// the window with the given title; nothing else does.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_ports.h"

namespace {

struct HookTest : ::testing::Test {
  HWND window = nullptr;
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ReeltenderHookTest";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "ReeltenderHookTest", "hook target", WS_OVERLAPPED, 0, 0, 50, 50,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override { DestroyWindow(window); }

  // Presses and releases a key, pumping messages so the hook runs; counts 1027.
  int Press(WORD key) {
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
    int posted = 0;
    const DWORD end = GetTickCount() + 500;
    MSG message;
    while (GetTickCount() < end) {
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_USER + 3 && message.hwnd == window) ++posted;
        DispatchMessageA(&message);
      }
      Sleep(10);
    }
    return posted;
  }
};

TEST_F(HookTest, ReleasesOfF9ToF11PostOnceEach) {
  platform::win32::Win32KeyboardHook hook;
  hook.Install("hook target");
  hook.Install("hook target");  // a second install replaces the first
  ASSERT_TRUE(hook.Installed());
  EXPECT_EQ(Press(VK_F9), 1);
  EXPECT_EQ(Press(VK_F10), 1) << "its release is a system key";
  EXPECT_EQ(Press(VK_F11), 1);
  EXPECT_EQ(Press(VK_F8), 0);
  EXPECT_EQ(Press(VK_F12), 0);
  hook.Remove();
  EXPECT_FALSE(hook.Installed());
  EXPECT_EQ(Press(VK_F9), 0);
}

// What a low-level hook of the test sees of the keys the shell adapter sends.
std::vector<std::pair<DWORD, WPARAM>> g_keys;
LRESULT CALLBACK RecordKeys(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) g_keys.push_back({reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode, wParam});
  return 1;  // swallowed: nothing is really minimised
}

TEST(MinimizeAllWindows, SendsWinMInTheOrderOfItsPresses) {
  g_keys.clear();
  const HHOOK recorder = SetWindowsHookExA(WH_KEYBOARD_LL, RecordKeys, GetModuleHandleA(nullptr), 0);
  ASSERT_NE(recorder, nullptr);
  platform::win32::Win32Shell().MinimizeAllWindows();
  MSG message;
  for (const DWORD end = GetTickCount() + 500; GetTickCount() < end && g_keys.size() < 4; Sleep(10)) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  UnhookWindowsHookEx(recorder);
  const std::vector<DWORD> keys = [] {
    std::vector<DWORD> k;
    for (const auto& [key, kind] : g_keys) k.push_back(key | (kind == WM_KEYUP || kind == WM_SYSKEYUP ? 0x1000 : 0));
    return k;
  }();
  EXPECT_EQ(keys, (std::vector<DWORD>{VK_LWIN, 'M', VK_LWIN | 0x1000, 'M' | 0x1000}));
}

}  // namespace
