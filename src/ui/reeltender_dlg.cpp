#include "ui/reeltender_dlg.h"

#include <commctrl.h>

#include <memory>
#include <vector>

#include "ui/about_dlg.h"
#include "ui/colours.h"
#include "ui/main_bindings.h"
#include "ui/main_tooltips.h"
#include "ui/owner_drawn_button.h"
#include "ui/resource.h"

namespace {

std::string ItemText(HWND control) {
  const int length = GetWindowTextLengthA(control);
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(control, buffer.data(), length + 1);
  return std::string(buffer.data());
}

platform::win32::UniqueGdiObject SolidBrush(COLORREF colour) {
  return platform::win32::UniqueGdiObject(CreateSolidBrush(colour));
}

}  // namespace

CReeltenderDlg::CReeltenderDlg(std::string commandLine)
    : ui::Dialog(IDD_REELTENDER_DIALOG),
      commandLine_(std::move(commandLine)),
      controller_(Ports{environment_, registry_, windows_, clock_,
                        [](const std::string& path) {
                          return std::make_unique<platform::win32::ProfileSettingsFile>(path);
                        }},
                  *this),
      blueBrush_(SolidBrush(colours::kLightBlue)),
      redBrush_(SolidBrush(colours::kLightRed)),
      greyBrush_(SolidBrush(colours::kGrey)) {}

BOOL CReeltenderDlg::OnInitDialog() { return controller_.OnInitDialog(commandLine_); }

void CReeltenderDlg::ShowFields(const DialogState& state) {
  DialogState copy = state;
  for (const TextBinding& b : kTextBindings) SetDlgItemTextA(Handle(), b.control, b.field(copy).c_str());
  for (const CheckBinding& b : kCheckBindings) {
    CheckDlgButton(Handle(), b.control, b.field(copy) ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CReeltenderDlg::TakeFields(DialogState& state) {
  for (const TextBinding& b : kTextBindings) b.field(state) = ItemText(Item(b.control));
  for (const CheckBinding& b : kCheckBindings) {
    b.field(state) = IsDlgButtonChecked(Handle(), b.control) == BST_CHECKED;
  }
}

void CReeltenderDlg::SelectSpeed(int index) {
  SendDlgItemMessageA(Handle(), IDC_SPEED, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int CReeltenderDlg::SelectedSpeed() {
  return static_cast<int>(SendDlgItemMessageA(Handle(), IDC_SPEED, CB_GETCURSEL, 0, 0));
}

int CReeltenderDlg::SelectedResolution() {
  return static_cast<int>(SendDlgItemMessageA(Handle(), IDC_RESOLUTION, CB_GETCURSEL, 0, 0));
}

void CReeltenderDlg::SetTitle(const std::string& title) { SetWindowTextA(Handle(), title.c_str()); }

void CReeltenderDlg::InitializeWindow() {
  // Registered for compatibility with other tools; nothing here uses them.
  RegisterWindowMessageA("WM_ERSTER_REELTENDER");
  RegisterWindowMessageA("WM_REELTENDER_VORDERGRUND");
  RegisterWindowMessageA("WM_REELTENDER_BMPS_VERSCHIEBEN");
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));

  for (const char* entry : kSpeedEntries) {
    SendDlgItemMessageA(Handle(), IDC_SPEED, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  for (const char* entry : kResolutionEntries) {
    SendDlgItemMessageA(Handle(), IDC_RESOLUTION, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(entry));
  }

  if (HMENU systemMenu = GetSystemMenu(Handle(), FALSE)) {
    char about[128] = {};
    if (LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, about, sizeof about) > 0) {
      AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, about);
    }
  }

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const auto icon = [&](int size) {
    return reinterpret_cast<LPARAM>(
        LoadImageA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, size, size, LR_SHARED));
  };
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, icon(GetSystemMetrics(SM_CXICON)));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, icon(GetSystemMetrics(SM_CXSMICON)));
}

void CReeltenderDlg::SetupTooltips() {
  ui::Tooltip& tooltip = CreateTooltip();
  tooltip.SetDelays(10, 10000);
  tooltip.SetBackground(colours::kLightBlue);
  for (const ControlTooltip& tip : kMainTooltips) tooltip.AddTool(Item(tip.control), tip.text);
  tooltip.Activate(true);
}

void CReeltenderDlg::EnableControl(int control, bool enabled) {
  EnableWindow(Item(control), enabled ? TRUE : FALSE);
}

void CReeltenderDlg::AddListLine(int control, const std::string& line) {
  SendDlgItemMessageA(Handle(), control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void CReeltenderDlg::ShowMessage(const std::string& text, const std::string& caption,
                                 MessageIcon) {
  MessageBoxA(Handle(), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

void CReeltenderDlg::BringToFront() {
  ShowWindow(Handle(), SW_SHOWMINIMIZED);
  ShowWindow(Handle(), SW_SHOWNORMAL);
}

void CReeltenderDlg::RequestClose() {
  PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

bool CReeltenderDlg::OnCommand(int id, int code) {
  switch (id) {
    case IDC_CLOSE:
    case ID_MENU_EXIT:
      controller_.OnCancel();
      return true;
    case IDC_MINIMIZE:
      ShowWindow(Handle(), SW_MINIMIZE);
      return true;
    case IDC_WINDOW_MENU:
      if (code == STN_DBLCLK) {
        controller_.OnCancel();
      } else if (code == STN_CLICKED) {
        ShowWindowMenu();
      }
      return true;
    case ID_MENU_ABOUT:
      ShowAbout();
      return true;
    default:
      return false;
  }
}

INT_PTR CReeltenderDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {
        ShowAbout();
        return 0;
      }
      break;
    case WM_DESTROY:
      controller_.OnDestroy();
      break;
    case kMsgCloseForNewDemo:
      controller_.OnNewCopyWithDemo();
      return 0;
    case kMsgBringToFront:
      controller_.OnNewCopyWithoutDemo();
      return 0;
    case WM_DRAWITEM:
      DrawOwnerDrawnButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      if (const HBRUSH brush = FieldBrush(GetDlgCtrlID(control))) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colours::kFieldText);
        return reinterpret_cast<INT_PTR>(brush);
      }
      break;
    }
    default:
      break;
  }
  handled = false;
  return 0;
}

HBRUSH CReeltenderDlg::FieldBrush(int control) {
  auto brush = [&](FieldColour colour) {
    switch (colour) {
      case FieldColour::LightBlue: return static_cast<HBRUSH>(blueBrush_.Get());
      case FieldColour::LightRed: return static_cast<HBRUSH>(redBrush_.Get());
      case FieldColour::Grey: break;
    }
    return static_cast<HBRUSH>(greyBrush_.Get());
  };
  switch (control) {
    case IDC_STEAM_EXE:
    case IDC_ACCOUNT:
      return brush(controller_.SteamFieldBrush());
    case IDC_DEMO_FILE:
    case IDC_MOD:
    case IDC_GAME:
    case IDC_CLIENT_NAME:
    case IDC_HLTV:
      return brush(controller_.DemoFieldBrush());
    case IDC_PLAYER_LIST:
      return brush(controller_.PlayerListBrush());
    default:
      return nullptr;
  }
}

void CReeltenderDlg::ShowWindowMenu() {
  platform::win32::UniqueMenu menu(
      LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ICON_MENU)));
  if (!menu) return;
  RECT window;
  GetWindowRect(Handle(), &window);
  TrackPopupMenu(GetSubMenu(menu.Get(), 0), TPM_LEFTALIGN | TPM_TOPALIGN, window.left + 1,
                 window.top + 21, 0, Handle(), nullptr);
}

void CReeltenderDlg::ShowAbout() {
  CAboutDlg about(controller_.ProgramVersion());
  about.DoModal(Handle());
}
