/*
 * Implements the shell port through ShellExecuteW, the recent-documents list and synthesized
 * keystrokes, turning UTF-8 strings into UTF-16 first.
 */
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/win32/platform_path.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

namespace {

// Normal, and any value not listed, falls through to SW_SHOWNORMAL.
int ShowCommand(ShowMode mode) {
  switch (mode) {
    case ShowMode::Minimized: return SW_SHOWMINIMIZED;
    case ShowMode::Hidden: return SW_HIDE;
    case ShowMode::Normal: break;
  }
  return SW_SHOWNORMAL;
}

// An empty string becomes null, so ShellExecuteW uses its default verb, no parameters or the
// current directory.
const wchar_t* OrNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

}  // namespace

int Win32Shell::Execute(const ShellRequest& request) {
  const std::wstring verb = WideFromUtf8(request.verb);
  const std::wstring parameters = WideFromUtf8(request.parameters);
  const std::wstring directory = WideFromUtf8(request.directory);
  const HINSTANCE result = ShellExecuteW(nullptr, OrNull(verb), WideFromUtf8(request.file).c_str(), OrNull(parameters),
                                         OrNull(directory), ShowCommand(request.show));
  // The HINSTANCE is only a status code: values above 32 mean success.
  return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

void Win32Shell::AddRecentDocument(const std::string& path) {
  SHAddToRecentDocs(SHARD_PATHW, WideFromUtf8(path).c_str());
}

// Win+M, in the order the keys were always sent: the Windows key is let go
// before the M.
void Win32Shell::MinimizeAllWindows() {
  keybd_event(VK_LWIN, 0, 0, 0);
  keybd_event('M', 0, 0, 0);
  keybd_event(VK_LWIN, 0, KEYEVENTF_KEYUP, 0);
  keybd_event('M', 0, KEYEVENTF_KEYUP, 0);
}

}  // namespace platform::win32
