// The application: runs the main dialog modally and ends with it.
#include <windows.h>
#include <commctrl.h>

#include "platform/win32/platform_path.h"
#include "ui/reeltender_dlg.h"

namespace {

// What follows the program's own name, as WinMain's command line has it,
// but read wide: a demo's name keeps every character.
std::wstring ArgumentsOf(const wchar_t* line) {
  const wchar_t* p = line;
  if (*p == L'"') {
    ++p;
    while (*p != L'\0' && *p != L'"') ++p;
    if (*p == L'"') ++p;
  } else {
    while (*p != L'\0' && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CReeltenderDlg dialog(platform::win32::Utf8FromWide(ArgumentsOf(GetCommandLineW())));
  dialog.DoModal();
  return 0;
}
