// The skin's images are loaded once; a window whose images cannot be loaded
// (the system out of GDI objects) keeps buttons that can be seen and used.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "ui/reeltender_dlg.h"
#include "ui/resource.h"
#include "ui/skin.h"

namespace {

// Twenty rounds of about 10 ms each let the messages posted during a redraw be handled before any
// size is read.
void Pump() {
  MSG message;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(10);
  }
}

SIZE SizeOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  return {r.right - r.left, r.bottom - r.top};
}

TEST(Skin, EveryImageComesFromTheProgramsResources) {
  // The test executable's own module carries the skin's bitmaps, so every button must report a
  // positive size.
  const Skin skin(GetModuleHandleA(nullptr));
  for (const SkinButton& button : kSkinButtons) {
    const auto size = skin.ButtonSize(button);
    ASSERT_TRUE(size) << button.control;
    EXPECT_GT(size->cx, 0) << button.control;
    EXPECT_GT(size->cy, 0) << button.control;
  }
  // A module without the images has none to give.
  const Skin none(GetModuleHandleA("kernel32.dll"));
  for (const SkinButton& button : kSkinButtons) EXPECT_FALSE(none.ButtonSize(button)) << button.control;
}

TEST(Skin, ButtonsWithoutTheirImagesKeepTheirSizeFromTheTemplate) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // Removing the program's key first means the dialog starts from its defaults rather than from a
  // previous run.
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TAV Reeltender");
  {
    // Giving kernel32 as the resource module makes every image load fail, the out-of-resources
    // case described above.
    CReeltenderDlg window("", GetModuleHandleA("kernel32.dll"));
    ASSERT_TRUE(window.Create(nullptr));
    ShowWindow(window.Handle(), SW_SHOW);
    for (const SkinButton& button : kSkinButtons) {
      const HWND control = GetDlgItem(window.Handle(), button.control);
      const SIZE before = SizeOf(control);
      ASSERT_GT(before.cx, 0) << button.control;
      // RDW_UPDATENOW paints synchronously and Pump handles what the paint posts, so a resize
      // caused by drawing would show in the size read next.
      RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      Pump();
      const SIZE after = SizeOf(control);
      EXPECT_EQ(after.cx, before.cx) << button.control;
      EXPECT_EQ(after.cy, before.cy) << button.control;
    }
    window.Destroy();
  }
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  const std::string ini = module;
  // Deletes the settings file beside the executable so later tests do not read this run's
  // settings.
  DeleteFileA((ini.substr(0, ini.rfind('\\') + 1) + "Reeltender.ini").c_str());
}

}  // namespace
