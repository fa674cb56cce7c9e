/*
 * Shows the about box with a logo and a link. Clicking either opens the build's home page through
 * the shell, and both show a tooltip with "Visit" and the address and switch the cursor to a hand.
 * The link shows the address without its scheme and trailing slash, is widened when that text does
 * not fit, and is drawn in the link colour over the dialog background.
 */
#include "ui/about_dlg.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/platform_path.h"
#include "platform/win32/unique_handles.h"
#include "ui/colours.h"
#include "ui/resource.h"
#include "version.h"

namespace {

// The maker's web address: the link opens it, the build sets it.
constexpr const char* kHomePage = REELTENDER_HOME_PAGE;

// The address as the link shows it: without the scheme and the last slash.
std::string LinkText(std::string address) {
  // Everything up to and including the first "://" is dropped; only one trailing slash is removed.
  if (const size_t scheme = address.find("://"); scheme != std::string::npos) address.erase(0, scheme + 3);
  if (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

}  // namespace

CAboutDlg::CAboutDlg(std::string version)
    : ui::CTrayDialog(IDD_ABOUTBOX),
      logo_(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_LOGO), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)),
      version_(std::move(version)),
      visitText_(std::string("Visit ") + kHomePage) {}

BOOL CAboutDlg::OnInitDialog() {
  // The bitmap loaded in the constructor is handed to the static control, which draws it.
  SendDlgItemMessageA(Handle(), IDC_ABOUT_LOGO, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_.Get()));
  ui::Tooltip& tooltip = CreateTooltip();
  tooltip.AddTool(Item(IDC_ABOUT_LINK), visitText_.c_str());
  tooltip.AddTool(Item(IDC_ABOUT_LOGO), visitText_.c_str());
  tooltip.Activate(true);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  SetDlgItemTextA(Handle(), IDC_ABOUT_VERSION, ("Version: " + version_ + " Freeware (MIT licence)").c_str());
  ShowLink();
  return TRUE;
}

void CAboutDlg::ShowLink() {
  const HWND link = Item(IDC_ABOUT_LINK);
  const std::string text = LinkText(kHomePage);
  SetWindowTextA(link, text.c_str());
  SIZE extent{};
  {
    // The text is measured with the control's own font, so the extent matches what the control
    // draws. The block limits the device context and the selected font to this measurement.
    const platform::win32::WindowDc dc(link);
    const platform::win32::SelectedObject font(dc.Get(), reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  }
  RECT place;
  GetWindowRect(link, &place);
  // The link is only ever widened, never narrowed; SWP_NOMOVE keeps its position and the height
  // stays as it is.
  if (extent.cx > place.right - place.left) {
    SetWindowPos(link, nullptr, 0, 0, extent.cx, place.bottom - place.top, SWP_NOMOVE | SWP_NOZORDER);
  }
}

bool CAboutDlg::OnCommand(int id, int code) {
  if ((id == IDC_ABOUT_LINK || id == IDC_ABOUT_LOGO) && code == STN_CLICKED) {
    ShellExecuteW(Handle(), L"open", platform::win32::WideFromUtf8(kHomePage).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
  }
  return false;
}

INT_PTR CAboutDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = false;
  if (message == WM_SETCURSOR) {
    // For WM_SETCURSOR, wParam is the window under the cursor, so only the link and the logo get
    // the hand.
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
    // Transparent drawing with a null brush leaves the dialog's background showing behind the
    // coloured link text. Other messages fall through to the base dialog.
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
  }
  return ui::CTrayDialog::OnMessage(message, wParam, lParam, handled);
}
