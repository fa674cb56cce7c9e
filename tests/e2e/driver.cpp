/*
 * Drives a running copy of the program from the test process. It starts the copy from a private
 * folder, finds its windows by process and caption, reads their texts and list cells, and clicks
 * or types into them. ProgramUnderTest owns the folder with its copy of the executable, clears the
 * registry key before and after, and keeps one PROCESS_INFORMATION per started copy. The index
 * that Start returns is how every later call chooses its copy. Reading list-view items crosses
 * process boundaries: a buffer is allocated inside the target process, the request is written
 * there, the message is sent, and the reply is read back. All waiting is polling through WaitFor.
 */
#include "e2e/driver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "support/wine_paths.h"

namespace e2e {

namespace {

std::string ClassOf(HWND window) {
  char name[64] = {};
  // Class names longer than 63 characters are cut off.
  GetClassNameA(window, name, sizeof name);
  return name;
}

// #32770 is the system dialog class. It matches the main window, the program's dialogs and its
// message boxes alike.
bool IsVisibleDialog(HWND window) { return ClassOf(window) == "#32770" && IsWindowVisible(window); }

}  // namespace

// The condition is checked before the first sleep, so one that is already true returns at once.
// False is returned only after a failed check made past the deadline, so even a zero deadline
// checks once.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

std::string WindowText(HWND window) {
  char buffer[1024] = {};
  // WM_GETTEXT reaches windows of other processes with their text.
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                      SMTO_ABORTIFHUNG, 2000, nullptr);
  return buffer;
}

std::string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

std::wstring WindowTextWide(HWND window) {
  wchar_t buffer[1024] = {};
  // Here 1024 counts characters, whereas the narrow version passes a size in bytes.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
  return buffer;
}

std::wstring ItemTextWide(HWND dialog, int id) { return WindowTextWide(GetDlgItem(dialog, id)); }

std::wstring ListLineWide(HWND dialog, int id, int index) {
  // Wine hands list box texts to other processes in UTF-16 only.
  wchar_t wide[512] = {};
  SendDlgItemMessageW(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(wide));
  return wide;
}

std::string ListLine(HWND dialog, int id, int index) {
  char narrow[1024] = {};
  // Characters missing from the ANSI code page become its default character.
  WideCharToMultiByte(CP_ACP, 0, ListLineWide(dialog, id, index).c_str(), -1, narrow, sizeof narrow, nullptr,
                      nullptr);
  return narrow;
}

void SelectRow(HWND list, int row, bool selected) {
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  // LVM_SETITEMSTATE takes a pointer that must point into the list's own process, so the LVITEMW
  // is first written to memory allocated there.
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMW), MEM_COMMIT, PAGE_READWRITE);
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
  // The memory is freed only after SendMessageW returns, since the list reads the item while
  // handling the message.
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
}

int Rows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

void PressCtrlL(HWND window) {
  // Keyboard events go to the foreground window, so the window is brought forward first. Ctrl
  // stays held across the L press and release.
  SetForegroundWindow(window);
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event('L', 0, 0, 0);
  keybd_event('L', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

// There is no foreground change here: the keys go to whichever window already has focus.
void PressKey(WORD key, bool control) {
  if (control) keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(static_cast<BYTE>(key), 0, 0, 0);
  keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
  if (control) keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

void ClickRow(HWND list, int row) {
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  // Left carries LVIR_LABEL, which tells LVM_GETITEMRECT which part of the row to measure. The
  // reply overwrites the whole rectangle.
  RECT rect = {LVIR_LABEL, 0, 0, 0};
  WriteProcessMemory(process, remote, &rect, sizeof rect, nullptr);
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
  ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  // Clicks 5 pixels inside the label's left edge, halfway down the row, converted to screen
  // coordinates for SetCursorPos.
  POINT at = {rect.left + 5, (rect.top + rect.bottom) / 2};
  ClientToScreen(list, &at);
  SetForegroundWindow(GetAncestor(list, GA_ROOT));
  SetCursorPos(at.x, at.y);
  // mouse_event clicks wherever the cursor is, which is why the cursor is placed first.
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

std::wstring Clipboard() {
  std::wstring text;
  // Returns an empty string when the clipboard cannot be opened or holds no Unicode text.
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

int FirstSelected(HWND list) {
  // -1 starts the search before the first row, and the result is -1 when no row is selected.
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::wstring Cell(HWND list, int row, int column) {
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return L"(no access)";
  constexpr size_t kChars = 512;
  // A single allocation holds the LVITEMW followed by room for 512 characters. pszText points at
  // that second part inside the target's address space.
  auto* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
  item.cchTextMax = kChars;
  WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
  wchar_t text[kChars] = {};
  // Reads one character less than the buffer holds, so the local text stays null-terminated even
  // if the remote text is not.
  ReadProcessMemory(process, remote + sizeof(LVITEMW), text, sizeof text - sizeof(wchar_t), nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return text;
}

// EnumWindows walks only top-level windows. The callback returns FALSE to stop at the first match,
// so found is the first match in enumeration order, or null if there is none. The predicate is
// held by reference, which stays valid because EnumWindows returns before search goes out of
// scope.
HWND FindWindowOf(DWORD processId, const std::function<bool(HWND)>& wanted) {
  struct Search {
    DWORD processId;
    const std::function<bool(HWND)>& wanted;
    HWND found;
  } search{processId, wanted, nullptr};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s.processId || !s.wanted(window)) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindDialog(DWORD processId, const std::string& caption) {
  return FindWindowOf(processId, [&](HWND w) { return IsVisibleDialog(w) && WindowText(w) == caption; });
}

HWND FindQuestion(DWORD processId, const std::vector<std::string>& notCaptioned) {
  // A question box is recognised by its No button, and any box captioned as one of notCaptioned is
  // passed over.
  return FindWindowOf(processId, [&](HWND w) {
    const std::string caption = WindowText(w);
    return IsVisibleDialog(w) && GetDlgItem(w, IDNO) != nullptr &&
           std::find(notCaptioned.begin(), notCaptioned.end(), caption) == notCaptioned.end();
  });
}

std::string MessageBoxText(HWND box) { return ItemText(box, 0xFFFF); }

void Click(HWND dialog, int id) {
  // The click is posted rather than sent, so a click that opens a modal dialog does not block the
  // test. Because it lands later, callers wait for its effect.
  PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

HWND TooltipOf(DWORD processId) {
  return FindWindowOf(processId, [](HWND w) { return ClassOf(w) == TOOLTIPS_CLASSA; });
}

namespace {

std::wstring WideOf(const std::string& text, UINT codePage) {
  std::wstring wide(text.size(), L'\0');
  // Each input byte yields at most one UTF-16 unit, so a buffer of the input's length is enough.
  // The string is then cut to the count actually written, which is 0 on failure.
  wide.resize(static_cast<size_t>(MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                                      wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

}  // namespace

// Copies the built executable into the fresh folder and clears the program's registry key, so each
// test starts with no remembered state.
ProgramUnderTest::ProgramUnderTest() : programFolder_(WideOf(folder_.Folder(), CP_ACP)) {
  CopyFileA(WinePath(REELTENDER_EXE).c_str(), folder_.File("Reeltender.exe").c_str(), FALSE);
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TAV Reeltender");
}

// After this, starts run the executable from the subfolder, while the working directory stays the
// test folder.
void ProgramUnderTest::PlaceBelow(const std::wstring& subfolder) {
  const std::wstring target = programFolder_ + subfolder + L"\\";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(target), error);
  MoveFileW((programFolder_ + L"Reeltender.exe").c_str(), (target + L"Reeltender.exe").c_str());
  programFolder_ = target;
}

// Copies that are still running are killed and given up to 5 s to end before their handles close
// and the registry key is removed.
ProgramUnderTest::~ProgramUnderTest() {
  for (PROCESS_INFORMATION& process : processes_) {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TAV Reeltender");
}

void ProgramUnderTest::Kill(size_t copy) {
  const HANDLE process = processes_.at(copy).hProcess;
  TerminateProcess(process, 1);
  WaitForSingleObject(process, 5000);
}

size_t ProgramUnderTest::Start(const std::string& arguments) { return StartWide(WideOf(arguments, CP_ACP)); }

size_t ProgramUnderTest::StartWide(const std::wstring& arguments) {
  const std::wstring exe = programFolder_ + L"Reeltender.exe";
  std::wstring commandLine = L"\"" + exe + L"\"";
  // The executable path is quoted so that a folder name with spaces stays one argument.
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // commandLine is passed through data() because CreateProcessW may write into the command-line
  // buffer.
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      WideOf(folder_.Folder(), CP_ACP).c_str(), &startup, &process)) {
    // A failed start is recorded as a test failure but still pushed with null handles, so the
    // indexes of later copies stay in order.
    ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
  }
  processes_.push_back(process);
  return processes_.size() - 1;
}

bool ProgramUnderTest::WaitForExit(size_t copy, std::chrono::milliseconds deadline) {
  // Returns true only if the process ended within the deadline.
  return WaitForSingleObject(processes_.at(copy).hProcess,
                             static_cast<DWORD>(deadline.count())) == WAIT_OBJECT_0;
}

bool ProgramUnderTest::Running(size_t copy) const {
  return WaitForSingleObject(processes_.at(copy).hProcess, 0) == WAIT_TIMEOUT;
}

HWND ProgramUnderTest::WaitForDialog(size_t copy, const std::string& caption,
                                     std::chrono::milliseconds deadline) {
  HWND dialog = nullptr;
  // Returns null once the deadline passes, because the assignment inside the lambda keeps the
  // result of the last search.
  WaitFor([&] { return (dialog = FindDialog(ProcessId(copy), caption)) != nullptr; }, deadline);
  return dialog;
}

HWND ProgramUnderTest::MainWindow(size_t copy, std::chrono::milliseconds deadline) {
  // The main window is itself a dialog, found by the caption kMainTitle.
  return WaitForDialog(copy, kMainTitle, deadline);
}

bool ProgramUnderTest::AnswerOpenDialog(size_t copy, const std::string& file) {
  return AnswerOpenDialogWide(copy, WideOf(file, CP_ACP));
}

bool ProgramUnderTest::AnswerOpenDialogWide(size_t copy, const std::wstring& file) {
  const HWND open = WaitForDialog(copy, "Open");
  if (open == nullptr) return false;
  // The file-name field is a combo box with an edit inside.
  HWND name = FindWindowExA(GetDlgItem(open, 1148), nullptr, "Edit", nullptr);
  if (name == nullptr) name = GetDlgItem(open, 1148);
  // WM_SETTEXT is sent, not posted, so the name is in place before the OK command is posted.
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
  // Returns true as soon as OK is posted, without waiting for the dialog to close.
  PostMessageA(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return true;
}

std::string ProgramUnderTest::AnswerMessageBox(size_t copy, const std::string& caption,
                                               std::chrono::milliseconds deadline) {
  const HWND box = WaitForDialog(copy, caption, deadline);
  // A missing box yields a descriptive string instead of box text, so a search in it fails and the
  // reason shows in the test output.
  if (box == nullptr) return "(no message box \"" + caption + "\")";
  const std::string text = MessageBoxText(box);
  Click(box, IDOK);
  // Waits for the box to close so the next step sees the window behind it.
  WaitFor([&] { return !IsWindow(box); });
  return text;
}

}  // namespace e2e
