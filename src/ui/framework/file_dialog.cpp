/*
 * Wraps GetOpenFileNameW for UTF-8 callers. It converts the request's filter, initial file and
 * folder to wide strings, runs the Explorer-style dialog and converts the chosen path back.
 */
#include "ui/framework/file_dialog.h"

#include <commdlg.h>

#include "platform/win32/platform_path.h"

using platform::win32::Utf8FromWide;
using platform::win32::WideFromUtf8;

namespace ui {

std::optional<std::string> ChooseFileToOpen(HWND owner, const OpenFileRequest& request) {
  std::wstring filter = WideFromUtf8(request.filter);
  // The dialog wants NUL-separated pairs: "Configs (*.cfg)|*.cfg||" becomes "Configs (*.cfg)",
  // NUL, "*.cfg", NUL, NUL. The pushed NUL keeps the list ending in two NULs even when the text
  // lacks the trailing bars.
  for (wchar_t& c : filter) {
    if (c == L'|') c = L'\0';
  }
  filter.push_back(L'\0');

  // Room for a path beyond MAX_PATH, as the dialog gives them.
  std::wstring file = WideFromUtf8(request.initialFile);
  // The buffer holds the pre-filled name and receives the chosen path; its size is passed as
  // nMaxFile.
  file.resize(32768, L'\0');
  const std::wstring initialFolder = WideFromUtf8(request.initialFolder);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  // An empty folder becomes null, which leaves the choice of starting folder to the dialog.
  dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
  dialog.Flags = request.flags | OFN_EXPLORER;
  // Cancel and any dialog error both give nullopt.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  // c_str stops at the first NUL, which drops the buffer's unused tail.
  return Utf8FromWide(file.c_str());
}

}  // namespace ui
