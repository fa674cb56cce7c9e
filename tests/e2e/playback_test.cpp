// The road of one playback under Wine, with the Steam and game stand-ins:
// everything Play changes is put back when the program closes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/cp1252.h"
#include "e2e/driver.h"
#include "fakes/demo_builder.h"
#include "fakes/halflife_demo_writer.h"
#include "support/wide_files.h"
#include "support/wine_paths.h"
#include "ui/resource.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;
namespace db = demo_builder;

const std::string kUserConfig = "bind \"w\" \"+forward\"\r\nsensitivity \"3\"\r\n";

struct PlaybackRoad : ::testing::Test {
  ProgramUnderTest program;
  std::string steam = program.Folder().File("Steam\\");
  std::string account = steam + "steamapps\\player1\\";
  std::vector<std::string> roots = {steam};  // where the snapshot looks

  void SetUp() override {
    for (const char* key : {"Software\\Valve"}) RegDeleteTreeA(HKEY_CURRENT_USER, key);
    fs::create_directories(account);
    CopyFileA(WinePath(STEAM_STANDIN).c_str(), (steam + "Steam.exe").c_str(), FALSE);
    CopyFileA(WinePath(GAME_STANDIN).c_str(), (steam + "game_standin.exe").c_str(), FALSE);
  }
  void TearDown() override {
    CloseGame();
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Valve");
  }

  static void CloseGame() {
    if (HWND game = FindWindowA("Valve001", nullptr)) SendMessageA(game, WM_CLOSE, 0, 0);
  }
  // The user closes the game, then the program; true once the program ended.
  bool CloseGameThenProgram(HWND window) {
    CloseGame();
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
    return program.WaitForExit(copy);
  }

  static void SetString(const std::string& key, const char* name, const std::string& value) {
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value.c_str(),
                    static_cast<DWORD>(value.size() + 1));
  }
  static void SetDword(const std::string& key, const char* name, DWORD value) {
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), name, REG_DWORD, &value, sizeof value);
  }
  void ValveKey(const std::string& language) {
    SetString("Software\\Valve\\Steam", "SteamExe", steam + "Steam.exe");
    SetString("Software\\Valve\\Steam", "ModInstallPath", steam + "SteamApps\\player1\\half-life");
    SetString("Software\\Valve\\Steam", "Language", language);
  }

  // Every file below the Steam folder (and the other roots) with its content
  // and read-only bit, and Valve's registry values, except what the stand-ins
  // record and the game's recordings ("tav_reeltender..."), which stay by design.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> state;
    for (const std::string& root : roots) AddFiles(root, state);
    for (const char* key : {"Software\\Valve\\Half-Life\\Settings", "Software\\Valve\\Source\\cstrike\\Settings",
                            "Software\\Valve\\Source\\hl2\\Settings", "Software\\Valve\\Source\\tf\\Settings",
                            "Software\\Valve\\Steam\\Apps\\10",
                            "Software\\Valve\\Steam\\Apps\\240", "Software\\Valve\\Steam\\Apps\\440",
                            "Software\\Valve\\Steam"}) {
      for (const char* name : {"ScreenWidth", "ScreenHeight", "ScreenWindowed", "LaunchOptions", "SteamExe",
                               "SteamPath", "ModInstallPath", "Language"}) {
        char value[512] = {};
        DWORD size = sizeof value;
        if (RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, nullptr, value, &size) == ERROR_SUCCESS) {
          state[std::string(key) + "\\" + name] = std::string(value, size);
        }
      }
    }
    return state;
  }

  static void AddFiles(const std::string& root, std::map<std::string, std::string>& state) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string p = entry.path().string();
      if (p.find("_TAV_Startmovie") != std::string::npos || p.find("steam_calls") != std::string::npos ||
          p.find("game_record") != std::string::npos || p.find(".exe") != std::string::npos ||
          p.find("\\tav_reeltender") != std::string::npos || !entry.is_regular_file()) {
        continue;
      }
      const DWORD attributes = GetFileAttributesA(p.c_str());
      state[p] = TempFolder::ReadFile(p) + ((attributes & FILE_ATTRIBUTE_READONLY) ? " [read-only]" : "");
    }
  }

  // Play with the startmovie keys, the rates' dialog saved as it opens;
  // the game's window once it is there, else nullptr.
  HWND PlayRecording(HWND window) {
    Click(window, IDC_STARTMOVIE);
    Click(window, IDC_PLAY);
    // A slow machine copies the demo and starts Steam in its own time.
    const HWND rates = program.WaitForDialog(copy, "TAV Startmovie Script Settings", 20000ms);
    if (rates == nullptr) return nullptr;
    Click(rates, IDOK);
    HWND game = nullptr;
    WaitFor([&] { return (game = FindWindowA("Valve001", nullptr)) != nullptr; }, 20000ms);
    return game;
  }

  // Plays with the startmovie keys; once the game plays the staged copy, F9
  // records. False when the game did not come or played another demo.
  bool PlayStagedAndRecord(HWND window) {
    const HWND game = PlayRecording(window);
    if (game == nullptr ||
        !WaitFor([&] { return GameRecord().find("viewdemo TAV_Reeltender.dem found") != std::string::npos; })) {
      return false;
    }
    PressF9In(game);
    return true;
  }

  // F9 pressed and released in the game, as a user records.
  static void PressF9In(HWND game) {
    SetForegroundWindow(game);
    keybd_event(VK_F9, 0, 0, 0);
    Sleep(100);
    keybd_event(VK_F9, 0, KEYEVENTF_KEYUP, 0);
  }

  std::string GameRecord() { return TempFolder::ReadFile(steam + "game_record.txt"); }

  // Counter-Strike below the account with the user's config, its video
  // settings and launch options, and a demo outside the game folder.
  std::string CounterStrike(DWORD width, DWORD height, const std::string& launchOptions) {
    ValveKey("english");
    const std::string game = account + "counter-strike\\cstrike\\";
    fs::create_directories(game);
    TempFolder::WriteFile(game + "config.cfg", kUserConfig);
    SetDword("Software\\Valve\\Half-Life\\Settings", "ScreenWidth", width);
    SetDword("Software\\Valve\\Half-Life\\Settings", "ScreenHeight", height);
    SetDword("Software\\Valve\\Half-Life\\Settings", "ScreenWindowed", 0);
    SetString("Software\\Valve\\Steam\\Apps\\10", "LaunchOptions", launchOptions);
    fs::create_directories(program.Folder().File("demos"));
    program.Folder().Write("demos\\match1.dem", db::HalfLife("cstrike", "de_dust2"));
    return game;
  }

  HWND StartWith(const std::string& demo) {
    copy = program.Start("\"" + demo + "\"");
    HWND window = program.MainWindow(copy);
    return window;
  }
  size_t copy = 0;
};

TEST_F(PlaybackRoad, HalfLifeDemoFromElsewhereIsPlayedRecordedAndEverythingPutBack) {
  const std::string game = CounterStrike(1280, 1024, "-novid -condebug");
  const auto before = Snapshot();

  const HWND window = StartWith(program.Folder().File("demos\\match1.dem"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_PLAY)));
  SendDlgItemMessageA(window, IDC_RESOLUTION, CB_SETCURSEL, 0, 0);
  const HWND gameWindow = PlayRecording(window);
  ASSERT_NE(gameWindow, nullptr);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("viewdemo") != std::string::npos; }));
  EXPECT_NE(GameRecord().find("viewdemo TAV_Reeltender.dem found"), std::string::npos) << GameRecord();
  EXPECT_EQ(TempFolder::ReadFile(steam + "steam_calls.txt"), "-applaunch 10 \n");
  EXPECT_TRUE(GetFileAttributesA((game + "config.cfg").c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_NE(TempFolder::ReadFile(game + "config.cfg").find("\r\nexec tav_reeltender.cfg"), std::string::npos);
  DWORD width = 0, size = sizeof width;
  RegGetValueA(HKEY_CURRENT_USER, "Software\\Valve\\Half-Life\\Settings", "ScreenWidth", RRF_RT_DWORD, nullptr,
               &width, &size);
  EXPECT_EQ(width, 640u);

  // F9 pressed and released in the game: a recording, sorted by the program.
  PressF9In(gameWindow);
  EXPECT_TRUE(WaitFor([&] {
    return fs::exists(game + "_TAV_Startmovie\\match1.dem\\Part1\\tav_reeltender0000.bmp");
  }, 15000ms)) << GameRecord();

  // Closing the program while the game runs is refused.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
  EXPECT_EQ(program.AnswerMessageBox(copy, "TAV Reeltender - information"),
            "Please close the mod-window first.\nOtherwise the config.cfg will be overwritten!");
  EXPECT_TRUE(program.Running(copy));

  SendMessageA(gameWindow, WM_CLOSE, 0, 0);
  EXPECT_NE(GameRecord().find("config.cfg read-only: not rewritten"), std::string::npos);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
  ASSERT_TRUE(program.WaitForExit(copy));
  EXPECT_EQ(Snapshot(), before);
}

// A kill chosen in the library's timeline pane: "kill:" marks the killer's
// kills and selects the first; "Play from here" starts the game through
// Steam's stand-in, and the script seeks to the moment less the five
// seconds' lead. Once the game and the program close, all is as before.
TEST_F(PlaybackRoad, PlayFromAKillInTheLibrarysTimeline) {
  const std::string game = CounterStrike(1280, 1024, "-novid");
  program.Folder().Write("demos\\duel.dem", halflife_demo::Duel());
  program.Folder().Write("Reeltender.ini", "[Library]\r\nFolders=" + program.Folder().File("demos") + "\r\n");
  const auto before = Snapshot();
  copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  PressCtrlL(window);
  const HWND library = program.WaitForDialog(copy, "TAV Reeltender demo library");
  ASSERT_NE(library, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == "2 demos"; }, 60000ms))
      << ItemText(library, IDC_LIBRARY_STATUS);
  SendMessageW(GetDlgItem(library, IDC_LIBRARY_SEARCH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kill:bob"));
  ASSERT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == "1 of 2 demos"; }))
      << ItemText(library, IDC_LIBRARY_STATUS);
  const HWND timeline = GetDlgItem(library, IDC_TIMELINE_LIST);
  ASSERT_TRUE(WaitFor([&] { return FirstSelected(timeline) >= 0; }));
  EXPECT_EQ(ItemText(library, IDC_TIMELINE_NOTICE), "2 events");
  const int row = FirstSelected(timeline);
  EXPECT_EQ(Cell(timeline, row, 0), L"0:40");
  EXPECT_EQ(Cell(timeline, row, 2), L"Bob killed Alice  ak47");
  EXPECT_EQ(Cell(timeline, 0, 2), L"Alice killed Bob  ak47");

  // Ctrl+A and Ctrl+C in the pane copy its events as lines.
  ClickRow(timeline, row);
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == timeline || GetForegroundWindow() == library; }));
  PressKey('A', true);
  PressKey('C', true);
  std::wstring copied;
  WaitFor([&] { return (copied = Clipboard()) == L"0:10\t\tAlice killed Bob  ak47\r\n0:40\t\tBob killed Alice  ak47\r\n"; });
  EXPECT_EQ(copied, L"0:10\t\tAlice killed Bob  ak47\r\n0:40\t\tBob killed Alice  ak47\r\n");

  // Enter on the kill (the pane keeps the keyboard) plays from there.
  SelectRow(timeline, -1, false);
  SelectRow(timeline, row);
  ASSERT_EQ(SendMessageW(timeline, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  PostMessageW(timeline, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("dem_jump") != std::string::npos; }, 20000ms)) << GameRecord();
  EXPECT_NE(GameRecord().find("viewdemo TAV_Reeltender.dem found\ndem_jump 35.5\n"), std::string::npos) << GameRecord();
  EXPECT_EQ(TempFolder::ReadFile(steam + "steam_calls.txt"), "-applaunch 10 \n");
  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(PlaybackRoad, SourceDemoWithAnotherLanguage) {
  ValveKey("german");
  const std::string game = account + "counter-strike source\\cstrike\\";
  const std::string exec = account + "counter-strike source\\cstrike_german\\cfg\\";
  fs::create_directories(game + "cfg");
  fs::create_directories(exec);
  TempFolder::WriteFile(game + "cfg\\config.cfg", kUserConfig);
  fs::create_directories(program.Folder().File("demos"));
  program.Folder().Write("demos\\nuke.dem", db::Source("cstrike", "de_nuke", "me"));
  const auto before = Snapshot();

  const HWND window = StartWith(program.Folder().File("demos\\nuke.dem"));
  ASSERT_NE(window, nullptr);
  Click(window, IDC_PLAY);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("playdemo") != std::string::npos; }));
  // The script ran from the language folder.
  std::string record = GameRecord();
  std::string expected = "exec " + exec + "tav_reeltender.cfg";
  CharLowerA(record.data());
  CharLowerA(expected.data());
  EXPECT_NE(record.find(expected), std::string::npos) << GameRecord();
  EXPECT_NE(GameRecord().find("playdemo TAV_Reeltender.dem found"), std::string::npos) << GameRecord();
  EXPECT_EQ(TempFolder::ReadFile(steam + "steam_calls.txt"), "-applaunch 240 +demoui  \n");

  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
}

// "DEMO" /tick N on the command line, a Source demo in the game's folder
// beside its own playback actions: Play stages a copy whose actions skip to
// the tick less the lead; the user's file stays, and closing puts all back.
TEST_F(PlaybackRoad, ASourceDemoFromTheCommandLinesTickSkipsThere) {
  ValveKey("english");
  const std::string game = account + "counter-strike source\\cstrike\\";
  fs::create_directories(game + "cfg");
  TempFolder::WriteFile(game + "cfg\\config.cfg", kUserConfig);
  std::string demo = db::Source("cstrike", "de_nuke", "me");
  const float seconds = 100;
  const int32_t ticks = 6600;  // 66 a second
  std::memcpy(&demo[1056], &seconds, 4);
  std::memcpy(&demo[1060], &ticks, 4);
  TempFolder::WriteFile(game + "nuke.dem", demo);
  TempFolder::WriteFile(game + "nuke.vdm", "demoactions { the user's own }");
  const auto before = Snapshot();

  copy = program.Start("\"" + game + "nuke.dem\" /tick 3300");
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  Click(window, IDC_PLAY);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("actions") != std::string::npos; }, 20000ms)) << GameRecord();
  EXPECT_NE(GameRecord().find("playdemo TAV_Reeltender.dem found\nactions skip to tick 2970\n"), std::string::npos)
      << GameRecord();
  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(PlaybackRoad, DemoAlreadyInTheGameFolder) {
  ValveKey("english");
  const std::string game = account + "counter-strike\\cstrike\\";
  fs::create_directories(game);
  TempFolder::WriteFile(game + "config.cfg", kUserConfig);
  TempFolder::WriteFile(game + "de_dust2_final.dem", db::HalfLife("cstrike", "de_dust2"));
  const auto before = Snapshot();

  copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  Click(window, IDC_BROWSE_DEMO);
  // The folder as the program derives it, so the place test finds the demo there.
  const std::string demo = steam + "SteamApps\\player1\\counter-strike\\cstrike\\de_dust2_final.dem";
  ASSERT_TRUE(program.AnswerOpenDialog(copy, demo));
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(window, IDC_PLAY)) != FALSE; }));
  Click(window, IDC_PLAY);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("viewdemo") != std::string::npos; }));
  EXPECT_NE(GameRecord().find("viewdemo de_dust2_final.dem found"), std::string::npos) << GameRecord();
  EXPECT_FALSE(fs::exists(game + "TAV_Reeltender.dem"));

  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(PlaybackRoad, TypographicNamesInALongPathAreLoadedFixedPlayedAndSorted) {
  ASSERT_EQ(GetACP(), 1252u) << "the names below are CP1252 bytes";
  const std::string game = CounterStrike(1280, 1024, "-novid");
  // A demo named with ’ – € … ™ in a folder so deep that its path passes 260.
  std::string folder = program.Folder().File(cp1252::FromUtf8("demos ’–€")) + "\\";
  std::wstring wideFolder(folder.size(), L'\0');
  wideFolder.resize(MultiByteToWideChar(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()),
                                        wideFolder.data(), static_cast<int>(wideFolder.size())));
  CreateDirectoryW(wideFolder.c_str(), nullptr);
  while (folder.size() < 250) {
    folder += std::string(40, 'd') + "\\";
    wideFolder += std::wstring(40, L'd') + L"\\";
    CreateDirectoryW((L"\\\\?\\" + wideFolder).c_str(), nullptr);
  }
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 3000);
  db::Put(bytes, 2000, "+showscores");
  const std::wstring wideDemo = wideFolder + L"Tom\u2019s match \u2013 \u20ac1 \u2026 \u2122.dem";
  ASSERT_TRUE(WriteWideFile(wideDemo, bytes));
  const auto before = Snapshot();

  const std::string demo = folder + cp1252::FromUtf8("Tom’s match – €1 … ™.dem");
  ASSERT_GT(demo.size(), 260u);
  const HWND window = StartWith(demo);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemText(window, IDC_DEMO_FILE), cp1252::FromUtf8("tom’s match – €1 … ™.dem"));
  EXPECT_EQ(ItemText(window, IDC_MAP), "de_dust2");
  EXPECT_NE(ItemText(window, IDC_DATE), "");

  Click(window, IDC_FIX_DEMO);
  const HWND options = program.WaitForDialog(copy, "Fix demo options");
  ASSERT_NE(options, nullptr);
  Click(options, IDC_FIX_SCOREBOARD);
  Click(options, IDOK);
  const std::string fixedName = cp1252::FromUtf8("tom’s match – €1 … ™_TAV_Demo_Fix.dem");
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_DEMO_FILE) == fixedName; }));
  const HANDLE fixed = CreateFileW(
      (L"\\\\?\\" + wideFolder + L"tom\u2019s match \u2013 \u20ac1 \u2026 \u2122_TAV_Demo_Fix.dem").c_str(),
      GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(fixed, INVALID_HANDLE_VALUE);
  std::string copyBytes(bytes.size() + 1, '\0');
  DWORD read = 0;
  ReadFile(fixed, copyBytes.data(), static_cast<DWORD>(copyBytes.size()), &read, nullptr);
  CloseHandle(fixed);
  copyBytes.resize(read);
  EXPECT_EQ(copyBytes.substr(2000, 11), "-showscores");
  EXPECT_EQ(copyBytes.size(), bytes.size());

  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_PLAY)));
  ASSERT_TRUE(PlayStagedAndRecord(window)) << GameRecord();
  const std::string part = game + "_TAV_Startmovie\\" + fixedName + "\\Part1\\tav_reeltender0000.bmp";
  EXPECT_TRUE(WaitFor([&] { return GetFileAttributesA(part.c_str()) != INVALID_FILE_ATTRIBUTES; }, 15000ms))
      << GameRecord();

  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace

namespace {

// The program in a Cyrillic folder plays a demo named in three scripts: the
// game gets the staged copy (its console reads the code page), the
// recordings are sorted below the demo's own name, and everything is put back.
TEST_F(PlaybackRoad, ADemoNamedInThreeScriptsPlaysFromACyrillicFolderAndIsSorted) {
  const std::string game = CounterStrike(1280, 1024, "-novid");
  program.PlaceBelow(L"Users\\\u0414\u043c\u0438\u0442\u0440\u0438\u0439\\Reeltender");
  const std::wstring name = L"\u0424\u0438\u043d\u0430\u043b \u6c7a\u52dd \U0001F525.dem";
  const std::wstring demo = program.ProgramFolder() + name;
  ASSERT_TRUE(WriteWideFile(demo, db::HalfLife("cstrike", "de_dust2")));
  const auto before = Snapshot();

  copy = program.StartWide(L"\"" + demo + L"\"");
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  const std::wstring shown = L"\u0444\u0438\u043d\u0430\u043b \u6c7a\u52dd \U0001F525.dem";
  EXPECT_EQ(ItemTextWide(window, IDC_DEMO_FILE), shown);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_PLAY)));
  ASSERT_TRUE(PlayStagedAndRecord(window)) << GameRecord();
  std::wstring part(game.begin(), game.end());
  part += L"_TAV_Startmovie\\" + shown + L"\\Part1\\tav_reeltender0000.bmp";
  EXPECT_TRUE(WaitFor([&] { return GetFileAttributesW(part.c_str()) != INVALID_FILE_ATTRIBUTES; }, 15000ms))
      << GameRecord();

  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ReadWideFile(program.ProgramFolder() + L"Reeltender.journal"), "") << "no journal is left";
  // The demo played last is remembered with its whole name.
  wchar_t remembered[1024] = {};
  DWORD size = sizeof remembered;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\TAV Reeltender", L"DEMODIR", RRF_RT_REG_SZ, nullptr,
                         remembered, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(remembered).substr(std::wstring(remembered).rfind(L'\\') + 1), shown);
}

TEST_F(PlaybackRoad, AKilledRunIsPutBackAtTheNextStart) {
  const std::string game = CounterStrike(1152, 864, "-condebug");
  const auto before = Snapshot();

  const HWND window = StartWith(program.Folder().File("demos\\match1.dem"));
  ASSERT_NE(window, nullptr);
  SendDlgItemMessageA(window, IDC_RESOLUTION, CB_SETCURSEL, 2, 0);
  Click(window, IDC_PLAY);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("viewdemo") != std::string::npos; }));
  ASSERT_NE(Snapshot(), before);

  // A second copy, started to bring the window back, leaves at once and
  // takes nothing of the playing copy with it.
  const size_t second = program.Start();
  ASSERT_TRUE(program.WaitForExit(second));
  EXPECT_TRUE(program.Folder().Exists("Reeltender.journal"));

  // The program dies; the game is closed by the user and tries to save.
  program.Kill(copy);
  CloseGame();
  EXPECT_TRUE(program.Folder().Exists("Reeltender.journal"));

  const size_t next = program.Start();
  const std::string text = program.AnswerMessageBox(next, "TAV Reeltender");
  EXPECT_NE(text.find("was not closed properly"), std::string::npos) << text;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(program.Folder().Exists("Reeltender.journal"));
}

// Today's Steam, made by the test: Valve's key with SteamPath and SteamExe
// only (lower case, forward slashes), two libraries with the games in the
// second, an account that logged in, and its launch options in its own file.
struct TodaysSteamRoad : PlaybackRoad {
  std::string library = program.Folder().File("SteamLibrary\\");
  std::string localConfig = steam + "userdata\\22202\\config\\localconfig.vdf";

  void SetUp() override {
    PlaybackRoad::SetUp();
    roots.push_back(library);
    fs::create_directories(steam + "config");
    fs::create_directories(steam + "userdata\\22202\\config");
    fs::create_directories(library + "steamapps\\common");
    // What today's client keeps beside the manifests.
    for (const char* own : {"common", "downloading", "shadercache", "temp", "workshop", "sourcemods"}) {
      fs::create_directories(steam + "steamapps\\" + own);
    }
    auto escaped = [](std::string p) {
      std::string out;
      for (char c : p) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
      return out;
    };
    TempFolder::WriteFile(steam + "config\\libraryfolders.vdf",
                          "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + escaped(steam) +
                              "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + escaped(library) + "\"\n\t}\n}\n");
    TempFolder::WriteFile(steam + "config\\loginusers.vdf",
                          "\"users\"\n{\n\t\"76561197960287930\"\n\t{\n\t\t\"AccountName\"\t\t\"gaben\"\n"
                          "\t\t\"PersonaName\"\t\t\"Gabe\"\n\t\t\"MostRecent\"\t\t\"1\"\n\t}\n}\n");
    TempFolder::WriteFile(localConfig,
                          "\"UserLocalConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n"
                          "\t\t\t{\n\t\t\t\t\"apps\"\n\t\t\t\t{\n\t\t\t\t\t\"10\"\n\t\t\t\t\t{\n"
                          "\t\t\t\t\t\t\"LaunchOptions\"\t\t\"-condebug -novid\"\n\t\t\t\t\t}\n\t\t\t\t}\n"
                          "\t\t\t}\n\t\t}\n\t}\n}\n");
    std::string forward = steam;
    CharLowerA(forward.data());
    for (char& c : forward) c = c == '\\' ? '/' : c;
    SetString("Software\\Valve\\Steam", "SteamPath", forward);
    SetString("Software\\Valve\\Steam", "SteamExe", forward + "steam.exe");
    SetString("Software\\Valve\\Steam", "Language", "english");
    fs::create_directories(program.Folder().File("demos"));
  }

  void Manifest(int appId, const std::string& dir, int flags) {
    TempFolder::WriteFile(library + "steamapps\\appmanifest_" + std::to_string(appId) + ".acf",
                          "\"AppState\"\n{\n\t\"appid\"\t\t\"" + std::to_string(appId) + "\"\n\t\"StateFlags\"\t\t\"" +
                              std::to_string(flags) + "\"\n\t\"installdir\"\t\t\"" + dir + "\"\n}\n");
  }
  // Plays demos\pl.dem of the program's folder; the main window once the game plays it.
  HWND PlayTeamFortressDemo() {
    const HWND window = StartWith(program.Folder().File("demos\\pl.dem"));
    if (window == nullptr) return nullptr;
    Click(window, IDC_PLAY);
    return WaitFor([&] { return GameRecord().find("playdemo") != std::string::npos; }) ? window : nullptr;
  }

  std::string Install(int appId, const std::string& dir, const std::string& mod, const std::string& configFolder) {
    Manifest(appId, dir, 4);
    const std::string game = library + "steamapps\\common\\" + dir + "\\" + mod + "\\";
    fs::create_directories(game + configFolder);
    TempFolder::WriteFile(game + configFolder + "config.cfg", kUserConfig);
    return game;
  }
};

TEST_F(TodaysSteamRoad, AHalfLifeDemoPlaysFromTheSecondLibraryAndEverythingComesBack) {
  const std::string game = Install(10, "Half-Life", "cstrike", "");
  program.Folder().Write("demos\\match1.dem", db::HalfLife("cstrike", "de_dust2"));
  const std::string localConfigBefore = TempFolder::ReadFile(localConfig);
  const auto before = Snapshot();

  const HWND window = StartWith(program.Folder().File("demos\\match1.dem"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemText(window, IDC_ACCOUNT), "gaben");
  std::string exe = steam + "steam.exe";
  CharLowerA(exe.data());
  EXPECT_EQ(ItemText(window, IDC_STEAM_EXE), exe) << "backslashes, as Windows shows paths";
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_PLAY)));
  Click(window, IDC_PLAY);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("viewdemo") != std::string::npos; })) << GameRecord();
  EXPECT_NE(GameRecord().find("viewdemo TAV_Reeltender.dem found"), std::string::npos) << GameRecord();
  EXPECT_EQ(TempFolder::ReadFile(steam + "steam_calls.txt"), "-applaunch 10 \n");
  EXPECT_TRUE(fs::exists(game + "TAV_Reeltender.dem"));
  EXPECT_TRUE(fs::exists(game + "TAV_Reeltender.cfg"));
  EXPECT_TRUE(GetFileAttributesA((game + "config.cfg").c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_NE(TempFolder::ReadFile(game + "config.cfg").find("\r\nexec tav_reeltender.cfg"), std::string::npos);

  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(TempFolder::ReadFile(localConfig), localConfigBefore);
}

TEST_F(TodaysSteamRoad, ATeamFortressTwoDemoFindsItsOwnApp) {
  const std::string game = Install(440, "Team Fortress 2", "tf", "cfg\\");
  program.Folder().Write("demos\\pl.dem", db::Source("tf", "pl_upward", "me"));
  const auto before = Snapshot();

  const HWND window = PlayTeamFortressDemo();
  ASSERT_NE(window, nullptr) << GameRecord();
  EXPECT_NE(GameRecord().find("playdemo TAV_Reeltender.dem found"), std::string::npos) << GameRecord();
  EXPECT_EQ(TempFolder::ReadFile(steam + "steam_calls.txt"), "-applaunch 440 +demoui  \n");
  EXPECT_TRUE(fs::exists(game + "cfg\\TAV_Reeltender.cfg"));

  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
}

// Team Fortress 2 never started (no cfg folder) plays: the folder is made
// for the script. The user logs off while the demo plays: the game quits,
// and the end of the session puts everything back, the folder too, before
// the program is ended.
TEST_F(TodaysSteamRoad, TheEndOfTheSessionPutsBackAGameNeverStarted) {
  const std::string game = Install(440, "Team Fortress 2", "tf", "");
  program.Folder().Write("demos\\pl.dem", db::Source("tf", "pl_upward", "me"));
  const auto before = Snapshot();

  const HWND window = PlayTeamFortressDemo();
  ASSERT_NE(window, nullptr) << GameRecord();
  EXPECT_TRUE(fs::exists(game + "cfg\\TAV_Reeltender.cfg")) << "the script has its folder";

  CloseGame();
  SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(fs::exists(game + "cfg")) << "the folder Play made is gone";
  EXPECT_FALSE(fs::exists(program.Folder().File("Reeltender.journal")));
  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(Snapshot(), before);
}

// "browse" on today's Steam: the logged-in account is offered (not Steam's own
// folders), and Valve's key stays as it was.
TEST_F(TodaysSteamRoad, BrowseOffersTheLoggedInAccountAndLeavesValvesKey) {
  // A ModInstallPath of years ago whose folder survived does not make the old layout.
  fs::create_directories(steam + "steamapps\\olduser\\half-life");
  SetString("Software\\Valve\\Steam", "ModInstallPath", steam + "SteamApps\\olduser\\half-life");
  const auto before = Snapshot();
  const HWND window = StartWith(program.Folder().File("demos"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemText(window, IDC_ACCOUNT), "gaben");
  Click(window, IDC_BROWSE_STEAM);
  ASSERT_NE(program.WaitForDialog(copy, "Open"), nullptr);
  ASSERT_TRUE(program.AnswerOpenDialog(copy, steam + "Steam.exe"));
  const HWND accounts = program.WaitForDialog(copy, "Select your Steam account");
  ASSERT_NE(accounts, nullptr);
  const HWND list = GetDlgItem(accounts, IDC_STEAM_ACCOUNTS);
  ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 1);
  // Read across processes in the list's own (wide) form.
  wchar_t line[128] = {};
  SendMessageW(list, CB_GETLBTEXT, SendMessageW(list, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(line));
  EXPECT_STREQ(line, L"gaben (Gabe)");
  Click(accounts, IDOK);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(window) != FALSE && ItemText(window, IDC_ACCOUNT) == "gaben"; }))
      << ItemText(window, IDC_ACCOUNT);
  EXPECT_EQ(Snapshot(), before) << "Valve's key is not written for today's Steam";
  ASSERT_TRUE(CloseGameThenProgram(window));
}

// The games Steam has installed beyond the old table, each with a demo of
// its own: its own app, the script in its folder, and everything back after
// the exit.
TEST_F(TodaysSteamRoad, EveryInstalledGamePlaysItsDemo) {
  struct Case {
    int app;
    const char* dir;
    const char* mod;
    const char* map;
  };
  const Case cases[] = {
      {400, "Portal", "portal", "testchmb_a_00"},
      {620, "Portal 2", "portal2", "sp_a1_intro1"},
      {500, "Left 4 Dead", "left4dead", "l4d_hospital01_apartment"},
      {550, "Left 4 Dead 2", "left4dead2", "c1m1_hotel"},
  };
  for (const Case& c : cases) {
    program.Folder().Write("demos\\game.dem", db::Source(c.mod, c.map, "me"));
    const std::string game = Install(c.app, c.dir, c.mod, "cfg\\");
    DeleteFileA((steam + "steam_calls.txt").c_str());
    DeleteFileA((steam + "game_record.txt").c_str());
    const auto before = Snapshot();

    const HWND window = StartWith(program.Folder().File("demos\\game.dem"));
    ASSERT_NE(window, nullptr) << c.mod;
    Click(window, IDC_PLAY);
    ASSERT_TRUE(WaitFor([&] { return GameRecord().find("playdemo") != std::string::npos; })) << c.mod << GameRecord();
    EXPECT_NE(GameRecord().find("playdemo TAV_Reeltender.dem found"), std::string::npos) << GameRecord();
    EXPECT_EQ(TempFolder::ReadFile(steam + "steam_calls.txt").rfind("-applaunch " + std::to_string(c.app) + " ", 0), 0u)
        << TempFolder::ReadFile(steam + "steam_calls.txt");
    EXPECT_TRUE(fs::exists(game + "cfg\\TAV_Reeltender.cfg")) << c.mod;
    ASSERT_TRUE(CloseGameThenProgram(window)) << c.mod;
    EXPECT_EQ(Snapshot(), before) << c.mod;
  }
}

// A library on another drive that Steam names in UTF-8, with a letter
// beyond ASCII in its path: D:\Jeux vidéo\Steam.
TEST_F(TodaysSteamRoad, ALibraryWithAnAccentedNamePlays) {
  // The test's drive D: (made by the scripts' Wine prefix) holds the library;
  // made with the A functions, as the test's paths are in the code page too.
  ASSERT_EQ(GetDriveTypeA("D:\\"), static_cast<UINT>(DRIVE_FIXED)) << "the Wine prefix maps D:";
  const std::string french = "D:\\Jeux vid\xe9o\\Steam\\";
  for (const char* part : {"D:\\Jeux vid\xe9o\\", "", "steamapps\\", "steamapps\\common\\",
                           "steamapps\\common\\Team Fortress 2\\", "steamapps\\common\\Team Fortress 2\\tf\\",
                           "steamapps\\common\\Team Fortress 2\\tf\\cfg\\"}) {
    const std::string folder = part[0] == 'D' ? std::string(part) : french + part;
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << folder;
  }
  struct Remove {
    ~Remove() { fs::remove_all(L"D:\\Jeux vid\u00e9o"); }
  } remove;
  const std::string cfg = french + "steamapps\\common\\Team Fortress 2\\tf\\cfg\\";
  TempFolder::WriteFile(cfg + "config.cfg", kUserConfig);
  TempFolder::WriteFile(french + "steamapps\\appmanifest_440.acf",
                        "\"AppState\" { \"appid\" \"440\" \"StateFlags\" \"4\" \"installdir\" \"Team Fortress 2\" }");
  // Steam writes the path in UTF-8.
  TempFolder::WriteFile(steam + "config\\libraryfolders.vdf",
                        "\"libraryfolders\" { \"0\" { \"path\" \"D:\\\\Jeux vid\xc3\xa9o\\\\Steam\" } }");
  program.Folder().Write("demos\\pl.dem", db::Source("tf", "pl_upward", "me"));
  const std::string configBefore = TempFolder::ReadFile(cfg + "config.cfg");
  const HWND window = StartWith(program.Folder().File("demos\\pl.dem"));
  ASSERT_NE(window, nullptr);
  Click(window, IDC_PLAY);
  ASSERT_TRUE(WaitFor([&] { return GameRecord().find("playdemo TAV_Reeltender.dem found") != std::string::npos; }))
      << GameRecord();
  EXPECT_NE(GetFileAttributesA((cfg + "TAV_Reeltender.cfg").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA((cfg + "config.cfg").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  ASSERT_TRUE(CloseGameThenProgram(window));
  EXPECT_EQ(TempFolder::ReadFile(cfg + "config.cfg"), configBefore);
  EXPECT_EQ(GetFileAttributesA((cfg + "config.cfg").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(GetFileAttributesA((cfg + "TAV_Reeltender.cfg").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Killed while the demo plays; before the next start the library's drive is
// away, or Steam updates the game. Everything comes back once it can.
TEST_F(TodaysSteamRoad, AKilledRunWaitsForItsLibrary) {
  const std::string game = Install(10, "Half-Life", "cstrike", "");
  program.Folder().Write("demos\\match1.dem", db::HalfLife("cstrike", "de_dust2"));
  const auto before = Snapshot();
  auto killedPlayback = [&] {
    const HWND window = StartWith(program.Folder().File("demos\\match1.dem"));
    ASSERT_NE(window, nullptr);
    Click(window, IDC_PLAY);
    ASSERT_TRUE(WaitFor([&] { return GameRecord().find("viewdemo") != std::string::npos; }));
    program.Kill(copy);
    CloseGame();
    DeleteFileA((steam + "game_record.txt").c_str());
    ASSERT_TRUE(program.Folder().Exists("Reeltender.journal"));
  };

  // The drive is away at the next start: kept and said so; back at the one after.
  killedPlayback();
  const std::string away = program.Folder().File("unplugged");
  ASSERT_TRUE(MoveFileA(library.substr(0, library.size() - 1).c_str(), away.c_str()));
  size_t next = program.Start();
  std::string text = program.AnswerMessageBox(next, "TAV Reeltender");
  EXPECT_NE(text.find("cannot be put back yet"), std::string::npos) << text;
  HWND window = program.MainWindow(next);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
  ASSERT_TRUE(program.WaitForExit(next));
  EXPECT_TRUE(program.Folder().Exists("Reeltender.journal"));
  EXPECT_FALSE(program.Folder().Exists("Reeltender.journal.damaged"));
  ASSERT_TRUE(MoveFileA(away.c_str(), library.substr(0, library.size() - 1).c_str()));
  next = program.Start();
  text = program.AnswerMessageBox(next, "TAV Reeltender");
  EXPECT_NE(text.find("was not closed properly"), std::string::npos) << text;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(program.Folder().Exists("Reeltender.journal"));
  window = program.MainWindow(next);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
  ASSERT_TRUE(program.WaitForExit(next));

  // Steam updates the game meanwhile: its folder is there, so it all goes back at once.
  killedPlayback();
  Manifest(10, "Half-Life", 1026);
  next = program.Start();
  text = program.AnswerMessageBox(next, "TAV Reeltender");
  EXPECT_NE(text.find("was not closed properly"), std::string::npos) << text;
  Manifest(10, "Half-Life", 4);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(program.Folder().Exists("Reeltender.journal"));
}

// A 24-bit picture of one colour, as a game's overview is stored.
void WriteBmp(const std::string& file, int width, int height, COLORREF colour) {
  const int row = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER head = {};
  BITMAPINFOHEADER info = {};
  head.bfType = 0x4D42;
  head.bfOffBits = sizeof head + sizeof info;
  head.bfSize = head.bfOffBits + row * height;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  std::string line(row, '\0');
  for (int x = 0; x < width; ++x) {
    line[x * 3] = static_cast<char>(GetBValue(colour));
    line[x * 3 + 1] = static_cast<char>(GetGValue(colour));
    line[x * 3 + 2] = static_cast<char>(GetRValue(colour));
  }
  for (int y = 0; y < height; ++y) bytes += line;
  TempFolder::WriteFile(file, bytes);
}

TEST_F(TodaysSteamRoad, TheGamesOwnOverviewShowsTheMap) {
  const std::string game = Install(10, "Half-Life", "cstrike", "");
  program.Folder().Write("demos\\dust.dem", db::HalfLife("cstrike", "de_dust2"));
  program.Folder().Write("demos\\nuke.dem", db::HalfLife("cstrike", "de_nuke"));
  fs::create_directories(game + "overviews");
  // Wider than the picture's place: scaled down, with the window's colour above and below.
  WriteBmp(game + "overviews\\de_dust2.bmp", 1024, 384, RGB(255, 0, 255));

  const HWND window = StartWith(program.Folder().File("demos\\dust.dem"));
  ASSERT_NE(window, nullptr);
  RECT r;
  GetWindowRect(GetDlgItem(window, IDC_MAP_PICTURE), &r);
  auto pixel = [&](int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
  };
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  EXPECT_TRUE(WaitFor([&] { return pixel(cx, cy) == RGB(255, 0, 255); }, 5000ms)) << std::hex << pixel(cx, cy);
  EXPECT_EQ(pixel(cx, r.top + 4), RGB(236, 240, 245)) << "fitted, not stretched";
  EXPECT_EQ(pixel(r.left + 4, cy), RGB(255, 0, 255)) << "as wide as the place";

  // A map whose overview is no picture at all: the built-in one, as before.
  TempFolder::WriteFile(game + "overviews\\de_nuke.bmp", "BM but no bitmap");
  Click(window, IDC_BROWSE_DEMO);
  ASSERT_TRUE(program.AnswerOpenDialog(copy, program.Folder().File("demos\\nuke.dem")));
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_MAP) == "de_nuke"; }));
  EXPECT_TRUE(WaitFor([&] { return pixel(cx, cy) != RGB(255, 0, 255); }, 5000ms));
  EXPECT_TRUE(CloseGameThenProgram(window));
}

}  // namespace
