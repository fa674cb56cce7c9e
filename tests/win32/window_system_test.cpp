/*
 * Tests the Win32 window adapter's lookups and posting against real top-level windows made in this
 * process. TestWindow registers a class and creates a hidden 50 by 50 window that is destroyed at
 * scope exit, so each test's window exists only while the test runs. Lookups answer with an
 * optional platform handle, which the tests compare with the HWND cast to that type.
 */
#include <gtest/gtest.h>

#include "platform/win32/win32_ports.h"

namespace {

// A top-level window of a class of our own, as the game's "Valve001" would be.
struct TestWindow {
  HWND handle = nullptr;
  TestWindow(const char* windowClass, const char* title) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = windowClass;
    // A second registration under the same name fails, and CreateWindowExA then uses the class
    // already registered.
    RegisterClassA(&wc);
    handle = CreateWindowExA(0, windowClass, title, WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  }
  ~TestWindow() { DestroyWindow(handle); }
};

TEST(WindowSystemTest, FindsByClassAndByExactTitle) {
  TestWindow window("ReeltenderTestGame", "Reeltender test window");
  ASSERT_NE(window.handle, nullptr);
  platform::win32::Win32WindowSystem windows;
  const auto expected = reinterpret_cast<platform::WindowHandle>(window.handle);
  EXPECT_EQ(windows.FindByClass("ReeltenderTestGame"), expected);
  EXPECT_EQ(windows.FindByTitle("Reeltender test window"), expected);
  // A prefix of the title must not match: title lookup is exact.
  EXPECT_EQ(windows.FindByTitle("Reeltender test"), std::nullopt);
  EXPECT_EQ(windows.FindByClass("NoSuchClass"), std::nullopt);
}

TEST(WindowSystemTest, FindsAWindowOfAClassByItsProgram) {
  // As today's Half-Life draws through SDL: the class alone says little.
  TestWindow window("SDL_app", "Half-Life");
  ASSERT_NE(window.handle, nullptr);
  platform::win32::Win32WindowSystem windows;
  // The window belongs to this test process, so its executable is named; the upper-case spelling
  // checks that the name matches in any case.
  EXPECT_EQ(windows.FindByClassOfProgram("SDL_app", "WIN32_TESTS.EXE"),
            reinterpret_cast<platform::WindowHandle>(window.handle))
      << "this program's own window, its name in any case";
  // The same class under another program's name must not match.
  EXPECT_EQ(windows.FindByClassOfProgram("SDL_app", "hl.exe"), std::nullopt);
}

TEST(WindowSystemTest, PostedMessageArrivesWithItsParameters) {
  TestWindow window("ReeltenderTestPost", "post target");
  platform::win32::Win32WindowSystem windows;
  ASSERT_TRUE(windows.Post(reinterpret_cast<platform::WindowHandle>(window.handle), WM_USER + 2,
                           0, 0));
  MSG message = {};
  // Filtering to this window and message confirms Post queued it; the window was made on this
  // thread, so the message lands in this thread's queue.
  ASSERT_TRUE(PeekMessageA(&message, window.handle, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_EQ(message.lParam, 0);
}

}  // namespace
