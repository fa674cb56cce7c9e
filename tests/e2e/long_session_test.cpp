// A long session: the window painted, hovered, minimised and restored again
// and again, and the small dialogs opened and closed, must not use anything
// up. Measured from outside as the process's working set (and its GDI
// objects where the system counts them: Wine's GetGuiResources answers 0).
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "e2e/driver.h"
#include "e2e/notification_area.h"
#include "fakes/demo_builder.h"
#include "fakes/halflife_demo_writer.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

// Growth a thousand rounds may cost: a heap that settles, a cache or two.
constexpr double kFlatMegabytes = 8.0;
constexpr DWORD kFlatGdiObjects = 10;
constexpr UINT kTrayCallback = 0x8064;

struct Usage {
  double megabytes;
  DWORD gdiObjects;
};

// Under Wine on a display without a window manager every hidden or
// destroyed window waits two seconds for the manager; the program under
// test gets windows Wine manages itself, as it would have on a desktop.
constexpr const char* kWineSettingsOfTheProgram = "Software\\Wine\\AppDefaults\\Reeltender.exe";

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kWineSettingsOfTheProgram) + "\\X11 Driver").c_str(), 0,
                    nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(key);
    program.Folder().Write("match.dem", demo_builder::HalfLife("cstrike", "de_dust2", "", 40000));
    copy = program.Start("\"" + program.Folder().File("match.dem") + "\"");
    window = program.MainWindow(copy);
    ASSERT_NE(window, nullptr);
    process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.ProcessId(copy));
    ASSERT_NE(process, nullptr);
    SetForegroundWindow(window);
    Settle();
  }
  void TearDown() override {
    if (process != nullptr) CloseHandle(process);
    RegDeleteTreeA(HKEY_CURRENT_USER, kWineSettingsOfTheProgram);
  }

  Usage Now() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, &counters, sizeof counters);
    return {static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0),
            GetGuiResources(process, GR_GDIOBJECTS)};
  }

  // Every message the window was sent or posted so far has been handled.
  void Settle() {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
  }

  // Runs `round` `count` times after a few rounds to warm up, and checks
  // that the process has not grown; prints the figures.
  void ExpectFlat(const char* what, int count, const std::function<void()>& round) {
    for (int i = 0; i < 5 && !HasFatalFailure(); ++i) round();
    const Usage before = Now();
    const DWORD started = GetTickCount();
    for (int i = 0; i < count && !HasFatalFailure(); ++i) round();
    ASSERT_FALSE(HasFatalFailure()) << what;
    const Usage after = Now();
    std::printf("%s, %d rounds in %lu ms: working set %.1f MB -> %.1f MB, GDI objects %lu -> %lu\n", what,
                count, GetTickCount() - started, before.megabytes, after.megabytes, before.gdiObjects,
                after.gdiObjects);
    EXPECT_LE(after.megabytes - before.megabytes, kFlatMegabytes) << what;
    if (before.gdiObjects > 0) {
      EXPECT_LE(after.gdiObjects, before.gdiObjects + kFlatGdiObjects) << what;
    }
    ASSERT_TRUE(program.Running(copy)) << what;
  }

  // A modal dialog of the program, closed with Cancel once it is there.
  void CloseDialog(const std::string& caption) {
    const HWND dialog = program.WaitForDialog(copy, caption);
    ASSERT_NE(dialog, nullptr) << caption;
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << caption;
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(window) != FALSE; })) << caption;
  }

  ProgramUnderTest program;
  size_t copy = 0;
  HWND window = nullptr;
  HANDLE process = nullptr;
};

TEST_F(Session, RepaintsHoversAndTrayRoundsKeepTheProcessFlat) {
  // What minimising and restoring, or another window passing over, makes it do.
  ExpectFlat("whole-window repaints", 1000, [&] {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
  });

  ExpectFlat("hovers over the nine skin buttons", 100, [&] {
    for (const int id : {IDC_BROWSE_STEAM, IDC_BROWSE_DEMO, IDC_OPTIONS, IDC_LIBRARY, IDC_FIX_DEMO, IDC_PLAY,
                         IDC_MINIMIZE, IDC_CLOSE, IDC_TOGGLE_PLAYERS}) {
      RECT r;
      GetWindowRect(GetDlgItem(window, id), &r);
      SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      Sleep(2);
      Settle();
    }
    RECT w;
    GetWindowRect(window, &w);
    SetCursorPos(w.left + 250, w.top + 10);
    Sleep(2);
    Settle();
  });

  NotificationArea tray;
  ExpectFlat("minimised to the tray and restored", 100, [&] {
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
    PostMessageA(window, kTrayCallback, 1, WM_LBUTTONUP);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(window) && !IsIconic(window); }));
    Settle();
  });
}

TEST_F(Session, DemosChosenOneAfterAnotherKeepTheProcessFlat) {
  program.Folder().Write("source.dem", demo_builder::Source("tf", "ctf_2fort", "Player", 4000));
  const std::string demos[] = {program.Folder().File("source.dem"), program.Folder().File("match.dem")};
  int next = 0;
  ExpectFlat("demos chosen with browse", 100, [&] {
    Click(window, IDC_BROWSE_DEMO);
    const std::string demo = demos[next++ % 2];
    ASSERT_TRUE(program.AnswerOpenDialog(copy, demo));
    ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_DEMO_FILE) == demo.substr(demo.rfind('\\') + 1); }));
    Settle();
  });
}

TEST_F(Session, TheAboutBoxOpenedAndClosedKeepsTheProcessFlat) {
  ExpectFlat("about box", 100, [&] {
    PostMessageA(window, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    CloseDialog("About TAV Reeltender");
  });
}

TEST_F(Session, TheFixOptionsOpenedAndClosedKeepTheProcessFlat) {
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_FIX_DEMO)));
  ExpectFlat("fix options", 100, [&] {
    Click(window, IDC_FIX_DEMO);
    CloseDialog("Fix demo options");
  });
}

TEST_F(Session, TheAccountDialogOpenedAndClosedKeepsTheProcessFlat) {
  const std::string steam = program.Folder().File("steam") + "\\";
  CreateDirectoryA(steam.c_str(), nullptr);
  CreateDirectoryA((steam + "steamapps").c_str(), nullptr);
  CreateDirectoryA((steam + "steamapps\\player1").c_str(), nullptr);
  program.Folder().Write("steam\\Steam.exe", "");
  ExpectFlat("account dialog", 100, [&] {
    Click(window, IDC_BROWSE_STEAM);
    ASSERT_TRUE(program.AnswerOpenDialog(copy, steam + "Steam.exe"));
    CloseDialog("Select your Steam account");
  });
}

TEST_F(Session, TheLibraryOpenedSearchedAndClosedKeepsTheProcessFlat) {
  CreateDirectoryA(program.Folder().File("demos").c_str(), nullptr);
  for (int i = 0; i < 40; ++i) {
    program.Folder().Write("demos\\d" + std::to_string(i) + ".dem",
                           demo_builder::HalfLife("cstrike", i % 2 == 0 ? "de_dust2" : "de_nuke", "", 4000));
  }
  program.Folder().Write("Reeltender.ini", "[Library]\r\nFolders=" + program.Folder().File("demos") + "\r\n");
  ExpectFlat("library opened, searched and closed", 100, [&] {
    PostMessageA(window, WM_SYSCOMMAND, IDM_LIBRARY, 0);
    const HWND library = program.WaitForDialog(copy, "TAV Reeltender demo library");
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == "40 demos"; }))
        << ItemText(library, IDC_LIBRARY_STATUS);
    SendMessageW(GetDlgItem(library, IDC_LIBRARY_SEARCH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"nuke"));
    ASSERT_EQ(ItemText(library, IDC_LIBRARY_STATUS), "20 of 40 demos");
    PostMessageA(library, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(library); }));
    Settle();
  });
}

}  // namespace

namespace {

// Demos chosen one after another in the library: each time the timeline
// pane is made anew for the demo, painted, and its filter changed.
TEST_F(Session, DemosSelectedInTheLibraryKeepTheTimelineFlat) {
  CreateDirectoryA(program.Folder().File("demos").c_str(), nullptr);
  for (int i = 0; i < 20; ++i) program.Folder().Write("demos\\duel" + std::to_string(i) + ".dem", halflife_demo::Duel());
  program.Folder().Write("Reeltender.ini", "[Library]\r\nFolders=" + program.Folder().File("demos") + "\r\n");
  PostMessageA(window, WM_SYSCOMMAND, IDM_LIBRARY, 0);
  const HWND library = program.WaitForDialog(copy, "TAV Reeltender demo library");
  ASSERT_NE(library, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == "20 demos"; }))
      << ItemText(library, IDC_LIBRARY_STATUS);
  const HWND list = GetDlgItem(library, IDC_LIBRARY_LIST);
  const HWND timeline = GetDlgItem(library, IDC_TIMELINE_LIST);
  const HWND show = GetDlgItem(library, IDC_TIMELINE_SHOW);
  int round = 0;
  ExpectFlat("demos selected in the library with their timeline", 1000, [&] {
    SelectRow(list, -1, false);
    SelectRow(list, round % 20);
    SendMessageW(show, CB_SETCURSEL, round % 2, 0);
    SendMessageW(library, WM_COMMAND, MAKEWPARAM(IDC_TIMELINE_SHOW, CBN_SELCHANGE), reinterpret_cast<LPARAM>(show));
    RedrawWindow(timeline, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ++round;
    ASSERT_EQ(Rows(timeline), 2) << round;
  });
  PostMessageA(library, WM_CLOSE, 0, 0);
}

}  // namespace
