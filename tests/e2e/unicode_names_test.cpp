// Where users are: the program, its demos and their folders named in
// scripts the ANSI code page cannot spell (Cyrillic, Chinese, emoji). The
// test spells every name in UTF-16 and looks at the files by those names.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/driver.h"
#include "fakes/demo_builder.h"
#include "support/wide_files.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

constexpr const wchar_t* kCyrillicProgram = L"Users\\\u0414\u043c\u0438\u0442\u0440\u0438\u0439\\Downloads\\Reeltender";

// UTF-16 behind its byte order mark: a settings file that holds any name.
std::string Utf16File(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

std::wstring Lower(std::wstring text) {
  CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The program in a folder named in Cyrillic: its window has its title, and
// the debug log and the settings are written beside it.
TEST(UnicodeNames, AProgramInACyrillicFolderKeepsItsTitleLogAndSettings) {
  ProgramUnderTest program;
  program.PlaceBelow(kCyrillicProgram);
  const std::wstring folder = program.ProgramFolder();
  ASSERT_TRUE(WriteWideFile(folder + L"Reeltender.ini", "[Debug]\r\nWriteLog=1\r\n"));
  const std::wstring demo = folder + L"\u0424\u0438\u043d\u0430\u043b \u6c7a\u52dd.dem";
  ASSERT_TRUE(WriteWideFile(demo, demo_builder::HalfLife("cstrike", "de_dust2")));

  const size_t copy = program.StartWide(L"\"" + demo + L"\"");
  const HWND box = program.WaitForDialog(copy, "TAV Reeltender");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(ItemTextWide(box, 0xFFFF).find(folder + L"Debug.txt"), std::wstring::npos) << "the log's whole path";
  Click(box, IDOK);
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr) << "the window has its title";
  EXPECT_EQ(ItemTextWide(window, IDC_DEMO_FILE), Lower(L"\u0424\u0438\u043d\u0430\u043b \u6c7a\u52dd.dem"));
  EXPECT_EQ(ItemText(window, IDC_MAP), "de_dust2");

  Click(window, IDC_CLOSE);
  ASSERT_TRUE(program.WaitForExit(copy));
  const std::string log = ReadWideFile(folder + L"Debug.txt");
  EXPECT_EQ(log.rfind("- Aktion: Reeltender initialisieren\r\n", 0), 0u) << log;
  EXPECT_NE(log.find("    Reeltender zerst\xF6rt\r\n"), std::string::npos) << log;
  const std::string settings = ReadWideFile(folder + L"Reeltender.ini");
  EXPECT_EQ(settings.substr(0, 2), "\xFF\xFE") << "kept in UTF-16";
  EXPECT_NE(settings.find(Utf16File(L"Speed=2").substr(2)), std::string::npos) << "saved at the exit";
}

// A second copy started with such a demo (a double-click in Explorer) hands
// it to the new window; the demo is not lost on the way.
TEST(UnicodeNames, ASecondCopyTakesOverWithADemoNamedInAnotherScript) {
  ProgramUnderTest program;
  const size_t first = program.Start();
  ASSERT_NE(program.MainWindow(first), nullptr);
  const std::wstring demo = program.ProgramFolder() + L"\u5f55\u50cf \U0001F3AE.dem";
  ASSERT_TRUE(WriteWideFile(demo, demo_builder::HalfLife("cstrike", "de_nuke")));
  const size_t second = program.StartWide(L"\"" + demo + L"\"");
  EXPECT_TRUE(program.WaitForExit(first));
  const HWND window = program.MainWindow(second);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemTextWide(window, IDC_DEMO_FILE), L"\u5f55\u50cf \U0001F3AE.dem");
  EXPECT_EQ(ItemText(window, IDC_MAP), "de_nuke");
}

// "browse" with a Unicode name chosen in the open-file dialog.
TEST(UnicodeNames, BrowseTakesADemoNamedInAnotherScript) {
  ProgramUnderTest program;
  const std::wstring demo = program.ProgramFolder() + L"\u041c\u0430\u0442\u0447 \u0451\u0436.dem";
  ASSERT_TRUE(WriteWideFile(demo, demo_builder::HalfLife("cstrike", "de_inferno")));
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  Click(window, IDC_BROWSE_DEMO);
  ASSERT_TRUE(program.AnswerOpenDialogWide(copy, demo));
  EXPECT_TRUE(WaitFor([&] { return ItemText(window, IDC_MAP) == "de_inferno"; })) << ItemText(window, IDC_MAP);
  EXPECT_EQ(ItemTextWide(window, IDC_DEMO_FILE), L"\u043c\u0430\u0442\u0447 \u0451\u0436.dem");
}

// The library on folders and demos named in three scripts: the rows show
// their names and folders (no short names), and the search finds them.
TEST(UnicodeNames, TheLibraryListsAndFindsDemosNamedInEveryScript) {
  ProgramUnderTest program;
  program.PlaceBelow(kCyrillicProgram);
  const std::wstring base = program.ProgramFolder();
  struct Made {
    std::wstring folder, name;
  };
  const Made made[] = {
      {L"\u0414\u0435\u043c\u043a\u0438 \u041e\u043b\u0435\u0433\u0430\\",
       L"\u043c\u0430\u0442\u0447 \u043d\u0430 dust2 \u0451\u0436.dem"},
      {L"\u5f55\u50cf \u56de\u653e\\", L"\u6bd4\u8d5b \u5f55\u50cf.dem"},
      {L"\U0001F3AE emoji demos\\", L"frag \U0001F525 clip.dem"},
  };
  std::wstring folders;
  for (const Made& m : made) {
    CreateDirectoryW((base + m.folder).c_str(), nullptr);
    ASSERT_TRUE(WriteWideFile(base + m.folder + m.name, demo_builder::HalfLife("cstrike", "de_dust2")));
    folders += (folders.empty() ? L"" : L"|") + base + m.folder;
  }
  ASSERT_TRUE(WriteWideFile(base + L"Reeltender.ini", Utf16File(L"[Library]\r\nFolders=" + folders + L"\r\n")));

  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_SYSCOMMAND, IDM_LIBRARY, 0);
  const HWND library = program.WaitForDialog(copy, "TAV Reeltender demo library");
  ASSERT_NE(library, nullptr);
  const HWND list = GetDlgItem(library, IDC_LIBRARY_LIST);
  ASSERT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == "3 demos"; }, 30000ms))
      << ItemText(library, IDC_LIBRARY_STATUS);
  std::set<std::wstring> names, shownFolders;
  for (int row = 0; row < 3; ++row) {
    names.insert(Cell(list, row, 0));
    shownFolders.insert(Cell(list, row, 8));
  }
  std::set<std::wstring> expectedNames, expectedFolders;
  for (const Made& m : made) {
    expectedNames.insert(m.name);
    expectedFolders.insert(base + m.folder);
  }
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(shownFolders, expectedFolders);

  const std::pair<std::wstring, std::wstring> searches[] = {
      {L"\u6bd4\u8d5b", made[1].name},                        // 比赛
      {L"\u0401\u0416", made[0].name},                        // ЁЖ
      {L"\u041c\u0410\u0422\u0427", made[0].name},            // МАТЧ, letter case aside
      {L"\U0001F525", made[2].name},                          // 🔥
  };
  for (const auto& [words, found] : searches) {
    SendMessageW(GetDlgItem(library, IDC_LIBRARY_SEARCH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(words.c_str()));
    EXPECT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == "1 of 3 demos"; }))
        << ItemText(library, IDC_LIBRARY_STATUS);
    EXPECT_EQ(Cell(list, 0, 0), found);
  }
  PostMessageW(library, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(library); }));
  EXPECT_NE(GetFileAttributesW((base + L"Reeltender.library").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the index is kept beside the program";
  Click(window, IDC_CLOSE);
  EXPECT_TRUE(program.WaitForExit(copy));
}

}  // namespace
