// The application: runs the main dialog modally and ends with it.
#include <windows.h>
#include <commctrl.h>

#include "ui/reeltender_dlg.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CReeltenderDlg dialog(commandLine != nullptr ? commandLine : "");
  dialog.DoModal();
  return 0;
}
