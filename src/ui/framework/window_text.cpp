/*
 * Each helper converts at the boundary with WideFromUtf8 or Utf8FromWide and makes a single wide
 * API call.
 */
#include "ui/framework/window_text.h"

#include "platform/win32/platform_path.h"

using platform::win32::Utf8FromWide;
using platform::win32::WideFromUtf8;

namespace ui {

std::string TextOf(HWND window) {
  // One extra character for the terminator; the string is then cut to what GetWindowTextW actually
  // copied, which can be shorter.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

void PutText(HWND window, const std::string& text) { SetWindowTextW(window, WideFromUtf8(text).c_str()); }

void PutItemText(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextW(dialog, id, WideFromUtf8(text).c_str());
}

int ShowMessage(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
  return MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), flags);
}

LRESULT AddListLine(HWND dialog, int id, UINT message, const std::string& line) {
  const std::wstring wide = WideFromUtf8(line);
  // The wide string lives until the send returns; the result is the new line's index, or the
  // control's error code.
  return SendDlgItemMessageW(dialog, id, message, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

}  // namespace ui
