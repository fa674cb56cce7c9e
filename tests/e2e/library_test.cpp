// The demo library window as a user opens and searches it: on demos the test
// makes, and again on copies of the corpus's demos.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "e2e/driver.h"
#include "fakes/demo_builder.h"
#include "support/corpus_folder.h"
#include "support/wine_paths.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

// The caption the library dialog is found by; FindQuestion in the Recycle Bin test also skips
// dialogs with this caption.
constexpr const char* kLibraryTitle = "TAV Reeltender demo library";

// The names after "\name\" in a demo's bytes, read plainly.
std::set<std::string> NamesIn(const std::string& bytes) {
  std::set<std::string> names;
  // The next search starts one byte after the last find, so every occurrence is visited once.
  for (size_t at = bytes.find("\\name\\"); at != std::string::npos; at = bytes.find("\\name\\", at + 1)) {
    const size_t start = at + 6;
    // The length 2 keeps the NUL inside the set of stop characters; a plain literal would end at
    // it and stop only at backslashes.
    const size_t end = bytes.find_first_of(std::string("\\\0", 2), start);
    if (end != std::string::npos && end > start && end - start <= 32) names.insert(bytes.substr(start, end - start));
  }
  return names;
}

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values;
  // letters are lowered byte by byte.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A demo as the test wrote it: its file name without folder, and the player names NamesIn read
// from its bytes.
struct Copy {
  std::string name;
  std::set<std::string> players;
};

// Sixteen Counter-Strike demos; "Pathfinder" plays in every third, with
// others around.
std::vector<std::string> MadeDemos() {
  // A demo with index i gets others[i % 6] and others[(i + 1) % 6], never the same name twice;
  // Pathfinder goes into demos 0, 3, 6, 9, 12 and 15.
  const char* const others[] = {"Alpha", "bravo", "Charlie", "delta_force", "Echo", "foxtrot"};
  std::vector<std::string> demos;
  for (int i = 0; i < 16; ++i) {
    // The map name carries the index, so each of the sixteen demos differs in its header.
    std::string bytes = demo_builder::HalfLife("cstrike", "de_made" + std::to_string(i), "", 8192);
    // Names are written from byte 2000 on, 300 bytes apart, so the two or three entries in one
    // demo do not overlap.
    size_t at = 2000;
    auto add = [&](const std::string& name) {
      demo_builder::Put(bytes, at, "\\name\\" + name + "\\model\\urban");
      at += 300;
    };
    add(others[i % 6]);
    add(others[(i + 1) % 6]);
    if (i % 3 == 0) add("Pathfinder");
    demos.push_back(bytes);
  }
  return demos;
}

// The program started with its library on its folder "demos", the library
// opened with Ctrl+L and listing all `demos`.
struct OpenedLibrary {
  // Filled by OpenLibraryOnDemos: the started copy's index, its main window, the library dialog
  // and its list view.
  size_t copy = 0;
  HWND window = nullptr, library = nullptr, list = nullptr;
};
// Returns void and fills `opened` because gtest's ASSERT macros return from the function; callers
// wrap it in ASSERT_NO_FATAL_FAILURE to stop too.
void OpenLibraryOnDemos(ProgramUnderTest& program, size_t demos, OpenedLibrary& opened) {
  // The ini is written before Start so the program finds the library folder when it starts.
  program.Folder().Write("Reeltender.ini", "[Library]\r\nFolders=" + program.Folder().File("demos") + "\r\n");
  opened.copy = program.Start();
  opened.window = program.MainWindow(opened.copy);
  ASSERT_NE(opened.window, nullptr);
  PressCtrlL(opened.window);
  opened.library = program.WaitForDialog(opened.copy, kLibraryTitle);
  ASSERT_NE(opened.library, nullptr);
  opened.list = GetDlgItem(opened.library, IDC_LIBRARY_LIST);
  // The status reads "N demos" once every file is listed; the wait is long because each demo is
  // read on this first opening.
  const std::string all = std::to_string(demos) + " demos";
  ASSERT_TRUE(WaitFor([&] { return ItemText(opened.library, IDC_LIBRARY_STATUS) == all; }, 60000ms))
      << ItemText(opened.library, IDC_LIBRARY_STATUS);
}

// Up to sixteen of the corpus's Half-Life 1 demos.
std::vector<std::string> CorpusDemos(const std::string& corpus) {
  std::vector<std::string> names;
  // Only files ending in .dem in the corpus's hl1 folder count.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(corpus + "\\hl1"))) {
    if (entry.path().extension() == ".dem") names.push_back(entry.path().filename().string());
  }
  // Sorting before the cut keeps the same sixteen demos from run to run.
  std::sort(names.begin(), names.end());
  names.resize(std::min<size_t>(names.size(), 16));
  std::vector<std::string> demos;
  for (const std::string& name : names) {
    std::ifstream in(corpus + "\\hl1\\" + name, std::ios::binary);
    // The extra parentheses make this a constructor call from two iterators rather than a function
    // declaration.
    demos.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return demos;
}

// Lists the demos, searches a player, opens a row in the main window, deletes
// one to the Recycle Bin, and opens the library again from its index.
void ListSearchOpenDeleteReopen(const std::vector<std::string>& sources) {
  ProgramUnderTest program;
  // Demos go into two folders so the library's listing is checked on a subfolder as well.
  std::filesystem::create_directories(std::filesystem::path(program.Folder().File("demos\\more")));
  std::vector<Copy> copies;
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string& bytes = sources[i];
    // Even indices go to demos, odd ones to demos\more; the kept and held demos below use even
    // indices for that reason.
    const std::string name = (i % 2 == 0 ? "demos\\" : "demos\\more\\") + std::string("copy") + std::to_string(i) + ".dem";
    program.Folder().Write(name, bytes);
    copies.push_back({name.substr(name.rfind('\\') + 1), NamesIn(bytes)});
  }
  // The player in most copies but not in all, by the plain reading above.
  std::map<std::string, size_t> holding;
  for (const Copy& c : copies) {
    for (const std::string& p : c.players) {
      // Only names of at least four letters or digits are counted, so delta_force and short names
      // are left out.
      const bool plain = p.size() >= 4 && std::all_of(p.begin(), p.end(), [](unsigned char ch) { return std::isalnum(ch); });
      if (plain) ++holding[Lower(p)];
    }
  }
  std::string player;
  size_t expected = 0;
  for (const auto& [name, count] : holding) {
    // Only a strictly larger count replaces the choice, so on a tie the alphabetically first name
    // wins; among the names MadeDemos adds, bravo, charlie and pathfinder each sit in six of
    // sixteen demos, so bravo is chosen.
    if (count > expected && count < copies.size()) player = name, expected = count;
  }
  // Needs some plain name that is in at least one copy and missing from at least one.
  ASSERT_FALSE(player.empty());
  // Demos whose players' names hold the word.
  expected = 0;
  std::set<std::string> matching;
  for (const Copy& c : copies) {
    const bool holds = std::any_of(c.players.begin(), c.players.end(),
                                   [&](const std::string& p) { return Lower(p).find(player) != std::string::npos; });
    if (holds) matching.insert(c.name);
  }
  expected = matching.size();

  program.Folder().Write("Reeltender.ini",
                         "[Library]\r\nFolders=" + program.Folder().File("demos") + "\r\n");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  PressCtrlL(window);
  HWND library = program.WaitForDialog(copy, kLibraryTitle);
  ASSERT_NE(library, nullptr) << "Ctrl+L opens the library";
  const HWND list = GetDlgItem(library, IDC_LIBRARY_LIST);
  const std::string all = std::to_string(copies.size()) + " demos";
  ASSERT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == all; }, 30000ms))
      << ItemText(library, IDC_LIBRARY_STATUS);
  // Every copy is listed, including those in demos\more.
  EXPECT_EQ(Rows(list), static_cast<int>(copies.size()));
  // Ctrl+A in the list selects every row.
  SendMessageW(library, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
  SetForegroundWindow(library);
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event('A', 0, 0, 0);
  keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) == Rows(list); }))
      << "Ctrl+A: " << SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0);
  // Row -1 with false clears every selection, so Ctrl+A leaves nothing behind for the search.
  SelectRow(list, -1, false);

  // Widening char by char is enough here because the player name is lowered ASCII letters and
  // digits; the edit control reports the new text as typing would.
  SendMessageW(GetDlgItem(library, IDC_LIBRARY_SEARCH), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(std::wstring(player.begin(), player.end()).c_str()));
  // With bravo in six of sixteen made demos this reads "6 of 16 demos".
  const std::string some = std::to_string(expected) + " of " + all;
  EXPECT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == some; }))
      << player << ": " << ItemText(library, IDC_LIBRARY_STATUS);
  ASSERT_EQ(Rows(list), static_cast<int>(expected));
  std::set<std::string> shown;
  for (int row = 0; row < Rows(list); ++row) {
    // Column 0 holds the file name without its folder, as Copy::name does.
    const std::wstring cell = Cell(list, row, 0);
    shown.insert(std::string(cell.begin(), cell.end()));
  }
  EXPECT_EQ(shown, matching);

  // Enter makes the first row the main window's demo.
  const std::wstring first = Cell(list, 0, 0);
  PostMessageW(GetDlgItem(library, IDC_LIBRARY_SEARCH), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(WaitFor([&] { return ItemText(window, IDC_DEMO_FILE) == std::string(first.begin(), first.end()); }))
      << ItemText(window, IDC_DEMO_FILE);
  EXPECT_EQ(ItemText(window, IDC_GAME), "HL");
  EXPECT_NE(FindDialog(program.ProcessId(copy), kLibraryTitle), nullptr) << "the library stays open";

  // Delete… asks once and moves the demo out of its folder.
  const std::string doomed(first.begin(), first.end());
  // The first row may lie in either folder, so the path is checked in demos and otherwise taken
  // from demos\more.
  const std::string doomedPath = program.Folder().File(
      std::filesystem::exists(std::filesystem::path(program.Folder().File("demos\\" + doomed))) ? "demos\\" + doomed
                                                                                                : "demos\\more\\" + doomed);
  SelectRow(list, 0);
  PostMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
  const HWND question = program.WaitForDialog(copy, "TAV Reeltender");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(MessageBoxText(question), "Move 1 demo to the Recycle Bin?");
  Click(question, IDYES);
  // The demo must leave its folder, not only the list.
  EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(std::filesystem::path(doomedPath)); })) << doomedPath;
  // Wine's Recycle Bin is the desktop's trash, below XDG_DATA_HOME (the test
  // prefix's own: scripts/wine-env).
  if (const char* data = std::getenv("XDG_DATA_HOME")) {
    const std::filesystem::path trash = std::filesystem::path(WinePath(data)) / "Trash" / "files";
    bool inTrash = false;
    for (const auto& entry : std::filesystem::directory_iterator(trash)) {
      // A prefix test: any trash entry whose name starts with the demo's name counts.
      inTrash = inTrash || entry.path().filename().string().rfind(doomed, 0) == 0;
    }
    EXPECT_TRUE(inTrash) << "in the Recycle Bin: " << trash.string();
  } else {
    ADD_FAILURE() << "XDG_DATA_HOME is not set: run the tests through scripts/test";
  }
  // The deleted demo was a matching row, so both counts drop by one: "6 of 16 demos" becomes "5 of
  // 15 demos".
  const std::string fewer = std::to_string(expected - 1) + " of " + std::to_string(copies.size() - 1) + " demos";
  EXPECT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == fewer; }))
      << ItemText(library, IDC_LIBRARY_STATUS);

  // Closed and opened again, it takes unchanged demos from its index: a demo
  // rewritten behind its back with the same size and time keeps the map the
  // index holds. One held open by another program is listed by name and read
  // when it is free again.
  PostMessageW(library, WM_CLOSE, 0, 0);
  // The wait lets the closing dialog write its index and its settings before they are checked.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(library); }));
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(program.Folder().File("Reeltender.library"))));
  const std::string ini = program.Folder().ReadText("Reeltender.ini");
  EXPECT_NE(ini.find("Placement="), std::string::npos) << ini;
  EXPECT_NE(ini.find("Columns="), std::string::npos) << ini;
  // copies[0] and copies[2] both lie directly in demos; whichever was not deleted is used.
  const Copy& kept = copies[0].name == doomed ? copies[2] : copies[0];
  const std::string keptPath = program.Folder().File("demos\\" + kept.name);
  // The 32 bytes from offset 16, cut at the first NUL by c_str(), are what the map column is
  // expected to show from the index.
  const std::string keptMap = program.Folder().Read("demos\\" + kept.name).substr(16, 32).c_str();
  {
    // The 13 bytes written are "zz_rewritten" with its NUL, so the header text changes while the
    // size stays; the saved write time is put back so size and time match the index.
    const HANDLE file = CreateFileA(keptPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME written;
    GetFileTime(file, nullptr, nullptr, &written);
    SetFilePointer(file, 16, nullptr, FILE_BEGIN);
    DWORD done = 0;
    WriteFile(file, "zz_rewritten", 13, &done, nullptr);
    SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
  }
  const Copy& held = copies[4].name == doomed ? copies[6] : copies[4];
  const std::string heldPath = program.Folder().File("demos\\" + held.name);
  HANDLE holder =
      CreateFileA(heldPath.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // Its index entry is out of date, so it has to be read.
  {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // A new write time makes the index entry stale, so the library must read the file, which it
    // cannot yet do.
    SetFileTime(holder, nullptr, nullptr, &now);
  }
  Click(window, IDC_LIBRARY);
  library = program.WaitForDialog(copy, kLibraryTitle);
  ASSERT_NE(library, nullptr) << "the library button opens it";
  // The held demo still counts: it is listed by name even though it cannot be read.
  const std::string left = std::to_string(copies.size() - 1) + " demos";
  EXPECT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == left; }, 30000ms))
      << ItemText(library, IDC_LIBRARY_STATUS);
  // Searches by the full file name with ".dem", so "copy0.dem" cannot also match copy10.dem;
  // anything but exactly one row returns a text no map column holds.
  auto mapOf = [&](const std::string& name) {
    SendMessageW(GetDlgItem(library, IDC_LIBRARY_SEARCH), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(std::wstring(name.begin(), name.end()).c_str()));
    const HWND rows = GetDlgItem(library, IDC_LIBRARY_LIST);
    if (!WaitFor([&] { return Rows(rows) == 1; })) return std::string("(not one row)");
    const std::wstring map = Cell(rows, 0, 2);
    return std::string(map.begin(), map.end());
  };
  // The map still shows the old header text, proving the rewritten file was not read again.
  EXPECT_EQ(mapOf(kept.name), keptMap) << "taken from the index";
  EXPECT_EQ(mapOf(held.name), "") << "listed by its name only";
  // Closing the handle frees the file, so the next opening can read it.
  CloseHandle(holder);
  PostMessageW(library, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(library); }));
  PressCtrlL(window);
  library = program.WaitForDialog(copy, kLibraryTitle);
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == left; }, 30000ms));
  EXPECT_NE(mapOf(held.name), "") << "read once it was free";
  // IDCANCEL to the main window ends the program; its exit is awaited so the copy is not left
  // running.
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(program.WaitForExit(copy, 20000ms));
}

// Where the Recycle Bin cannot take a demo (here Wine's trash folder is no
// folder: on Windows a network drive, a USB stick, a bin switched off), the
// shell asks before deleting it for good; answered No, the demo stays and
// the library says so.
TEST(Library, ADemoTheRecycleBinCannotTakeIsKept) {
  const char* data = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(data, nullptr) << "run the tests through scripts/test";
  const std::filesystem::path trash = std::filesystem::path(WinePath(data)) / "Trash";
  const std::filesystem::path saved = std::filesystem::path(WinePath(data)) / "Trash.saved";
  // The real trash folder is moved aside and a plain file takes its name, so Wine's Recycle Bin
  // has no folder to move into.
  std::filesystem::rename(trash, saved);
  std::ofstream(trash) << "no folder";
  struct PutBack {
    std::filesystem::path trash, saved;
    // The destructor runs even when an ASSERT returns early, putting the trash folder back for the
    // other tests.
    ~PutBack() {
      std::filesystem::remove(trash);
      std::filesystem::rename(saved, trash);
    }
  } putBack{trash, saved};

  ProgramUnderTest program;
  std::filesystem::create_directories(std::filesystem::path(program.Folder().File("demos")));
  program.Folder().Write("demos\\keep.dem", MadeDemos()[0]);
  const std::string demo = program.Folder().File("demos\\keep.dem");
  OpenedLibrary opened;
  ASSERT_NO_FATAL_FAILURE(OpenLibraryOnDemos(program, 1, opened));
  // The bindings copy the four fields out of `opened` in declaration order.
  const auto [copy, window, library, list] = opened;
  SelectRow(list, 0);
  PostMessageW(list, WM_KEYDOWN, VK_DELETE, 0);
  const HWND ours = program.WaitForDialog(copy, "TAV Reeltender");
  ASSERT_NE(ours, nullptr);
  Click(ours, IDYES);
  // The confirmation has to close before the shell's question is looked for.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(ours); }));
  HWND shells = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    // Both program captions are excluded, so only the shell's own question, a dialog with a No
    // button, is found.
    return (shells = FindQuestion(program.ProcessId(copy), {kLibraryTitle, "TAV Reeltender"})) != nullptr;
  }))
      << "the shell asks before deleting for good";
  Click(shells, IDNO);
  HWND told = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    told = FindDialog(program.ProcessId(copy), "TAV Reeltender");
    // The caption alone is not enough; the text must report that the demo was not moved.
    return told != nullptr && MessageBoxText(told).find("not moved to the Recycle Bin") != std::string::npos;
  })) << "the library says what became of the demo";
  // The message names the demo by its full path.
  EXPECT_NE(MessageBoxText(told).find(demo), std::string::npos) << MessageBoxText(told);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(demo)));
  Click(told, IDOK);
  EXPECT_EQ(Rows(list), 1) << "it stays in the list";
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(program.WaitForExit(copy, 20000ms));
}

TEST(Library, ListsSearchesOpensDeletesAndReopensFromItsIndex) {
  ASSERT_NO_FATAL_FAILURE(ListSearchOpenDeleteReopen(MadeDemos()));
}

// On copies of the corpus's demos: "chat:" keeps the demos whose bytes hold
// the chat line, "multikill:" fewer than all; the search box explains its
// words in a tooltip.
TEST(LibraryRealData, TheWordsOfWhatHappenedNarrowTheRows) {
  const std::string corpus = WinePath(corpus::HostFolder());
  SKIP_WITHOUT_CORPUS_AT(corpus);
  const std::vector<std::string> sources = CorpusDemos(corpus);
  ProgramUnderTest program;
  std::filesystem::create_directories(std::filesystem::path(program.Folder().File("demos")));
  std::set<std::string> spam;
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string name = "copy" + std::to_string(i) + ".dem";
    program.Folder().Write("demos\\" + name, sources[i]);
    // The raw bytes are searched for "Test spam" while the query below is lower case, so the
    // expected set assumes the search ignores case.
    if (sources[i].find("Test spam") != std::string::npos) spam.insert(name);
  }
  // The test needs at least one demo holding the chat line.
  ASSERT_FALSE(spam.empty());
  OpenedLibrary opened;
  ASSERT_NO_FATAL_FAILURE(OpenLibraryOnDemos(program, sources.size(), opened));
  const auto [copy, window, library, list] = opened;
  const std::string all = std::to_string(sources.size()) + " demos";
  const HWND tooltip = FindWindowOf(program.ProcessId(copy), [library](HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    // The tooltip is told apart from others of the process by being owned by the library dialog.
    return std::string(name) == TOOLTIPS_CLASSA && GetWindow(w, GW_OWNER) == library;
  });
  ASSERT_NE(tooltip, nullptr) << "the search box explains its words";
  // The search box's, the timeline's player filter's and "Play from here"'s.
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);

  const HWND search = GetDlgItem(library, IDC_LIBRARY_SEARCH);
  SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"chat:test spam"));
  const std::string some = std::to_string(spam.size()) + " of " + all;
  ASSERT_TRUE(WaitFor([&] { return ItemText(library, IDC_LIBRARY_STATUS) == some; }))
      << ItemText(library, IDC_LIBRARY_STATUS);
  std::set<std::string> shown;
  for (int row = 0; row < Rows(list); ++row) {
    const std::wstring cell = Cell(list, row, 0);
    shown.insert(std::string(cell.begin(), cell.end()));
  }
  EXPECT_EQ(shown, spam);
  SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"multikill:2"));
  // No exact count is known for this filter, only that it keeps some rows and drops some.
  EXPECT_TRUE(WaitFor([&] { return Rows(list) > 0 && Rows(list) < static_cast<int>(sources.size()); }))
      << ItemText(library, IDC_LIBRARY_STATUS);
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(program.WaitForExit(copy, 20000ms));
}

TEST(LibraryRealData, ListsSearchesOpensDeletesAndReopensCorpusCopies) {
  const std::string corpus = WinePath(corpus::HostFolder());
  SKIP_WITHOUT_CORPUS_AT(corpus);
  // The corpus demos go through the same steps as the made ones, split between the two folders by
  // index.
  ASSERT_NO_FATAL_FAILURE(ListSearchOpenDeleteReopen(CorpusDemos(corpus)));
}

}  // namespace
