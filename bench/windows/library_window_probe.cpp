// The demo library as the user feels it, in the window itself:
//   library_window_probe PROGRAM_FOLDER DEMOS KEYS
// starts Reeltender.exe from PROGRAM_FOLDER (whose settings name the demo
// folder), opens the library and times its first reading until the status
// line says "DEMOS demos"; then types KEYS into the search box one by one
// with SendInput, each timed until the window has handled it (the box holds
// the letter and the window answers again); and reports the process's
// working set before the library, with it read, and at its peak.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "own_process.h"
#include "ui/resource.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

HWND WaitForTitle(DWORD process, const std::string& prefix) {
  for (int i = 0; i < 600; ++i, Sleep(50)) {
    HWND found = nullptr;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      char title[128] = {};
      GetWindowTextA(w, title, sizeof title);
      if (owner == process && IsWindowVisible(w) && std::string(title).rfind(prefix, 0) == 0) found = w;
    }
    if (found != nullptr) return found;
  }
  return nullptr;
}

std::string Text(HWND window) {
  char text[256] = {};
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// The status line's count without its thousands separators ("10,000 demos").
std::string Plain(std::string text) {
  std::erase(text, ',');
  return text;
}

double Megabytes(SIZE_T bytes) { return static_cast<double>(bytes) / 1e6; }

void Key(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 1;
  const std::string folder = std::string(argv[1]) + "\\";
  const std::string expected = std::string(argv[2]) + " demos";
  const std::string keys = argv[3];
  PROCESS_INFORMATION process;
  if (!StartProgram("\"" + folder + "Reeltender.exe\"", folder, process)) return 1;
  const HWND main = WaitForTitle(process.dwProcessId, "TAV Reeltender V");
  int result = 1;
  if (main != nullptr) {
    Sleep(1000);
    PROCESS_MEMORY_COUNTERS before = {};
    GetProcessMemoryInfo(process.hProcess, &before, sizeof before);

    const auto opened = Clock::now();
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(ID_MENU_LIBRARY, 0), 0);
    const HWND library = WaitForTitle(process.dwProcessId, "TAV Reeltender demo library");
    const HWND status = library ? GetDlgItem(library, IDC_LIBRARY_STATUS) : nullptr;
    std::string said;
    for (int i = 0; status != nullptr && i < 60000; ++i, Sleep(10)) {
      if (Plain(said = Text(status)) == expected) break;
    }
    const double reading = Milliseconds(opened) / 1000;
    PROCESS_MEMORY_COUNTERS read = {};
    GetProcessMemoryInfo(process.hProcess, &read, sizeof read);
    if (Plain(said) == expected) {
      std::printf("first reading in the window: %.2f s (%.0f demos/s)\n", reading, std::atof(argv[2]) / reading);
      std::printf("working set: %.1f MB before the library, %.1f MB with it read (+%.1f MB), peak %.1f MB\n",
                  Megabytes(before.WorkingSetSize), Megabytes(read.WorkingSetSize),
                  Megabytes(read.WorkingSetSize) - Megabytes(before.WorkingSetSize),
                  Megabytes(read.PeakWorkingSetSize));
      // Keystrokes into the search box, each from SendInput until the window
      // has handled it: the box holds the letter and answers a message again.
      SetForegroundWindow(library);
      Key(VK_CONTROL, false);
      Key('L', false);
      Key('L', true);
      Key(VK_CONTROL, true);
      const HWND search = GetDlgItem(library, IDC_LIBRARY_SEARCH);
      Sleep(300);
      std::vector<double> latencies;
      std::string typed;
      for (const char c : keys) {
        typed += c;
        const auto pressed = Clock::now();
        const WORD key = static_cast<WORD>(VkKeyScanA(c) & 0xFF);
        Key(key, false);
        Key(key, true);
        while (Text(search) != typed && Milliseconds(pressed) < 5000) Sleep(0);
        latencies.push_back(Milliseconds(pressed));
        Sleep(100);
      }
      std::sort(latencies.begin(), latencies.end());
      if (!latencies.empty() && Text(search) == typed) {
        std::printf("keystroke to the updated list: median %.1f ms, slowest %.1f ms (%zu keys, \"%s\" -> %s)\n",
                    latencies[latencies.size() / 2], latencies.back(), latencies.size(), typed.c_str(),
                    Text(status).c_str());
        result = 0;
      } else {
        std::printf("the search box did not take the keys (it holds \"%s\")\n", Text(search).c_str());
      }
    } else {
      std::printf("the library did not finish reading: the status says \"%s\" after %.0f s\n", said.c_str(), reading);
    }
  }
  TerminateProcess(process.hProcess, 0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}
