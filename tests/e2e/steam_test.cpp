// Steam in the real window: Valve's key at start-up and the account dialog.
#include <gtest/gtest.h>

#include "e2e/driver.h"
#include "fakes/demo_builder.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

// A Steam folder of the old layout below the program folder.
struct SteamSandbox : ::testing::Test {
  // steam is built from program, so program must stay declared first, because members are
  // initialised in declaration order.
  ProgramUnderTest program;
  std::string steam = program.Folder().File("Steam\\");

  // The old layout gives each account folder under steamapps a game folder, which SourceMods
  // lacks, and the Valve key is deleted so each test starts without one.
  void SetUp() override {
    // Each account folder holds a game's folder, as the old layout's did.
    for (const char* folder : {"Steam", "Steam\\steamapps", "Steam\\steamapps\\Alice", "Steam\\steamapps\\Alice\\half-life",
                               "Steam\\steamapps\\bob", "Steam\\steamapps\\bob\\counter-strike",
                               "Steam\\steamapps\\SourceMods"}) {
      CreateDirectoryA(program.Folder().File(folder).c_str(), nullptr);
    }
    program.Folder().Write("Steam\\steamapps\\x.gcf", "");
    program.Folder().Write("Steam\\Steam.exe", "");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Valve\\Steam");
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Valve\\Steam"); }

  // ModInstallPath uses SteamApps while the folder is steamapps; the file system ignores case, so
  // for bob both name steam + "SteamApps\\bob\\half-life".
  void ValveKey(const std::string& account, const std::string& language) {
    HKEY key;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Valve\\Steam", 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &key, nullptr);
    const std::string values[][2] = {
        {"SteamExe", steam + "Steam.exe"},
        {"ModInstallPath", steam + "SteamApps\\" + account + "\\half-life"},
        {"Language", language}};
    for (const auto& [name, value] : values) {
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
    }
    RegCloseKey(key);
  }

  // The buffer starts zeroed and the result is ignored, so a read that writes nothing comes back
  // as empty text.
  static std::string ValveValue(const char* name) {
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    RegGetValueA(HKEY_CURRENT_USER, "Software\\Valve\\Steam", name, RRF_RT_REG_SZ, nullptr,
                 buffer, &size);
    return buffer;
  }

  // The colour painted behind a control, seen on the screen near its right edge.
  static COLORREF FieldColour(HWND window, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(window, id), &r);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, r.right - 4, (r.top + r.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return colour;
  }
};

// When the Valve key names bob, the Steam field shows the exe path in lower case and the account
// field turns light blue.
TEST_F(SteamSandbox, StartupShowsSteamAndAccountOnLightBlue) {
  ValveKey("bob", "English");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  // CharLowerA lowers a temporary copy in place and returns the same buffer.
  EXPECT_EQ(ItemText(window, IDC_STEAM_EXE), CharLowerA(std::string(steam + "Steam.exe").data()));
  EXPECT_EQ(ItemText(window, IDC_ACCOUNT), "bob");
  // Painting follows the window's appearance, so the colour is polled.
  EXPECT_TRUE(WaitFor([&] { return FieldColour(window, IDC_ACCOUNT) == RGB(142, 210, 247); }));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_PLAY))) << "no demo yet";
}

TEST_F(SteamSandbox, MissingSteamShowsLightRed) {
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitFor([&] { return FieldColour(window, IDC_ACCOUNT) == RGB(255, 125, 125); }));
}

// Each drop-down is opened and every third row is sampled 8 pixels in from its right edge, and no
// sample may carry either field colour.
TEST_F(SteamSandbox, AnOpenDropDownListKeepsItsOwnColours) {
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitFor([&] { return FieldColour(window, IDC_ACCOUNT) == RGB(255, 125, 125); }));
  for (const int combo : {IDC_SPEED, IDC_RESOLUTION}) {
    SendDlgItemMessageA(window, combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      // ComboLBox is the class of a combo box's drop-down list window.
      list = FindWindowA("ComboLBox", nullptr);
      return list != nullptr && IsWindowVisible(list);
    })) << combo;
    // The pause lets the list finish opening before its pixels are read.
    Sleep(300);
    RECT r;
    GetWindowRect(list, &r);
    HDC screen = GetDC(nullptr);
    int fieldColoured = 0;
    for (LONG y = r.top + 2; y < r.bottom - 2; y += 3) {
      const COLORREF c = GetPixel(screen, r.right - 8, y);
      fieldColoured += c == RGB(255, 125, 125) || c == RGB(142, 210, 247);
    }
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(fieldColoured, 0) << "drop-down list of " << combo;
    SendDlgItemMessageA(window, combo, CB_SHOWDROPDOWN, FALSE, 0);
    WaitFor([&] { return !IsWindowVisible(list); });
  }
}

// A Valve key together with a demo on the command line enables both Play and Fix demo.
TEST_F(SteamSandbox, SteamAndDemoEnablePlay) {
  ValveKey("bob", "english");
  program.Folder().Write("match1.dem", demo_builder::HalfLife("cstrike", "de_dust2"));
  const size_t copy = program.Start("\"" + program.Folder().File("match1.dem") + "\"");
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_PLAY)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_FIX_DEMO)));
}

TEST_F(SteamSandbox, BrowseRunsTheAccountDialogAndWritesValvesKey) {
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  Click(window, IDC_BROWSE_STEAM);
  // The account dialog opens its file dialog at once; the main window
  // takes no input meanwhile.
  ASSERT_NE(program.WaitForDialog(copy, "Open"), nullptr);
  EXPECT_FALSE(IsWindowEnabled(window));

  const std::string exe = steam + "Steam.exe";
  ASSERT_TRUE(program.AnswerOpenDialog(copy, exe));

  const HWND accounts = program.WaitForDialog(copy, "Select your Steam account");
  ASSERT_NE(accounts, nullptr);
  const HWND list = GetDlgItem(accounts, IDC_STEAM_ACCOUNTS);
  // Only folders under steamapps that hold a game folder count as accounts, giving two, and the
  // first is preselected.
  ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 2) << "Alice and bob, not SourceMods";
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0);
  // Index 1 is bob, so bob is expected as the account after OK.
  SendMessageA(list, CB_SETCURSEL, 1, 0);
  Click(accounts, IDOK);

  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_ACCOUNT) == "bob"; }));
  EXPECT_EQ(ValveValue("ModInstallPath"), steam + "SteamApps\\bob\\half-life");
  EXPECT_EQ(ValveValue("SteamExe"), steam + "Steam.exe");
  // No Language value existed before, so English is written.
  EXPECT_EQ(ValveValue("Language"), "English") << "no language yet: English is written";
  EXPECT_TRUE(WaitFor([&] { return FieldColour(window, IDC_ACCOUNT) == RGB(142, 210, 247); }));
}

TEST_F(SteamSandbox, SteamWithoutAccountsSaysSo) {
  // RemoveDirectoryA removes only empty folders, so each game folder is listed before its account
  // folder.
  for (const char* folder : {"Alice\\half-life", "Alice", "bob\\counter-strike", "bob"}) {
    RemoveDirectoryA(program.Folder().File(std::string("Steam\\steamapps\\") + folder).c_str());
  }
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  Click(window, IDC_BROWSE_STEAM);
  const std::string exe = steam + "Steam.exe";
  ASSERT_TRUE(program.AnswerOpenDialog(copy, exe));
  // With no accounts found, the Valve key is never written, so SteamExe reads back empty.
  EXPECT_EQ(program.AnswerMessageBox(copy, "TAV Reeltender"), "No accounts found...");
  EXPECT_EQ(ValveValue("SteamExe"), "");
}

}  // namespace
