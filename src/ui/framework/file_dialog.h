// The common open-file dialog with a filter written as "Name|*.ext||".
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>

namespace ui {

struct OpenFileRequest {
  std::string filter;         // e.g. "Demos (*.dem)|*.dem||"
  std::string initialFolder;  // may be empty
  std::string initialFile;    // pre-filled name, may be empty
  DWORD flags = OFN_HIDEREADONLY;
};

// The chosen file's full path; empty when the user cancelled.
std::optional<std::string> ChooseFileToOpen(HWND owner, const OpenFileRequest& request);

}  // namespace ui
