// Start-up to a visible window, two programs side by side:
//   start_probe RUNS PROGRAM_A TITLE_A PROGRAM_B TITLE_B
// starts A and B in turn RUNS times each; each run is timed from
// CreateProcess until a visible top-level window whose title begins with the
// given text exists, then the program is ended. Prints each program's median
// and the median of the pair-by-pair ratios A/B.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD process;
  const char* title;
  bool found = false;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  if (owner == search.process && IsWindowVisible(window) &&
      std::string(title).rfind(search.title, 0) == 0) {
    search.found = true;
    return FALSE;
  }
  return TRUE;
}

// Seconds from the start to the window; negative when it never came.
double TimeToWindow(const std::string& program, const char* title) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string commandLine = "\"" + program + "\"";
  const std::string folder = program.substr(0, program.find_last_of('\\') + 1);
  LARGE_INTEGER frequency, begin, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    return -1;
  }
  Search search{process.dwProcessId, title};
  double seconds = -1;
  for (int i = 0; i < 30000 && !search.found; ++i) {
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(1);
  }
  QueryPerformanceCounter(&now);
  if (search.found) seconds = static_cast<double>(now.QuadPart - begin.QuadPart) / frequency.QuadPart;
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: start_probe RUNS PROGRAM_A TITLE_A PROGRAM_B TITLE_B\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> a, b, ratios;
  TimeToWindow(argv[2], argv[3]);  // the first start of each fills the system's caches
  TimeToWindow(argv[4], argv[5]);
  for (int i = 0; i < runs; ++i) {
    const double ta = TimeToWindow(argv[2], argv[3]);
    const double tb = TimeToWindow(argv[4], argv[5]);
    if (ta < 0 || tb < 0) {
      std::fprintf(stderr, "a window did not appear\n");
      return 1;
    }
    a.push_back(ta);
    b.push_back(tb);
    ratios.push_back(ta / tb);
  }
  std::printf("A median %.3f s (min %.3f, max %.3f)\n", Median(a), *std::min_element(a.begin(), a.end()),
              *std::max_element(a.begin(), a.end()));
  std::printf("B median %.3f s (min %.3f, max %.3f)\n", Median(b), *std::min_element(b.begin(), b.end()),
              *std::max_element(b.begin(), b.end()));
  std::printf("A/B median of %d pairs: %.2f\n", runs, Median(ratios));
  return 0;
}
