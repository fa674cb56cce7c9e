// Demos in the real window: header fields, players, fixing and choosing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "e2e/driver.h"
#include "fakes/demo_builder.h"
#include "support/corpus_folder.h"
#include "support/wine_paths.h"
#include "ui/resource.h"

namespace {

using namespace e2e;
namespace db = demo_builder;

// Stores the demo's full path and its file name under the program's registry key, so that the
// started copy opens the demo at once. Call this after constructing ProgramUnderTest, because the
// constructor clears that key.
void RememberDemo(const ProgramUnderTest& program, const std::string& name) {
  HKEY key;
  RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\TAV Reeltender", 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &key, nullptr);
  const std::string path = program.Folder().File(name);
  // The length counts the terminating null, as REG_SZ data requires.
  RegSetValueExA(key, "DEMODIR", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>(path.size() + 1));
  RegSetValueExA(key, "DEMOFILE", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                 static_cast<DWORD>(name.size() + 1));
  RegCloseKey(key);
}

// Returns every line of a list box in the program's window. Each line goes through ListLine, which
// converts it to the ANSI code page.
std::vector<std::string> ListLines(HWND window, int id) {
  std::vector<std::string> lines;
  const auto count = SendDlgItemMessageA(window, id, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) lines.push_back(ListLine(window, id, i));
  return lines;
}

// Writes player info at byte 26000 that names Zulu twice and alpha once. The expected list, alpha
// then Zulu, holds each name only once.
std::string WithPlayers(std::string bytes) {
  db::Put(bytes, 26000, "\\name\\Zulu\\model\\urban\\name\\alpha\\name\\Zulu\\");
  return bytes;
}

TEST(DemoInTheWindow, EachKindShowsItsFields) {
  // One row per demo kind, holding everything the window should show for it. players lists the
  // exact lines, including placeholder texts.
  struct Case {
    const char* name;
    std::string bytes;
    const char* game;
    const char* mod;
    const char* map;
    std::vector<std::string> players;
    bool fixable;
    bool hltv;
    const char* client;
  };
  const Case cases[] = {
      {"half-life", WithPlayers(db::HalfLife("cstrike", "de_dust2", "", 40000)), "HL", "cstrike",
       "de_dust2", {"alpha", "Zulu"}, true, false, ""},
      {"hltv", db::HalfLife("cstrike", "de_nuke", "relay (HLTV)", 2000), "HL", "cstrike",
       "de_nuke", {"No players found"}, false, true, ""},
      {"source", db::Source("dod", "dod_anzio", "Player", 2000), "HL2", "dod", "dod_anzio",
       {"No playerinfo supported"}, true, false, "Player"},
      {"sourcetv", db::Source("cstrike", "de_inferno", "SourceTV Demo", 2000), "HL2", "cstrike",
       "de_inferno", {"No playerinfo supported"}, false, false, "SourceTV Demo"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh folder, registry state and process, all torn down when program goes
    // out of scope at the end of the iteration.
    ProgramUnderTest program;
    program.Folder().Write("match.dem", c.bytes);
    RememberDemo(program, "match.dem");
    // Start returns the index of this copy, which every lookup below needs.
    const size_t copy = program.Start();
    const HWND window = program.MainWindow(copy);
    ASSERT_NE(window, nullptr) << c.name;
    // The first paint reads the demo again for the player list.
    WaitFor([&] { return ListLines(window, IDC_PLAYER_LIST) == c.players; }, 3000ms);
    EXPECT_EQ(ItemText(window, IDC_DEMO_FILE), "match.dem") << c.name;
    EXPECT_EQ(ItemText(window, IDC_GAME), c.game) << c.name;
    EXPECT_EQ(ItemText(window, IDC_MOD), c.mod) << c.name;
    EXPECT_EQ(ItemText(window, IDC_MAP), c.map) << c.name;
    // The size is shown in megabytes with two decimals. Only the 40000-byte demo rounds up to
    // 0.04; the 2000-byte demos show 0.00.
    EXPECT_EQ(ItemText(window, IDC_FILESIZE), c.bytes.size() > 20000 ? "0.04 Mb" : "0.00 Mb");
    // Checked again here because the result of the WaitFor above is discarded.
    EXPECT_EQ(ListLines(window, IDC_PLAYER_LIST), c.players) << c.name;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDC_FIX_DEMO)) != FALSE, c.fixable) << c.name;
    EXPECT_EQ(IsWindowVisible(GetDlgItem(window, IDC_HLTV)) != FALSE, c.hltv) << c.name;
    EXPECT_EQ(ItemText(window, IDC_CLIENT_NAME), c.client) << c.name;
    // Source demos are expected to open with the playdemo box ticked.
    const bool source = std::string(c.game) == "HL2";
    EXPECT_EQ(SendDlgItemMessageA(window, IDC_PLAYDEMO, BM_GETCHECK, 0, 0) == BST_CHECKED, source)
        << c.name;
    // Every kind must show some map picture, meaning a nonzero bitmap handle.
    EXPECT_NE(SendDlgItemMessageA(window, IDC_MAP_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0), 0)
        << c.name;
  }
}

// The corpus's SourceTV recordings of Team Fortress 2 and Half-Life 2:
// Deathmatch, as a user opens them.
TEST(DemoInTheWindowRealData, SourceTvDemosOfTheCorpusListTheirPlayers) {
  // The corpus lives on the host. WinePath turns its folder into a path the program can open, and
  // the test is skipped when the corpus is absent.
  const std::string folder = WinePath(corpus::HostFolder());
  SKIP_WITHOUT_CORPUS_AT(folder);
  const std::pair<const char*, std::set<std::string>> cases[] = {
      {"demointerp-test.dem", {"vice", "dax"}},
      {"demojs-hl2dm_ffa.dem", {"[VDuS] Carbon", "SE.Hammarn"}},
  };
  for (const auto& [file, players] : cases) {
    std::ifstream in(folder + "\\source\\" + file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ProgramUnderTest program;
    program.Folder().Write("match.dem", bytes);
    RememberDemo(program, "match.dem");
    const size_t copy = program.Start();
    const HWND window = program.MainWindow(copy);
    ASSERT_NE(window, nullptr) << file;
    auto shown = [&] {
      const auto lines = ListLines(window, IDC_PLAYER_LIST);
      return std::set<std::string>(lines.begin(), lines.end());
    };
    // Compares the lines as sets, because their order is not part of the check.
    EXPECT_TRUE(WaitFor([&] { return shown() == players; }, 3000ms)) << file;
    // The set comparison hides duplicates, so the line count must also equal the number of names.
    EXPECT_EQ(ListLines(window, IDC_PLAYER_LIST).size(), players.size()) << file;
  }
}

// A corpus demo whose players renamed themselves late in the recording: the
// later names stand only past the first 300,000 bytes.
TEST(DemoInTheWindowRealData, PlayersOfTheWholeRecordingAreListed) {
  const std::string folder = WinePath(corpus::HostFolder());
  SKIP_WITHOUT_CORPUS_AT(folder);
  const char* file = "uds-ClearDemos_2_test_name_change.dem";
  std::ifstream in(folder + "\\hl1\\" + file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Both late names must first appear past byte 300000; otherwise the test would not show that the
  // whole file is read.
  const std::set<std::string> late = {"222ahahahaha222", "222ahahahaha555"};
  for (const std::string& name : late) {
    ASSERT_GT(bytes.find("name\\" + name), 300000u) << name;
  }
  ProgramUnderTest program;
  program.Folder().Write("match.dem", bytes);
  RememberDemo(program, "match.dem");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitFor([&] {
    const auto lines = ListLines(window, IDC_PLAYER_LIST);
    const std::set<std::string> shown(lines.begin(), lines.end());
    // The list must hold exactly four lines: the two late names and two others.
    return std::includes(shown.begin(), shown.end(), late.begin(), late.end()) && lines.size() == 4;
  }, 3000ms)) << ListLines(window, IDC_PLAYER_LIST).size();
}

TEST(DemoInTheWindow, AFoldedWindowListsThePlayersWhenItUnfolds) {
  ProgramUnderTest program;
  // Einklappen=1 makes the window start at kCollapsedLayout's width of 453.
  program.Folder().Write("Reeltender.ini", "[Options]\r\nEinklappen=1\r\n");
  program.Folder().Write("match.dem", WithPlayers(db::HalfLife("cstrike", "de_dust2", "", 40000)));
  RememberDemo(program, "match.dem");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  auto width = [&] {
    RECT r;
    GetWindowRect(window, &r);
    return r.right - r.left;
  };
  ASSERT_TRUE(WaitFor([&] { return width() == 453; }));
  // While the window is folded, the list shows only the placeholder, not the demo's players.
  EXPECT_EQ(ListLines(window, IDC_PLAYER_LIST), std::vector<std::string>{"No playerinfo supported"});

  // Twice "O": each time the cursor stays on the button at its new place.
  for (const int expected : {649, 453}) {
    // Each click flips the width between 649 (kExpandedLayout) and 453 (kCollapsedLayout).
    Click(window, IDC_TOGGLE_PLAYERS);
    ASSERT_TRUE(WaitFor([&] { return width() == expected; }));
    RECT button;
    // The program moves the cursor along with the button, so the cursor must end inside the
    // button's new screen rectangle.
    EXPECT_TRUE(WaitFor([&] {
      POINT cursor;
      GetCursorPos(&cursor);
      GetWindowRect(GetDlgItem(window, IDC_TOGGLE_PLAYERS), &button);
      return PtInRect(&button, cursor) != FALSE;
    })) << expected;
    if (expected == 649) {
      // Unfolding fills the list with the demo's real players.
      EXPECT_TRUE(WaitFor([&] {
        return ListLines(window, IDC_PLAYER_LIST) == std::vector<std::string>{"alpha", "Zulu"};
      }));
    }
  }
}

TEST(DemoInTheWindow, FixDemoWritesTheRepairedCopyWithItsOptions) {
  ProgramUnderTest program;
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 5000);
  // With both fixes ticked, the leading + becomes - and the 7 bytes of "condump" drop out, so the
  // copy is 7 bytes shorter and reads "-showscores;" at offset 3000.
  db::Put(bytes, 3000, "+showscores;condump");
  program.Folder().Write("match1.dem", bytes);
  RememberDemo(program, "match1.dem");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_FIX_DEMO)));

  Click(window, IDC_FIX_DEMO);
  const HWND options = program.WaitForDialog(copy, "Fix demo options");
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(IsWindowEnabled(window)) << "the main window waits for its modal dialog";
  Click(options, IDC_FIX_SCOREBOARD);
  Click(options, IDC_FIX_CONDUMPS);
  Click(options, IDOK);
  // The window switches to the repaired copy once the fix is done.
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_DEMO_FILE) == "match1_TAV_Demo_Fix.dem"; }));

  const std::string fixed = program.Folder().Read("match1_TAV_Demo_Fix.dem");
  EXPECT_EQ(fixed.size(), bytes.size() - 7);
  EXPECT_EQ(fixed.substr(3000, 12), "-showscores;");
  // The original file must stay byte for byte as written.
  EXPECT_EQ(program.Folder().Read("match1.dem"), bytes);
  const std::string ini = program.Folder().ReadText("Reeltender.ini");
  // Ticked options are saved as 1 and unticked ones as 0.
  EXPECT_NE(ini.find("Scoreboard=1"), std::string::npos);
  EXPECT_NE(ini.find("AdjustCrosshair=0"), std::string::npos);
  // The progress bar is hidden again after the fix.
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_FIX_PROGRESS)));
}

TEST(DemoInTheWindow, BrowseChoosesADemoThroughTheFileDialog) {
  ProgramUnderTest program;
  program.Folder().Write("Other.dem", db::Source("cstrike", "cs_office", "Me", 2000));
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);

  Click(window, IDC_BROWSE_DEMO);
  // Types the full path into the Open dialog's file-name field and confirms it.
  ASSERT_TRUE(program.AnswerOpenDialog(copy, program.Folder().File("Other.dem")));

  // The window shows the name in lower case, so Other.dem appears as other.dem.
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_DEMO_FILE) == "other.dem"; }));
  EXPECT_EQ(ItemText(window, IDC_GAME), "HL2");
  EXPECT_EQ(ItemText(window, IDC_MAP), "cs_office");
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_PLAYDEMO, BM_GETCHECK, 0, 0), BST_CHECKED);
}

}  // namespace

namespace {

TEST(DemoInTheWindow, ADemoHeldOpenByAnotherProgramIsReported) {
  ProgramUnderTest program;
  program.Folder().Write("busy.dem", db::HalfLife("cstrike", "de_dust2"));
  RememberDemo(program, "busy.dem");
  // Share mode 0 makes any other open of the file fail for as long as this handle stays open.
  const HANDLE held = CreateFileA(program.Folder().File("busy.dem").c_str(), GENERIC_READ, 0,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const size_t copy = program.Start();
  // The user frees the file, then answers the box.
  ASSERT_NE(program.WaitForDialog(copy, "TAV Reeltender"), nullptr);
  CloseHandle(held);
  const std::string text = program.AnswerMessageBox(copy, "TAV Reeltender");
  // The box's text must report the file that could not be opened.
  EXPECT_NE(text.find("cannot be opened"), std::string::npos) << text;
  // The first paint, once the box is answered, reads it for the player list.
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  // Once the file is freed and the box answered, the window still loads the demo.
  EXPECT_TRUE(WaitFor([&] { return ItemText(window, IDC_GAME) == "HL"; }));
}

TEST(DemoInTheWindow, CancelledFixOptionsWriteNothing) {
  ProgramUnderTest program;
  // Scoreboard=yes is stored, which is not 1.
  program.Folder().Write("Reeltender.ini", "[Fix Options]\r\nScoreboard=yes\r\n[Options]\r\nToolTips=0\r\n");
  program.Folder().Write("match1.dem", db::HalfLife("cstrike", "de_dust2"));
  RememberDemo(program, "match1.dem");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  Click(window, IDC_FIX_DEMO);
  const HWND options = program.WaitForDialog(copy, "Fix demo options");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(SendDlgItemMessageA(options, IDC_FIX_SCOREBOARD, BM_GETCHECK, 0, 0), BST_UNCHECKED)
      << "only an exact 1 ticks a box";
  Click(options, IDC_FIX_CONDUMPS);
  // Escape is posted straight to the checkbox as a key-down, and the dialog must still be open
  // after 500 ms.
  PostMessageA(GetDlgItem(options, IDC_FIX_CONDUMPS), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(WaitFor([&] { return !IsWindow(options); }, 500ms)) << "Escape does nothing";
  Click(options, IDCANCEL);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(options); }));
  // Cancelling keeps the Condumps tick out of the ini and writes no repaired copy.
  EXPECT_EQ(program.Folder().ReadText("Reeltender.ini").find("Condumps"), std::string::npos);
  EXPECT_FALSE(program.Folder().Exists("match1_TAV_Demo_Fix.dem"));
  // The Fix demo button is enabled again after the cancel.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_FIX_DEMO)));
}

TEST(DemoInTheWindow, PlayerNamesAreShownInTheirOwnScript) {
  ProgramUnderTest program;
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 40000);
  db::Put(bytes, 26000,
          "\\name\\\xD0\x9B\xD0\x95\xD0\xA5\xD0\x90"         // Cyrillic
          "\\name\\\xCE\x91\xCE\xBB\xCF\x86\xCE\xB1"         // Greek
          "\\name\\\xE7\x8E\xA9\xE5\xAE\xB6"                // CJK
          "\\name\\zz\xF0\x9F\x98\x80"                     // an emoji
          "\\name\\bad\xC3\x28"                             // no UTF-8
          "\\name\\Ren\xE9\\");                            // CP1252
  program.Folder().Write("names.dem", bytes);
  RememberDemo(program, "names.dem");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  // Six names are expected, one per entry written above, including the two that are not UTF-8.
  ASSERT_TRUE(WaitFor([&] { return SendDlgItemMessageA(window, IDC_PLAYER_LIST, LB_GETCOUNT, 0, 0) == 6; }));
  std::set<std::wstring> shown;
  // Reads UTF-16 lines directly, because ListLine's conversion to the ANSI code page could not
  // hold these scripts.
  for (int i = 0; i < 6; ++i) shown.insert(ListLineWide(window, IDC_PLAYER_LIST, i));
  const std::set<std::wstring> expected = {L"\u041B\u0415\u0425\u0410", L"\u0391\u03BB\u03C6\u03B1",
                                           L"\u73A9\u5BB6", L"zz\U0001F600", L"bad\u00C3(", L"Ren\u00E9"};
  EXPECT_EQ(shown, expected);
  // The map text must be unaffected by the names.
  EXPECT_EQ(ItemText(window, IDC_MAP), "de_dust2") << "the window's other texts as before";
}

}  // namespace
