// The controls of the main window as a fresh start shows them.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <set>

#include <functional>
#include <map>

#include "e2e/driver.h"
#include "e2e/notification_area.h"
#include "ui/main_tooltips.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

// One row of the expected layout. The class name is compared without regard to case, and the text
// is compared exactly. A null text means the control must instead answer STM_GETIMAGE with a
// bitmap.
struct ExpectedControl {
  int id;
  const char* windowClass;
  const char* text;  // nullptr: a picture
  // The RECT fields are reused as x, y, width and height, not as corners. The layout test reads
  // right and bottom as sizes.
  RECT dialogUnits;  // x, y, width, height
  bool visible;
  bool enabled;
};

// Every control with an id of its own, as the window must have it.
const ExpectedControl kControls[] = {
    {IDC_WINDOW_MENU, "Static", nullptr, {2, 2, 11, 10}, true, true},
    {IDC_MINIMIZE, "Button", "_", {388, 2, 10, 10}, true, true},
    {IDC_TOGGLE_PLAYERS, "Button", "O", {403, 2, 10, 10}, true, true},
    {IDC_CLOSE, "Button", "X", {419, 2, 10, 10}, true, true},
    {IDC_STEAM_EXE, "Edit", "", {10, 37, 146, 13}, true, true},
    {IDC_ACCOUNT, "Edit", "", {158, 37, 79, 13}, true, true},
    {IDC_BROWSE_STEAM, "Button", "browse", {241, 36, 46, 13}, true, true},
    {IDC_DEMO_FILE, "Edit", "", {10, 67, 146, 13}, true, true},
    {IDC_GAME, "Edit", "", {158, 67, 26, 13}, true, true},
    {IDC_MOD, "Edit", "", {186, 67, 51, 13}, true, true},
    {IDC_BROWSE_DEMO, "Button", "browse", {241, 67, 46, 13}, true, true},
    {IDC_HUDS, "Button", "Huds", {10, 98, 33, 10}, true, true},
    {IDC_RADAR, "Button", "Radar", {10, 113, 35, 10}, true, true},
    {IDC_CHAT_MESSAGES, "Button", "Chat messages", {79, 98, 64, 10}, true, true},
    {IDC_NETGRAPH, "Button", "Netgraph", {79, 113, 45, 10}, true, true},
    {IDC_FPS, "Button", "FPS", {161, 98, 29, 10}, true, true},
    {IDC_VOICE, "Button", "Voice (ingame)", {161, 113, 63, 10}, true, true},
    {IDC_OPTIONS, "Button", "options", {241, 102, 46, 13}, true, true},
    {IDC_LIBRARY, "Button", "library", {241, 119, 46, 13}, true, true},
    {IDC_PLAYED_MAP_LABEL, "Static", "Played map:", {162, 139, 40, 8}, true, true},
    {IDC_FIX_DEMO, "Button", "Fix demo", {162, 175, 46, 13}, true, false},
    {IDC_FIX_PROGRESS, "msctls_progress32", "", {211, 175, 80, 13}, false, true},
    {IDC_WINDOWED, "Button", "windowed", {246, 192, 48, 8}, true, true},
    {IDC_SPEED_LABEL, "Static", "Demo speed:", {162, 192, 43, 8}, true, true},
    {IDC_SPEED, "ComboBox", "1x", {162, 201, 44, 69}, true, true},
    {IDC_RESOLUTION, "ComboBox", "800x600", {208, 201, 83, 69}, true, true},
    {IDC_LAUNCH_LABEL, "Static", "Additional launch options:", {161, 217, 82, 8}, true, true},
    {IDC_LAUNCH_OPTIONS, "Edit", "", {161, 226, 130, 13}, true, true},
    {IDC_VIEWDEMO, "Button", "viewdemo", {10, 256, 48, 10}, true, true},
    // Without a Source demo "viewdemo" is the command; "playdemo" is disabled.
    {IDC_PLAYDEMO, "Button", "playdemo", {66, 256, 46, 10}, true, false},
    {IDC_STARTMOVIE, "Button", "startmovie script", {120, 256, 67, 10}, true, true},
    {IDC_FRAPS, "Button", "Fraps", {197, 256, 33, 10}, true, false},
    {IDC_PLAY, "Button", "Play", {241, 254, 46, 13}, true, false},
    {IDC_MAP_PICTURE, "Static", nullptr, {12, 138, 145, 101}, true, true},
    {IDC_HLTV, "Static", "HLTV Demo", {56, 142, 53, 8}, false, true},
    {IDC_CLIENT_NAME, "Static", "", {14, 229, 142, 8}, false, true},
    {IDC_MAP_FRAME, "Static", "", {12, 138, 146, 101}, true, true},
    {IDC_HLTV_FRAME, "Static", "", {56, 142, 53, 8}, false, true},
    {IDC_PLAYER_LIST, "ListBox", "", {309, 28, 111, 238}, true, true},
};

// Pixel sizes of the bitmap buttons. For these ids the layout test checks the position in dialog
// units but compares width and height exactly against these numbers. Every other id falls through
// to the dialog-unit size checks.
const std::map<int, SIZE> kButtonImages = {
    {IDC_BROWSE_STEAM, {70, 21}}, {IDC_BROWSE_DEMO, {70, 21}}, {IDC_OPTIONS, {69, 21}},
    {IDC_FIX_DEMO, {69, 21}},     {IDC_PLAY, {70, 21}},         {IDC_LIBRARY, {69, 21}},
};

// Members are initialised in declaration order, so the program starts during fixture construction,
// before any test body runs. window may still be null, which is why every test asserts on it
// first.
struct MainWindow : ::testing::Test {
  ProgramUnderTest program;
  // Depends on program being constructed already; declaring copy above program would call Start on
  // an unconstructed object.
  size_t copy = program.Start();
  HWND window = program.MainWindow(copy);
};

TEST_F(MainWindow, ControlsMatchTheLayout) {
  ASSERT_NE(window, nullptr);
  // Dialog units to pixels by the window's own scale, from two controls far apart.
  const auto placeOf = [&](int id) {
    RECT r;
    GetWindowRect(GetDlgItem(window, id), &r);
    // GetWindowRect gives screen coordinates. MapWindowPoints with a null source converts both
    // corners, read as two POINTs, into the main window's client coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  // IDC_PLAYER_LIST sits at x 309 and IDC_STEAM_EXE at x 10, which is 299 dialog units apart. For
  // example, lefts of 15 and 464 pixels give 449 / 299 ≈ 1.50 pixels per unit. Measuring across
  // two distant controls keeps rounding small.
  const double scaleX = (placeOf(IDC_PLAYER_LIST).left - placeOf(IDC_STEAM_EXE).left) / 299.0;
  // IDC_PLAY at y 254 minus IDC_STEAM_EXE at y 37 gives the 217 units of the divisor.
  const double scaleY = (placeOf(IDC_PLAY).top - placeOf(IDC_STEAM_EXE).top) / 217.0;
  for (const ExpectedControl& want : kControls) {
    const HWND control = GetDlgItem(window, want.id);
    // A fatal assert here stops the loop before later calls run on a null handle.
    ASSERT_NE(control, nullptr) << want.id;
    char windowClass[64] = {};
    GetClassNameA(control, windowClass, sizeof windowClass);
    // Case-insensitive, since the system may report a class as, for example, "STATIC" rather than
    // "Static".
    EXPECT_STRCASEEQ(windowClass, want.windowClass) << want.id;
    if (want.text) {
      EXPECT_EQ(WindowText(control), want.text) << want.id;
    } else {
      // A picture has no text to compare; a non-zero handle shows that a bitmap was set on the
      // control.
      EXPECT_NE(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << want.id << " shows its picture";
    }
    EXPECT_EQ(IsWindowVisible(control) != FALSE, want.visible) << want.id;
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, want.enabled) << want.id;

    // Class, text, visibility and enabled state of these three have already been checked above;
    // only their place is skipped.
    if (want.id == IDC_MINIMIZE || want.id == IDC_TOGGLE_PLAYERS || want.id == IDC_CLOSE) {
      continue;  // placed in pixels by the layout of the player-list column
    }
    const RECT actual = placeOf(want.id);
    const RECT& u = want.dialogUnits;
    if (const auto image = kButtonImages.find(want.id); image != kButtonImages.end()) {
      // The bitmap buttons take the size of their images.
      EXPECT_NEAR(actual.left, u.left * scaleX, 1.5) << want.id;
      EXPECT_NEAR(actual.top, u.top * scaleY, 1.5) << want.id;
      // Exact, because the image size is in pixels and is not scaled with the dialog units.
      EXPECT_EQ(actual.right - actual.left, image->second.cx) << want.id;
      EXPECT_EQ(actual.bottom - actual.top, image->second.cy) << want.id;
      continue;
    }
    EXPECT_NEAR(actual.left, u.left * scaleX, 1.5) << want.id;
    EXPECT_NEAR(actual.top, u.top * scaleY, 1.5) << want.id;
    EXPECT_NEAR(actual.right - actual.left, u.right * scaleX, 1.5) << want.id;
    // Wrapping one side in std::string makes this a comparison of contents, not of two char
    // pointers. The 69-unit height stored for the combo boxes is not the height of the visible
    // box.
    if (want.windowClass != std::string("ComboBox")) {  // a drop-down list sizes itself
      EXPECT_NEAR(actual.bottom - actual.top, u.bottom * scaleY, 1.5) << want.id;
    }
  }
}

TEST_F(MainWindow, FreshStartShowsDefaults) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowText(window), kMainTitle);
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_PLAYER_LIST, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ListLine(window, IDC_PLAYER_LIST, 0), "No playerinfo supported");
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_SPEED, CB_GETCOUNT, 0, 0), 5);
  // Index 2 is the third of the five speed entries.
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_SPEED, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_RESOLUTION, CB_GETCOUNT, 0, 0), 3);
  // Matches the kControls note: without a Source demo, viewdemo is the chosen command.
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_VIEWDEMO, BM_GETCHECK, 0, 0), BST_CHECKED);
  for (int id : {IDC_HUDS, IDC_RADAR, IDC_CHAT_MESSAGES, IDC_NETGRAPH, IDC_FPS, IDC_VOICE,
                 IDC_STARTMOVIE, IDC_FRAPS, IDC_WINDOWED}) {
    EXPECT_EQ(SendDlgItemMessageA(window, id, BM_GETCHECK, 0, 0), BST_UNCHECKED) << id;
  }
}

// The skin's caption shows the title in white, and the labels drawn after
// it (the buttons paint with the window's device context) stay black.
TEST_F(MainWindow, TheCaptionShowsTheTitleAndTheLabelsStayBlack) {
  ASSERT_NE(window, nullptr);
  RECT frame, huds;
  GetWindowRect(window, &frame);
  GetWindowRect(GetDlgItem(window, IDC_HUDS), &huds);
  // Reads each pixel from the screen, so the window must be painted and uncovered. Each bool
  // result adds 0 or 1 to the count.
  auto count = [](const RECT& area, const std::function<bool(COLORREF)>& kind) {
    HDC screen = GetDC(nullptr);
    int found = 0;
    for (LONG x = area.left; x < area.right; ++x) {
      for (LONG y = area.top; y < area.bottom; ++y) found += kind(GetPixel(screen, x, y));
    }
    ReleaseDC(nullptr, screen);
    return found;
  };
  // White must match exactly. Dark accepts any colour whose three channels are all below 60, which
  // tolerates smoothed text edges.
  const auto white = [](COLORREF c) { return c == RGB(255, 255, 255); };
  const auto dark = [](COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; };
  // Screen pixels measured from the window's top-left corner: a band 23 pixels high, from 24 to
  // 200 pixels to the right.
  const RECT caption{frame.left + 24, frame.top, frame.left + 200, frame.top + 23};
  // Waits because the first paint may not have reached the screen yet; more than 40 white pixels
  // counts as the title being drawn.
  EXPECT_TRUE(WaitFor([&] { return count(caption, white) > 40; })) << "the title on the caption";
  // The label right of the box: "Huds" in black, as the other labels.
  const RECT label{huds.left + 16, huds.top, huds.right, huds.bottom};
  // The label must have some dark pixels and not a single white one.
  EXPECT_GT(count(label, dark), 20);
  EXPECT_EQ(count(label, white), 0);
}

TEST_F(MainWindow, HasTheTwentyTwoTooltipsOnLightBlue) {
  ASSERT_NE(window, nullptr);
  const HWND tooltip = TooltipOf(program.ProcessId(copy));
  ASSERT_NE(tooltip, nullptr);
  // The two delays are in milliseconds: the tip appears after 10 and goes away after 10000.
  EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 22);
  EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 10);
  EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 10000);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(tooltip, TTM_GETTIPBKCOLOR, 0, 0)),
            RGB(142, 210, 247));
}

TEST_F(MainWindow, EscapeAndEnterLeaveItOpen) {
  ASSERT_NE(window, nullptr);
  const HWND edit = GetDlgItem(window, IDC_LAUNCH_OPTIONS);
  for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
    // An lParam of 1 is a repeat count of one.
    PostMessageA(edit, WM_KEYDOWN, key, 1);
    // 0xC0000001 keeps the repeat count of one and sets the previous-state and transition bits
    // that a key-up carries.
    PostMessageA(edit, WM_KEYUP, key, 0xC0000001);
  }
  // Returns false if the process is still running after a second, which is what this test wants.
  EXPECT_FALSE(program.WaitForExit(copy, 1000ms));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(MainWindow, CloseButtonSavesTheSettingsAndEnds) {
  ASSERT_NE(window, nullptr);
  // Toggles Huds from the unchecked default to checked, hence "Huds=1" below.
  Click(window, IDC_HUDS);
  // Selects index 4, which the file is expected to store as "Speed=4".
  SendDlgItemMessageA(window, IDC_SPEED, CB_SETCURSEL, 4, 0);
  SendMessageA(GetDlgItem(window, IDC_LAUNCH_OPTIONS), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>("-novid"));
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_CLOSE)));
  Click(window, IDC_CLOSE);
  // The settings are read only after the process exits, so the program must have written them by
  // then.
  ASSERT_TRUE(program.WaitForExit(copy));

  const std::string ini = program.Folder().ReadText("Reeltender.ini");
  // Each line is a substring search, so neither its order nor its section is checked. Windowed and
  // Voice were left at their defaults.
  for (const char* line : {"Huds=1", "Speed=4", "LaunchOptions=-novid", "Windowed=0", "Voice=0"}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
  }
}

TEST_F(MainWindow, SystemMenuOpensTheAboutBox) {
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  const HWND about = program.WaitForDialog(copy, "About TAV Reeltender");
  ASSERT_NE(about, nullptr);
  // Literal concatenation, so REELTENDER_VERSION must expand to a string literal.
  EXPECT_EQ(ItemText(about, IDC_ABOUT_VERSION), "Version: " REELTENDER_VERSION " Freeware (MIT licence)");
  EXPECT_NE(SendDlgItemMessageA(about, IDC_ABOUT_LOGO, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "the logo is shown";

  // The link shows the home page's address in blue.
  const std::string link = ItemText(about, IDC_ABOUT_LINK);
  EXPECT_FALSE(link.empty());
  // The shown text carries no scheme but must be part of the home-page string.
  EXPECT_EQ(link.find("://"), std::string::npos);
  EXPECT_NE(std::string(REELTENDER_HOME_PAGE).find(link), std::string::npos) << link;
  RECT r;
  GetWindowRect(GetDlgItem(about, IDC_ABOUT_LINK), &r);
  HDC screen = GetDC(nullptr);
  auto bluePixels = [&] {
    int blue = 0;
    for (LONG x = r.left; x < r.right; ++x) {
      for (LONG y = r.top; y < r.bottom; ++y) {
        const COLORREF c = GetPixel(screen, x, y);
        // Counts strongly blue pixels: blue above 150, red and green below 80.
        blue += GetBValue(c) > 150 && GetRValue(c) < 80 && GetGValue(c) < 80;
      }
    }
    return blue;
  };
  EXPECT_TRUE(WaitFor([&] { return bluePixels() > 0; }));
  // The screen device context is held across the wait and released only afterwards.
  ReleaseDC(nullptr, screen);

  Click(about, IDOK);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
  // Closing the about box must not end the program.
  EXPECT_TRUE(program.Running(copy));
}

}  // namespace

namespace {

// A label for failure messages and an action that starts the close on a given main window.
struct CloseWay {
  const char* name;
  std::function<void(HWND)> close;
};

// Every way of closing the window runs the same exit, which the log shows.
TEST(ClosingTheWindow, EveryWayRunsTheExit) {
  const CloseWay ways[] = {
      {"X button", [](HWND w) { Click(w, IDC_CLOSE); }},
      {"menu Exit",
       [](HWND w) { PostMessageA(w, WM_COMMAND, MAKEWPARAM(ID_MENU_EXIT, 0), 0); }},
      {"double-click on the window-menu picture",
       [](HWND w) {
         PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_WINDOW_MENU, STN_DBLCLK),
                      reinterpret_cast<LPARAM>(GetDlgItem(w, IDC_WINDOW_MENU)));
       }},
      {"system Close (Alt+F4)", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const CloseWay& way : ways) {
    // A new program for every way, since each way ends its process; the object is destroyed at the
    // end of each pass.
    ProgramUnderTest program;
    // Written before Start so that logging is on from the start; the log is then read from
    // Debug.txt.
    program.Folder().Write("Reeltender.ini", "[Debug]\r\nWriteLog=1\r\n");
    const size_t copy = program.Start();
    program.AnswerMessageBox(copy, "TAV Reeltender");
    const HWND window = program.MainWindow(copy);
    ASSERT_NE(window, nullptr) << way.name;
    way.close(window);
    ASSERT_TRUE(program.WaitForExit(copy)) << way.name;
    const std::string log = program.Folder().Read("Debug.txt");
    // Matched byte for byte, including the wording, the leading spaces and the CRLF ends. The
    // second line must be followed by an empty line.
    EXPECT_NE(log.find("- Aktion: Reeltender beenden\r\n"), std::string::npos) << way.name;
    EXPECT_NE(log.find("    Reeltender beendet\r\n\r\n"), std::string::npos) << way.name;
  }
}

TEST_F(MainWindow, MinimiseButtonMinimises) {
  ASSERT_NE(window, nullptr);
  Click(window, IDC_MINIMIZE);
  EXPECT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));
  EXPECT_TRUE(program.Running(copy));
}

}  // namespace

namespace {

// The skinned window: the column, the title buttons, the tray.
TEST_F(MainWindow, PlayerListColumnFoldsAndRemembersIt) {
  ASSERT_NE(window, nullptr);
  RECT r;
  // The expanded window is 649 by 450 pixels once its layout is applied.
  ASSERT_TRUE(WaitFor([&] {
    GetWindowRect(window, &r);
    return r.right - r.left == 649;
  }));
  EXPECT_EQ(r.bottom - r.top, 450);
  // Unlike the layout test's helper, this one gives offsets from the window's outer top-left
  // corner.
  auto placeOf = [&](int id) {
    RECT b;
    GetWindowRect(GetDlgItem(window, id), &b);
    RECT w;
    GetWindowRect(window, &w);
    return POINT{b.left - w.left, b.top - w.top};
  };
  // The title buttons move right after the window has its size.
  EXPECT_TRUE(WaitFor([&] { return placeOf(IDC_TOGGLE_PLAYERS).x == 607; })) << placeOf(IDC_TOGGLE_PLAYERS).x;
  EXPECT_EQ(placeOf(IDC_CLOSE).x, 629);

  Click(window, IDC_TOGGLE_PLAYERS);
  // Folding the column narrows the window by 196 pixels, from 649 to 453.
  ASSERT_TRUE(WaitFor([&] {
    GetWindowRect(window, &r);
    return r.right - r.left == 453;
  }));
  // The buttons shift left by the same 196 pixels: 607 becomes 411, and the row becomes 389, 411,
  // 433.
  EXPECT_TRUE(WaitFor([&] { return placeOf(IDC_MINIMIZE).x == 389; })) << placeOf(IDC_MINIMIZE).x;
  EXPECT_EQ(placeOf(IDC_TOGGLE_PLAYERS).x, 411);
  EXPECT_EQ(placeOf(IDC_CLOSE).x, 433);
  POINT cursor;
  GetCursorPos(&cursor);
  // 418 is 7 pixels inside the "O" button at 411, so the cursor was moved along with the button.
  EXPECT_EQ(cursor.x - r.left, 418) << "the cursor stays on \"O\"";
  EXPECT_EQ(cursor.y - r.top, 12);
  // Einklappen=1 is the key that records the folded column. The test waits because the file may be
  // written after the resize.
  EXPECT_TRUE(WaitFor([&] {
    return program.Folder().ReadText("Reeltender.ini").find("Einklappen=1") != std::string::npos;
  }));
}

// The DLLs a process has loaded, in lower case.
std::set<std::string> LoadedModules(DWORD processId) {
  std::set<std::string> names;
  // Query and read access are what module enumeration needs. On failure the set stays empty, and
  // the caller's user32 check then fails.
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) return names;
  HMODULE modules[512];
  DWORD bytes = 0;
  if (EnumProcessModules(process, modules, sizeof modules, &bytes)) {
    // bytes can report more modules than the 512-slot array holds, so the index is also bounded by
    // the array's size.
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < std::size(modules); ++i) {
      char name[MAX_PATH] = {};
      GetModuleBaseNameA(process, modules[i], name, sizeof name);
      std::string lower = name;
      // The cast to unsigned char keeps tolower defined for bytes above 127.
      for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
      names.insert(lower);
    }
  }
  CloseHandle(process);
  return names;
}

TEST_F(MainWindow, StartsWithoutLoadingTheShellOrTheFileDialog) {
  // Each would cost every start its loading: they come when first used (the
  // file dialog's test browses through it). Dropped files are taken without
  // asking the shell.
  ASSERT_NE(window, nullptr);
  Sleep(500);  // the first paint and its layout
  const std::set<std::string> atStart = LoadedModules(program.ProcessId(copy));
  // Without this check, an unreadable module list would let both absence checks below pass.
  ASSERT_TRUE(atStart.count("user32.dll")) << "the modules of the process can be read";
  EXPECT_FALSE(atStart.count("shell32.dll"));
  EXPECT_FALSE(atStart.count("comdlg32.dll"));
  // The window must accept dropped files even though shell32 is not loaded.
  EXPECT_NE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "dropped demos are taken";
}

TEST_F(MainWindow, MinimisedToTheTrayAndBackByAClick) {
  ASSERT_NE(window, nullptr);
  // Created before minimising, so that the icon the program adds is recorded.
  NotificationArea tray;
  Click(window, IDC_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window) && tray.Icons().size() == 1; }))
      << "hidden in the tray";
  const TrayNotification icon = tray.Icons().front();
  EXPECT_EQ(icon.window, window);
  // id 1 and callback 0x8064 are the wParam and message number that tray clicks are posted with,
  // here and in the session tests.
  EXPECT_EQ(icon.id, 1u);
  EXPECT_EQ(icon.flags, UINT{NIF_MESSAGE | NIF_ICON | NIF_TIP});
  EXPECT_EQ(icon.callbackMessage, 0x8064u);
  EXPECT_EQ(icon.tip, kMainTitle);

  // Moving over the icon or pressing a button does nothing; the release does.
  // (Sent, so that each has been handled before the window is looked at.)
  for (const LPARAM mouse : {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_LBUTTONDOWN}) {
    DWORD_PTR result = 0;
    // A non-zero return means the window handled the message within 10 seconds.
    ASSERT_NE(SendMessageTimeoutA(window, icon.callbackMessage, icon.id, mouse, SMTO_NORMAL, 10000, &result), 0);
  }
  EXPECT_FALSE(IsWindowVisible(window));
  // A right-button release restores the window, as a left-button release does elsewhere.
  PostMessageA(window, icon.callbackMessage, icon.id, WM_RBUTTONUP);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) && !IsIconic(window); }));
  EXPECT_TRUE(WaitFor([&] { return tray.Icons().empty(); })) << "the icon leaves with the click";
}

TEST_F(MainWindow, WithoutATrayIconTheWindowStaysMinimisedOnTheTaskbar) {
  ASSERT_NE(window, nullptr);
  NotificationArea tray;
  // With icons refused, the program must keep the window iconic but visible.
  tray.RefuseNewIcons();
  Click(window, IDC_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));
  // Gives a wrongful hide time to happen before visibility is checked.
  Sleep(300);
  EXPECT_TRUE(IsWindowVisible(window)) << "a hidden window without an icon could not be reached again";
  EXPECT_TRUE(tray.Icons().empty());
  ShowWindow(window, SW_RESTORE);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) && !IsIconic(window); }));
}

TEST_F(MainWindow, ARestartedTaskbarGetsTheIconBack) {
  ASSERT_NE(window, nullptr);
  NotificationArea tray;
  Click(window, IDC_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window) && tray.Icons().size() == 1; }));
  // The window is still hidden while the tray restarts; the program must add its icon again.
  tray.Restart();
  ASSERT_TRUE(WaitFor([&] { return tray.Icons().size() == 1; })) << "the icon comes back";
  const TrayNotification icon = tray.Icons().front();
  EXPECT_EQ(icon.window, window);
  EXPECT_EQ(icon.tip, kMainTitle);
  EXPECT_FALSE(IsWindowVisible(window));
  PostMessageA(window, icon.callbackMessage, icon.id, WM_LBUTTONUP);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) && !IsIconic(window); }));
  EXPECT_TRUE(WaitFor([&] { return tray.Icons().empty(); }));
}

TEST_F(MainWindow, ClosingFromTheTrayLeavesNoIcon) {
  ASSERT_NE(window, nullptr);
  NotificationArea tray;
  Click(window, IDC_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return tray.Icons().size() == 1; }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit(copy));
  // The icon must be removed by the time the process has exited.
  EXPECT_TRUE(tray.Icons().empty());
}

TEST_F(MainWindow, DraggedByAFreeSpotOfTheSkin) {
  ASSERT_NE(window, nullptr);
  RECT before;
  GetWindowRect(window, &before);
  const POINT free{before.left + 250, before.top + 10};
  // The skin answers this free spot as a caption, which lets the system drag the window.
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(free.x, free.y)), HTCAPTION);

  SetCursorPos(free.x, free.y);
  // mouse_event with zero offsets acts at the current cursor position, which SetCursorPos has just
  // set.
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  for (int step = 1; step <= 10; ++step) {
    Sleep(30);
    // Ten steps of 4 and 3 pixels move the cursor 40 right and 30 down, the exact shift the window
    // must follow.
    SetCursorPos(free.x + 4 * step, free.y + 3 * step);
    mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
  }
  Sleep(100);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  EXPECT_TRUE(WaitFor([&] {
    RECT after;
    GetWindowRect(window, &after);
    return after.left == before.left + 40 && after.top == before.top + 30;
  }));
}

TEST_F(MainWindow, NoHoverImageOnADisabledPlay) {
  ASSERT_NE(window, nullptr);
  const HWND play = GetDlgItem(window, IDC_PLAY);
  ASSERT_FALSE(IsWindowEnabled(play));
  RECT r;
  GetWindowRect(play, &r);
  const POINT probe{r.left + 3, r.top + 3};
  auto colour = [&] {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, probe.x, probe.y);
    ReleaseDC(nullptr, screen);
    return c;
  };
  SetCursorPos(r.left - 40, r.top - 40);
  // wParam names the window under the cursor, and lParam pairs HTCLIENT with WM_MOUSEMOVE, as for
  // a real move. Pointing at the main window clears any hover first.
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  Sleep(200);
  const COLORREF before = colour();
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(play), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  Sleep(200);
  // Pixel (3, 3) of the disabled Play button must not change when the cursor is over it.
  EXPECT_EQ(colour(), before);

  // An enabled button does show it.
  const HWND options = GetDlgItem(window, IDC_OPTIONS);
  GetWindowRect(options, &r);
  const POINT optionsProbe{r.left + 3, r.top + 3};
  HDC screen = GetDC(nullptr);
  const COLORREF normal = GetPixel(screen, optionsProbe.x, optionsProbe.y);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(options), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // For the enabled options button, the same probe must change colour within two seconds.
  EXPECT_TRUE(WaitFor([&] { return GetPixel(screen, optionsProbe.x, optionsProbe.y) != normal; }, 2000ms));
  ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

TEST_F(MainWindow, TabStopsAreOnlyWhereUsersTypeOrClick) {
  ASSERT_NE(window, nullptr);
  const std::set<int> stops = {IDC_BROWSE_STEAM, IDC_BROWSE_DEMO, IDC_OPTIONS, IDC_LIBRARY, IDC_FIX_DEMO, IDC_PLAY,
                               IDC_SPEED, IDC_RESOLUTION, IDC_LAUNCH_OPTIONS};
  int checked = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    char windowClass[32] = {};
    GetClassNameA(child, windowClass, sizeof windowClass);
    // The low four style bits hold the button type. Auto check boxes must carry a tab stop as well
    // as the listed controls.
    const bool checkBox = std::string(windowClass) == "Button" && (style & 0xF) == BS_AUTOCHECKBOX;
    // A checked radio button gets its tab stop from the system.
    if (std::string(windowClass) == "Button" && (style & 0xF) == BS_AUTORADIOBUTTON) continue;
    // Every other child has a tab stop exactly when its id is in stops.
    EXPECT_EQ((style & WS_TABSTOP) != 0, stops.count(id) > 0 || checkBox) << id;
    ++checked;
  }
  // kControls alone lists 39 controls, so more than 40 shows the walk also reached children
  // without an id of their own.
  EXPECT_GT(checked, 40);
}

TEST_F(MainWindow, IconMenuOpensTheAboutBox) {
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(ID_MENU_ABOUT, 0), 0);
  const HWND about = program.WaitForDialog(copy, "About TAV Reeltender");
  ASSERT_NE(about, nullptr);
  // The tooltip window is still found while the about box is open.
  EXPECT_NE(TooltipOf(program.ProcessId(copy)), nullptr);
  PostMessageA(GetDlgItem(about, IDOK), WM_KEYDOWN, VK_ESCAPE, 1);
  // The wait must time out: Escape leaves the box open, and only OK closes it.
  EXPECT_FALSE(WaitFor([&] { return !IsWindow(about); }, 500ms)) << "Escape does nothing";
  Click(about, IDOK);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
}

}  // namespace
