#include "platform/win32/platform_path.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// Below this length every Win32 call takes a plain path (folder creation
// stops 12 characters short of MAX_PATH, for an 8.3 name inside).
constexpr size_t kPlainPathLimit = MAX_PATH - 12;

std::wstring WideFrom(const std::string& text, unsigned codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), n);
  return wide;
}

}  // namespace

std::wstring WideFromAnsi(const std::string& text) { return WideFrom(text, CP_ACP); }

std::wstring WideFromUtf8(const std::string& text) { return WideFrom(text, CP_UTF8); }

std::string Utf8FromWide(const std::wstring& text) {
  std::string utf8(text.size() * 3, '\0');
  utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                      utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

std::wstring PlatformPath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  if (wide.size() < kPlainPathLimit || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  // The long form takes no "..", "." or "/": the full path resolves them first.
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return wide;
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return wide;
  full.resize(written);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace platform::win32
