// Drives Reeltender.exe from a test program in the same Wine prefix: starts
// it in a program folder of its own, finds its windows, reads and clicks.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fakes/temp_folder.h"

namespace e2e {

using namespace std::chrono_literals;

inline constexpr const char* kMainTitle = "TAV Reeltender V" REELTENDER_VERSION;

// Polls until the condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = 10000ms);

std::string WindowText(HWND window);
std::string ItemText(HWND dialog, int id);
// The texts as the window keeps them, in UTF-16 (the narrow ones come
// through the ANSI code page).
std::wstring WindowTextWide(HWND window);
std::wstring ItemTextWide(HWND dialog, int id);
// A line of a list box in another process.
std::string ListLine(HWND dialog, int id, int index);
std::wstring ListLineWide(HWND dialog, int id, int index);

// A list view's cell in another process (the item is built in that
// process's memory).
std::wstring Cell(HWND list, int row, int column);
// Selects and focuses the row; row -1 with `selected` false clears every row.
void SelectRow(HWND list, int row, bool selected = true);
int Rows(HWND list);
// The clipboard's Unicode text.
std::wstring Clipboard();
// The row the list has selected first, or -1.
int FirstSelected(HWND list);
// Ctrl+L in the window, as the keyboard sends it.
void PressCtrlL(HWND window);
// A key pressed and released, with Ctrl held when `control`.
void PressKey(WORD key, bool control = false);
// A left click on a row of a list view in another process, as the mouse makes it.
void ClickRow(HWND list, int row);

// The first top-level window of the process that `wanted` accepts.
HWND FindWindowOf(DWORD processId, const std::function<bool(HWND)>& wanted);
// A dialog box (class #32770) of the process, by its caption.
HWND FindDialog(DWORD processId, const std::string& caption);
// A dialog box of the process that asks (it has a No button), captioned
// other than these.
HWND FindQuestion(DWORD processId, const std::vector<std::string>& notCaptioned);
// The text of a message box: the static with id 65535 next to buttons.
std::string MessageBoxText(HWND box);
void Click(HWND dialog, int id);
// The tooltip control of a process, if it made one.
HWND TooltipOf(DWORD processId);

class ProgramUnderTest {
 public:
  // Copies Reeltender.exe into a fresh program folder.
  ProgramUnderTest();
  ~ProgramUnderTest();

  const TempFolder& Folder() const { return folder_; }
  // Moves the program into a folder below Folder(), named in any script.
  void PlaceBelow(const std::wstring& subfolder);
  // The folder the program lies in, ending in a backslash.
  const std::wstring& ProgramFolder() const { return programFolder_; }

  // Starts one copy with the given command line tail (in the ANSI code page,
  // or wide); returns its index.
  size_t Start(const std::string& arguments = "");
  size_t StartWide(const std::wstring& arguments);
  DWORD ProcessId(size_t copy) const { return processes_.at(copy).dwProcessId; }
  bool WaitForExit(size_t copy, std::chrono::milliseconds deadline = 10000ms);
  // Ends the copy at once, as a crash or the task manager would.
  void Kill(size_t copy);
  bool Running(size_t copy) const;

  // A dialog box of a copy by its caption, once it is there; else nullptr.
  HWND WaitForDialog(size_t copy, const std::string& caption,
                     std::chrono::milliseconds deadline = 10000ms);
  // The main window of a copy, once it is shown with its title.
  HWND MainWindow(size_t copy, std::chrono::milliseconds deadline = 10000ms);
  // The open-file dialog of a copy, answered with this file.
  bool AnswerOpenDialog(size_t copy, const std::string& file);
  bool AnswerOpenDialogWide(size_t copy, const std::wstring& file);
  // A message box of a copy, answered with OK; returns its text.
  std::string AnswerMessageBox(size_t copy, const std::string& caption,
                               std::chrono::milliseconds deadline = 10000ms);

 private:
  TempFolder folder_;
  std::wstring programFolder_;
  std::vector<PROCESS_INFORMATION> processes_;
};

}  // namespace e2e
