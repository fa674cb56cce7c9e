#include "ui/about_dlg.h"

#include <windows.h>
#include <shellapi.h>

#include "ui/colours.h"
#include "ui/resource.h"

CAboutDlg::CAboutDlg(std::string version)
    : ui::CTrayDialog(IDD_ABOUTBOX),
      version_(std::move(version)),
      visitText_(std::string("Visit ") + kHomePage) {}

BOOL CAboutDlg::OnInitDialog() {
  ui::Tooltip& tooltip = CreateTooltip();
  tooltip.AddTool(Item(IDC_ABOUT_LINK), visitText_.c_str());
  tooltip.AddTool(Item(IDC_ABOUT_LOGO), visitText_.c_str());
  tooltip.Activate(true);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  SetDlgItemTextA(Handle(), IDC_ABOUT_VERSION, ("Version: " + version_ + " Freeware").c_str());
  return TRUE;
}

bool CAboutDlg::OnCommand(int id, int code) {
  if ((id == IDC_ABOUT_LINK || id == IDC_ABOUT_LOGO) && code == STN_CLICKED) {
    ShellExecuteA(Handle(), "open", kHomePage, nullptr, nullptr, SW_SHOWNORMAL);
    return true;
  }
  return false;
}

INT_PTR CAboutDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = false;
  if (message == WM_SETCURSOR) {
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wParam));
    if (id == IDC_ABOUT_LINK || id == IDC_ABOUT_LOGO) {
      SetCursor(LoadCursorA(nullptr, IDC_HAND));
      handled = true;
      return TRUE;
    }
  } else if (message == WM_CTLCOLORSTATIC &&
             GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_ABOUT_LINK) {
    const HDC dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours::kLink);
    handled = true;
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
  }
  return ui::CTrayDialog::OnMessage(message, wParam, lParam, handled);
}
