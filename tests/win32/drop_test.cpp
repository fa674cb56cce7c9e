// Files dropped on the main window. Wine does not carry a drop's file list
// between processes, so the window runs inside this test and gets the list
// as Explorer's drop gives it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "fakes/demo_builder.h"
#include "fakes/temp_folder.h"
#include "ui/reeltender_dlg.h"
#include "ui/resource.h"

namespace {

namespace db = demo_builder;

// Reads a control's text as ANSI, cut at 511 characters.
std::string Text(HWND dialog, int id) {
  char buffer[512] = {};
  GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// Twenty rounds of draining the queue with 10 ms pauses, about 200 ms in all, so messages the
// window posts to itself are handled.
void Pump() {
  MSG message;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(10);
  }
}

// A DROPFILES block of wide names, as Explorer hands it to the window.
HDROP DropOf(const std::vector<std::string>& files) {
  // Builds the list as each name followed by L'\0', plus one more L'\0' to end it. pFiles points
  // just past the header, fWide marks the names as UTF-16, and GHND zeroes the rest of the header.
  std::wstring names;
  for (const std::string& file : files) names += std::wstring(file.begin(), file.end()) + L'\0';
  names += L'\0';
  const HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* list = static_cast<DROPFILES*>(GlobalLock(drop));
  list->pFiles = sizeof(DROPFILES);
  list->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(list) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(drop);
  return static_cast<HDROP>(drop);
}

TEST(DroppedFiles, TheFirstDemoAmongThemIsTakenLikeABrowsedOne) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  TempFolder demos;
  demos.Write("first.dem", db::HalfLife("cstrike", "de_dust2"));
  demos.Write("notes.txt", "not a demo");
  demos.Write("dropped.dem", db::Source("dod", "dod_anzio", "Player", 2000));
  demos.Write("second.dem", db::HalfLife("tfc", "2fort"));
  // The registry is reset, then seeded so the window opens on first.dem; the length 10 is its nine
  // characters plus the terminating zero.
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TAV Reeltender");
  RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\TAV Reeltender", "DEMOFILE", REG_SZ, "first.dem", 10);
  const std::string first = demos.File("first.dem");
  RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\TAV Reeltender", "DEMODIR", REG_SZ, first.c_str(),
                  static_cast<DWORD>(first.size() + 1));
  {
    // The window lives in this scope, so it is destroyed before the registry key and settings file
    // are removed.
    CReeltenderDlg window("");
    ASSERT_TRUE(window.Create(nullptr));
    Pump();
    EXPECT_TRUE(GetWindowLongA(window.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    ASSERT_EQ(Text(window.Handle(), IDC_MOD), "cstrike");

    // The drop lists a text file before two demos. The first demo, a Source one, is taken, and
    // second.dem is left aside.
    SendMessageW(window.Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(
                     DropOf({demos.File("notes.txt"), demos.File("dropped.dem"), demos.File("second.dem")})),
                 0);
    EXPECT_EQ(Text(window.Handle(), IDC_DEMO_FILE), "dropped.dem");
    EXPECT_EQ(Text(window.Handle(), IDC_GAME), "HL2");
    EXPECT_EQ(Text(window.Handle(), IDC_MOD), "dod");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window.Handle(), IDC_FIX_DEMO)));

    SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({demos.File("notes.txt")})), 0);
    EXPECT_EQ(Text(window.Handle(), IDC_DEMO_FILE), "dropped.dem") << "no demo among them: nothing changes";
    window.Destroy();
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TAV Reeltender");
  // Removes the Reeltender.ini kept beside the running executable, so the next test starts without
  // saved settings.
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string ini = module;
  DeleteFileA((ini.substr(0, ini.rfind('\\') + 1) + "Reeltender.ini").c_str());
}

TEST(DroppedFiles, AFolderOrDemosDroppedOnTheLibraryAddTheirFolders) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  TempFolder demos;
  // The pack folder holds one demo directly and one in a subfolder; loose holds one demo, which is
  // dropped as a file rather than as its folder.
  CreateDirectoryA(demos.File("pack").c_str(), nullptr);
  CreateDirectoryA(demos.File("pack\\sub").c_str(), nullptr);
  CreateDirectoryA(demos.File("loose").c_str(), nullptr);
  demos.Write("pack\\a.dem", db::HalfLife("cstrike", "de_dust2"));
  demos.Write("pack\\sub\\b.dem", db::HalfLife("cstrike", "de_nuke"));
  demos.Write("loose\\c.dem", db::HalfLife("tfc", "2fort"));
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TAV Reeltender");
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  const std::string programFolder = std::string(module).substr(0, std::string(module).rfind('\\') + 1);
  DeleteFileA((programFolder + "Reeltender.ini").c_str());
  DeleteFileA((programFolder + "Reeltender.library").c_str());
  {
    CReeltenderDlg window("");
    ASSERT_TRUE(window.Create(nullptr));
    Pump();
    // Clicking the library button opens the library window, which is then found by its title.
    SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(IDC_LIBRARY, BN_CLICKED), 0);
    const HWND library = FindWindowW(nullptr, L"TAV Reeltender demo library");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(GetWindowLongA(library, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    SendMessageW(library, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({demos.File("pack"), demos.File("loose\\c.dem")})),
                 0);
    // The status is polled for up to 100 pumps, about 20 seconds. Three demos means pack was
    // searched down into sub.
    for (int i = 0; i < 100 && Text(library, IDC_LIBRARY_STATUS) != "3 demos"; ++i) Pump();
    EXPECT_EQ(Text(library, IDC_LIBRARY_STATUS), "3 demos");
    char folders[1024] = {};
    GetPrivateProfileStringA("Library", "Folders", "", folders, sizeof folders, (programFolder + "Reeltender.ini").c_str());
    // Folders are saved under the Library section's Folders key, joined by '|' in drop order, with
    // the dropped file standing for its folder.
    EXPECT_EQ(std::string(folders), demos.File("pack") + "|" + demos.File("loose"));
    window.Destroy();
  }
  DeleteFileA((programFolder + "Reeltender.ini").c_str());
  DeleteFileA((programFolder + "Reeltender.library").c_str());
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TAV Reeltender");
}

}  // namespace
