// Pictures of the window for the README: starts Reeltender.exe (beside this
// program), then saves what it shows with the player list shown, hidden,
// with the about box open, the demo library once it has read its folders,
// and the library with a search typed: showcase.exe OUT_FOLDER SEARCH
#include <windows.h>

#include <string>

#include "own_process.h"
#include "screen_capture.h"
#include "ui/resource.h"

namespace {

HWND WaitForWindow(const char* windowClass, const char* title) {
  for (int i = 0; i < 200; ++i, Sleep(50)) {
    if (HWND w = FindWindowA(windowClass, title); w != nullptr && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  const std::string out = std::string(argv[1]) + "\\";
  const std::string folder = OwnFolder();
  PROCESS_INFORMATION process;
  if (!StartProgram("\"" + folder + "Reeltender.exe\"", folder, process)) return 1;
  HWND main = nullptr;
  for (int i = 0; i < 200 && main == nullptr; ++i, Sleep(50)) {
    char title[64] = {};
    HWND w = FindWindowA("#32770", nullptr);
    if (w != nullptr && GetWindowTextA(w, title, sizeof title) > 0 && IsWindowVisible(w) &&
        std::string(title).rfind("TAV Reeltender V", 0) == 0) {
      main = w;
    }
  }
  bool ok = main != nullptr;
  if (ok) {
    Sleep(1500);
    ok = CaptureWindows((out + "window-expanded.bmp").c_str());
    PostMessageA(GetDlgItem(main, IDC_TOGGLE_PLAYERS), BM_CLICK, 0, 0);
    Sleep(1500);
    ok = ok && CaptureWindows((out + "window-collapsed.bmp").c_str());
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_MENU_ABOUT, 0), 0);
    ok = ok && WaitForWindow("#32770", "About TAV Reeltender") != nullptr;
    Sleep(1000);
    ok = ok && CaptureWindows((out + "about.bmp").c_str());
    PostMessageA(FindWindowA("#32770", "About TAV Reeltender"), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_MENU_LIBRARY, 0), 0);
    const HWND library = WaitForWindow("#32770", "TAV Reeltender demo library");
    ok = ok && library != nullptr;
    if (ok) {
      SetWindowPos(library, HWND_TOP, 0, 0, 980, 520, 0);
      char status[128] = {};
      for (int i = 0; i < 600; ++i, Sleep(100)) {
        GetDlgItemTextA(library, IDC_LIBRARY_STATUS, status, sizeof status);
        if (status[0] != '\0' && std::string(status).rfind("Reading", 0) != 0) break;
      }
      Sleep(1000);
      ok = CaptureWindow(library, (out + "library.bmp").c_str());
      SetDlgItemTextA(library, IDC_LIBRARY_SEARCH, argv[2]);  // as typed: the box reports the change
      Sleep(1000);
      ok = ok && CaptureWindow(library, (out + "library-search.bmp").c_str());
    }
  }
  TerminateProcess(process.hProcess, 0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ok ? 0 : 1;
}
