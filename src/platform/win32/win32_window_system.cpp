/*
 * Implements the window-system port over FindWindow, FindWindowEx and each process's image path. A
 * WindowHandle is the HWND cast to an integer, and Found turns a null HWND into an empty optional.
 */
#include <cwchar>

#include "platform/win32/platform_path.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

namespace {

std::optional<WindowHandle> Found(HWND window) {
  if (window == nullptr) return std::nullopt;
  return reinterpret_cast<WindowHandle>(window);
}

}  // namespace

std::optional<WindowHandle> Win32WindowSystem::FindByClass(const std::string& windowClass) {
  return Found(FindWindowA(windowClass.c_str(), nullptr));
}

std::optional<WindowHandle> Win32WindowSystem::FindByClassOfProgram(const std::string& windowClass,
                                                                     const std::string& programName) {
  // Passing the previous window to FindWindowExA resumes the search after it, so each top-level
  // window of the class is visited once.
  for (HWND window = FindWindowExA(nullptr, nullptr, windowClass.c_str(), nullptr); window != nullptr;
       window = FindWindowExA(nullptr, window, windowClass.c_str(), nullptr)) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    // Windows whose process cannot be opened are skipped, not reported.
    if (process == nullptr) continue;
    // 32768 characters holds the longest extended-length path; size is counted in characters.
    wchar_t image[32768] = {};
    DWORD size = sizeof image / sizeof image[0];
    const bool named = QueryFullProcessImageNameW(process, 0, image, &size) != FALSE;
    CloseHandle(process);
    // Only the part after the last backslash is compared, without regard to case; a path with no
    // backslash is compared whole.
    const wchar_t* name = std::wcsrchr(image, L'\\');
    if (named && lstrcmpiW(name ? name + 1 : image, WideFromUtf8(programName).c_str()) == 0) return Found(window);
  }
  return std::nullopt;
}

std::optional<WindowHandle> Win32WindowSystem::FindByTitle(const std::string& title) {
  return Found(FindWindowW(nullptr, WideFromUtf8(title).c_str()));
}

bool Win32WindowSystem::Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  return PostMessageA(reinterpret_cast<HWND>(window), message, wParam, lParam) != FALSE;
}

void Win32WindowSystem::Close(WindowHandle window) {
  // SendMessageA returns only after the window procedure has handled WM_CLOSE.
  SendMessageA(reinterpret_cast<HWND>(window), WM_CLOSE, 0, 0);
}

}  // namespace platform::win32
