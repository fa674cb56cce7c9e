/*
 * Runs the main dialog on the Win32 side. The constructor hands the platform ports and this
 * window, as MainView, to ReeltenderController, and the handlers here mostly forward commands,
 * system messages and the program's own messages to it. The controller drives the window back
 * through the MainView methods: rendering, reading back edits, sub-dialogs, status and message
 * boxes. This file keeps the painting: the skin background and caption title, skin buttons with a
 * hover state, and brushes for the coloured fields, all taken from shown_. It also owns at most
 * one library window and one status window.
 */
#include "ui/reeltender_dlg.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "core/path.h"
#include "core/text.h"
#include "platform/win32/platform_path.h"
#include "ui/about_dlg.h"
#include "ui/browse_steam_accounts_dlg.h"
#include "ui/config_options_dlg.h"
#include "ui/startmovie_dialogs.h"
#include "ui/status_dlg.h"
#include "ui/fix_demo_options_dlg.h"
#include "ui/framework/dropped_files.h"
#include "ui/framework/file_dialog.h"
#include "ui/framework/window_text.h"
#include "ui/window_layout.h"
#include "ui/colours.h"
#include "ui/skin.h"
#include "ui/resource.h"

namespace {

platform::win32::UniqueGdiObject SolidBrush(COLORREF colour) {
  return platform::win32::UniqueGdiObject(CreateSolidBrush(colour));
}

}  // namespace

// Members are built in declaration order, not in the order listed here. The port objects are
// declared before controller_, so they already exist when the controller receives them. The lambda
// makes a ProfileSettingsFile for each path it is given.
CReeltenderDlg::CReeltenderDlg(std::string commandLine, HINSTANCE skinModule)
    : ui::CTrayDialog(IDD_REELTENDER_DIALOG),
      commandLine_(std::move(commandLine)),
      controller_(Ports{environment_, registry_, windows_, clock_, shell_, attributes_, hook_,
                        [](const std::string& path) {
                          return std::make_unique<platform::win32::ProfileSettingsFile>(path);
                        }},
                  *this),
      skin_(skinModule),
      blueBrush_(SolidBrush(colours::kLightBlue)),
      redBrush_(SolidBrush(colours::kLightRed)),
      greyBrush_(SolidBrush(colours::kGrey)),
      whiteBrush_(SolidBrush(RGB(255, 255, 255))),
      // As Windows writes an active window's caption.
      titleFont_(CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma")) {}

// InitializeWindow runs first, so whatever the controller does at start-up meets a window that
// already has its icons, system menu entries and window-menu picture. The controller's answer
// becomes the WM_INITDIALOG result.
BOOL CReeltenderDlg::OnInitDialog() {
  InitializeWindow();
  return controller_.OnInitDialog(commandLine_);
}

void CReeltenderDlg::InitializeWindow() {
  // Registered for compatibility with other tools; nothing here uses them.
  RegisterWindowMessageA("WM_ERSTER_REELTENDER");
  RegisterWindowMessageA("WM_REELTENDER_VORDERGRUND");
  RegisterWindowMessageA("WM_REELTENDER_BMPS_VERSCHIEBEN");
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  // The skin's picture, not one the control would convert from the resource.
  SendDlgItemMessageA(Handle(), IDC_WINDOW_MENU, STM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(skin_.WindowMenuImage()));

  // The Library and About entries are added only when the about string loads; otherwise the system
  // menu stays as it is.
  if (HMENU systemMenu = GetSystemMenu(Handle(), FALSE)) {
    char about[128] = {};
    if (LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, about, sizeof about) > 0) {
      AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(systemMenu, MF_STRING, IDM_LIBRARY, "Demo library...\tCtrl+L");
      AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, about);
    }
  }

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  // LR_SHARED icons belong to the system and are never destroyed here. Each is loaded at the size
  // the system metrics give for large and small icons.
  const auto icon = [&](int size) {
    return reinterpret_cast<LPARAM>(
        LoadImageA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, size, size, LR_SHARED));
  };
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, icon(GetSystemMetrics(SM_CXICON)));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, icon(GetSystemMetrics(SM_CXSMICON)));
}

// Dropped names arrive as wide strings and reach the controller as UTF-8, in the order
// TakeDroppedFiles returns them.
void CReeltenderDlg::OnDropFiles(HDROP drop) {
  std::vector<std::string> files;
  for (const std::wstring& name : ui::TakeDroppedFiles(drop)) files.push_back(platform::win32::Utf8FromWide(name));
  controller_.DropFiles(files);
}

// The window rectangle is read before resizing, and SWP_NOMOVE keeps the top-left corner where it
// was, so the cursor target is relative to that corner. For example, a window at (100, 50) with
// cursorX 300 and cursorY 40 puts the cursor at (400, 90).
void CReeltenderDlg::LayOutPlayerList(bool collapsed, bool moveCursor) {
  const WindowLayout& layout = collapsed ? kCollapsedLayout : kExpandedLayout;
  RECT window;
  GetWindowRect(Handle(), &window);
  SetWindowPos(Handle(), nullptr, 0, 0, layout.width, layout.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const TitleButtonPlace& place : layout.titleButtons) {
    SetWindowPos(Item(place.control), nullptr, place.x, place.y, kTitleButtonSize,
                 kTitleButtonSize, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(Item(IDC_PLAYER_LIST), collapsed ? SW_HIDE : SW_SHOW);
  InvalidateRect(Handle(), nullptr, TRUE);
  if (moveCursor) SetCursorPos(window.left + layout.cursorX, window.top + layout.cursorY);
}

// With lParam TRUE, wParam is taken as a control handle, and the dialog manager moves the focus
// and updates the default button along with it.
void CReeltenderDlg::FocusFixDemo() {
  SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_FIX_DEMO)), TRUE);
}

// The sub-dialog receives a local Settings taken from the controller just before it opens. The
// return value is DoModal's, so callers compare it with the id the sub-dialog ended with.
int CReeltenderDlg::RunDialog(SubDialog which) {
  Settings settings = controller_.ProgramSettings();
  std::unique_ptr<ui::Dialog> dialog;
  switch (which) {
    case SubDialog::FixOptions: dialog = std::make_unique<CFixDemoOptionsDlg>(settings); break;
    case SubDialog::StartmovieSettings: dialog = std::make_unique<CStartmovieEinstellungen>(settings); break;
    case SubDialog::AviBitmap: dialog = std::make_unique<CAviBitmap>(settings); break;
    case SubDialog::ConfigOptions:
      dialog = std::make_unique<CConfigOptionsDlg>(settings, controller_.ProgramFolder());
      break;
    case SubDialog::SteamAccount:
      dialog = std::make_unique<CBrowseSteamAccounts>(registry_, settings, controller_.ProgramFolder());
      break;
  }
  return static_cast<int>(dialog->DoModal(Handle()));
}

// The previous status dialog object is released first. If creation fails, status_ keeps the new
// object, but nothing is shown.
void CReeltenderDlg::ShowStatus(const std::string& text) {
  status_ = std::make_unique<CReeltenderStatusDlg>();
  if (!status_->Create(Handle())) return;
  ShowWindow(status_->Handle(), SW_SHOW);
  ui::PutItemText(status_->Handle(), IDC_STATUS_TEXT, text);
  // The copy that follows blocks the message loop: paint now.
  UpdateWindow(status_->Handle());
}

void CReeltenderDlg::HideStatus() { status_.reset(); }

// ShowWindow's result reports whether the window was visible before the call.
bool CReeltenderDlg::MinimizeWindow() { return ShowWindow(Handle(), SW_MINIMIZE) != FALSE; }

std::optional<std::string> CReeltenderDlg::ChooseDemoFile(const std::string& initialFolder) {
  ui::OpenFileRequest request;
  request.filter = "Demos (*.dem)|*.dem||";
  request.initialFolder = initialFolder;
  // A file as the start point opens its folder with the file chosen.
  if (text::EndsWith(text::ToLower(initialFolder), ".dem")) {
    request.initialFolder = path::FolderOf(initialFolder);
    request.initialFile = path::FileNameOf(initialFolder);
  }
  // The filter separates its parts with "|", and a doubled "|" ends the list.
  request.flags = OFN_HIDEREADONLY | OFN_DONTADDTORECENT | OFN_FILEMUSTEXIST;
  return ui::ChooseFileToOpen(Handle(), request);
}

void CReeltenderDlg::ShowMessage(const std::string& text, const std::string& caption,
                                 MessageIcon) {
  // The count allows nested boxes. A box runs its own message loop, so a WM_PAINT can arrive while
  // it is open and be marked deferred. When the last box closes, the whole window is invalidated
  // so that a new WM_PAINT delivers the first paint to the controller.
  ++messageBoxesOpen_;
  ui::ShowMessage(Handle(), text, caption, MB_OK | MB_ICONINFORMATION);
  // A first paint held back while the box was open comes now.
  if (--messageBoxesOpen_ == 0 && firstPaintDeferred_) InvalidateRect(Handle(), nullptr, TRUE);
}

// Both calls pass through OnMessage's WM_SIZE handling: minimising puts the window in the tray,
// and restoring takes it out again.
void CReeltenderDlg::BringToFront() {
  ShowWindow(Handle(), SW_SHOWMINIMIZED);
  ShowWindow(Handle(), SW_SHOWNORMAL);
}

void CReeltenderDlg::EndDialog(int result) {
  // The tray icon is removed before the dialog ends, because no WM_SIZE restore will arrive to
  // remove it.
  RemoveTrayIcon();
  ui::Dialog::EndDialog(result);
}

void CReeltenderDlg::RequestClose() {
  // The close is posted, not sent, so it runs after the current handler returns, as the same
  // IDCANCEL command a dialog gets from Escape.
  PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Returning true marks the command as handled here; false leaves it to the base class. code is the
// notification: a double click on the window-menu static closes, a single click opens the menu.
// The play and view buttons react only to BN_CLICKED, while the other ids act on any notification.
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
    case IDC_LIBRARY:
    case ID_MENU_LIBRARY:
      OpenLibrary();
      return true;
    case IDC_PLAYDEMO:
    case IDC_VIEWDEMO:
      if (code == BN_CLICKED) controller_.ChooseDemoCommand(id == IDC_PLAYDEMO);
      return true;
    case IDC_PLAY:
      controller_.PlayDemo();
      return true;
    case IDC_FIX_DEMO:
      controller_.FixDemo();
      return true;
    case IDC_OPTIONS:
      controller_.EditConfigOptions();
      return true;
    case IDC_BROWSE_STEAM:
      controller_.BrowseSteam();
      return true;
    case IDC_BROWSE_DEMO:
      controller_.BrowseDemo();
      return true;
    case IDC_TOGGLE_PLAYERS:
      controller_.TogglePlayerList();
      return true;
    default:
      return false;
  }
}

void CReeltenderDlg::OnUnexpectedFailure(const char* what) {
  controller_.LogUnexpectedFailure(what);
  CTrayDialog::OnUnexpectedFailure(what);
}

INT_PTR CReeltenderDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // Cases that break still reach CTrayDialog::OnMessage with handled already set; cases that
  // return give their own answer.
  handled = true;
  switch (message) {
    case WM_SIZE:
      // Minimised, the window lives in the tray; restored, it leaves it.
      if (wParam == SIZE_MINIMIZED) MinimizeToTray(IDR_MAINFRAME, controller_.WindowTitle());
      if (wParam == SIZE_RESTORED) RemoveTrayIcon();
      break;
    case WM_SYSCOMMAND:
      // System command ids are compared after clearing the low four bits, which the system uses
      // for itself.
      if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {
        ShowAbout();
        return 0;
      }
      if ((wParam & 0xFFF0) == IDM_LIBRARY) {
        OpenLibrary();
        return 0;
      }
      break;
    case kMsgLibraryClosed:
      // Only the current library window is released, so a late notice from a window that has since
      // been replaced does nothing.
      if (library_.get() == reinterpret_cast<CLibraryWindow*>(lParam)) library_.reset();
      return 0;
    case WM_DESTROY:
      controller_.OnDestroy();
      break;
    case WM_ENDSESSION:
      // wParam is TRUE only when the session really ends; a cancelled shutdown is ignored.
      if (wParam != FALSE) controller_.OnSessionEnd();
      return 0;
    case kMsgCloseForNewDemo:
      controller_.OnNewCopyWithDemo();
      return 0;
    case kMsgBringToFront:
      controller_.OnNewCopyWithoutDemo();
      return 0;
    case kMsgOrganizeRecordings:
      controller_.OrganizeStartmovieOutput();
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_PAINT:
      // The first paint lays the window out; the buttons take their images' size.
      // A paint while a start-up message box is open is not the first: the
      // window is shown once the box is answered.
      firstPaintDeferred_ = messageBoxesOpen_ > 0;
      if (!firstPaintDeferred_) controller_.OnFirstPaint();
      SizeSkinButtons();
      break;
    case WM_ERASEBKGND:
      // Returning TRUE reports the background as erased, so the skin is not painted over.
      PaintSkin(reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_SETCURSOR:
      UpdateHover();
      break;
    case WM_NCHITTEST: {
      // Any free spot drags the window.
      const LRESULT hit = DefWindowProcA(Handle(), message, wParam, lParam);
      // HTBORDER becomes a caption as well, so only the real non-client parts keep their own
      // behaviour; other results, such as HTCLOSE, pass through unchanged.
      return hit == HTCLIENT || hit == HTBORDER ? HTCAPTION : hit;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // The button's index in kSkinButtons, found by pointer difference, is also its slot in
      // hover_. Owner-drawn controls that are not skin buttons go to the base class.
      const SkinButton* button = FindSkinButton(static_cast<int>(item.CtlID));
      if (button == nullptr) break;
      skin_.DrawButton(item, *button, hover_[button - kSkinButtons.data()]);
      return TRUE;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      // An open drop-down list belongs to its combo box, not to the window,
      // and keeps the system's colours (its id, 1000, is the Steam field's).
      if (GetParent(reinterpret_cast<HWND>(lParam)) != Handle()) break;
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      if (const HBRUSH brush = FieldBrush(id)) {
        // The client name and HLTV fields use black text on their coloured brush.
        SetTextColor(dc, id == IDC_CLIENT_NAME || id == IDC_HLTV ? RGB(0, 0, 0) : colours::kFieldText);
        // List boxes paint their lines opaque in the text background colour.
        LOGBRUSH fill = {};
        GetObjectA(brush, sizeof fill, &fill);
        SetBkColor(dc, fill.lbColor);
        return reinterpret_cast<INT_PTR>(brush);
      }
      // The launch options field is not coloured by FieldBrush, so it gets its own white
      // background.
      if (id == IDC_LAUNCH_OPTIONS) {
        SetTextColor(dc, colours::kFieldText);
        return reinterpret_cast<INT_PTR>(whiteBrush_.Get());
      }
      // Everything else lets the skin show through.
      return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
    }
    default:
      break;
  }
  return ui::CTrayDialog::OnMessage(message, wParam, lParam, handled);
}

void CReeltenderDlg::PaintSkin(HDC dc) {
  RECT client;
  GetClientRect(Handle(), &client);
  const bool collapsed = controller_.PlayerListCollapsed();
  // The background follows the controller's collapsed state. The title comes from shown_, so
  // nothing is written before the first Render.
  skin_.PaintBackground(dc, collapsed, client);
  // The title on the skin's caption strip, between the window menu and the buttons.
  if (shown_ && !shown_->title.empty()) {
    const WindowLayout& layout = collapsed ? kCollapsedLayout : kExpandedLayout;
    // The caption ends 4 pixels left of the first title button in the current layout. Longer
    // titles end in an ellipsis, and "&" is drawn as it is.
    RECT caption{kCaptionTextLeft, 0, layout.titleButtons.front().x - 4, kCaptionHeight};
    // The buttons paint with this window's device context (CS_PARENTDC):
    // its colours and font are theirs again afterwards.
    const int saved = SaveDC(dc);
    SelectObject(dc, titleFont_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, platform::win32::WideFromUtf8(shown_->title).c_str(), -1, &caption,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    RestoreDC(dc, saved);
  }
  // These statics are drawn over the new background.
  for (int control : {IDC_HLTV, IDC_MAP_FRAME, IDC_HLTV_FRAME, IDC_CLIENT_NAME}) {
    InvalidateRect(Item(control), nullptr, TRUE);
  }
}

void CReeltenderDlg::SizeSkinButtons() {
  for (const SkinButton& button : kSkinButtons) {
    // A button whose image could not be loaded keeps its size from the template.
    const std::optional<SIZE> image = skin_.ButtonSize(button);
    if (!image) continue;
    const SIZE size = *image;
    RECT r;
    GetWindowRect(Item(button.control), &r);
    // Buttons already at their image's size are skipped, so the repeated WM_PAINT calls do not
    // keep resizing them.
    if (r.right - r.left == size.cx && r.bottom - r.top == size.cy) continue;
    SetWindowPos(Item(button.control), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// A button under the cursor shows its pressed image; "Play" and "Fix demo"
// only while they can be used.
void CReeltenderDlg::UpdateHover() {
  POINT cursor;
  GetCursorPos(&cursor);
  for (size_t i = 0; i < kSkinButtons.size(); ++i) {
    const SkinButton& button = kSkinButtons[i];
    const HWND control = Item(button.control);
    RECT r;
    GetWindowRect(control, &r);
    const bool inside = PtInRect(&r, cursor) != FALSE;
    const bool allowed = !button.hoverOnlyWhenEnabled || IsWindowEnabled(control);
    // Only changes of state invalidate, without erasing, so moving inside a button does not
    // repaint it. A hovered button that becomes disabled keeps its hover state until the cursor
    // leaves.
    if (inside && allowed && !hover_[i]) {
      hover_[i] = true;
      InvalidateRect(control, nullptr, FALSE);
    } else if (!inside && hover_[i]) {
      hover_[i] = false;
      InvalidateRect(control, nullptr, FALSE);
    }
  }
}

// Before the first Render there is no shown_, so the Steam and demo fields are light red and the
// player list grey. Any colour other than light blue or light red gives grey. Controls not listed
// get null, which sends OnMessage on to its own cases.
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
      return brush(shown_ ? shown_->steamColour : FieldColour::LightRed);
    case IDC_DEMO_FILE:
    case IDC_MOD:
    case IDC_GAME:
    case IDC_CLIENT_NAME:
    case IDC_HLTV:
      return brush(shown_ ? shown_->demoColour : FieldColour::LightRed);
    case IDC_PLAYER_LIST:
      return brush(shown_ ? shown_->playersColour : FieldColour::Grey);
    default:
      return nullptr;
  }
}

void CReeltenderDlg::OpenLibrary() {
  // A library object whose window no longer exists has a null handle and is replaced below.
  if (library_ && library_->Handle() != nullptr) {
    if (IsIconic(library_->Handle())) ShowWindow(library_->Handle(), SW_RESTORE);
    SetForegroundWindow(library_->Handle());
    return;
  }
  library_ = std::make_unique<CLibraryWindow>(controller_);
  if (!library_->Create(Handle())) {
    library_.reset();
    return;
  }
  ShowWindow(library_->Handle(), SW_SHOW);
}

bool CReeltenderDlg::PreTranslateMessage(MSG& message) {
  // Ctrl+L opens the library only for messages whose window passes Holds. Otherwise the library
  // window sees the message first, then the base class.
  if (IsLibraryShortcut(message) && Holds(message.hwnd)) {
    OpenLibrary();
    return true;
  }
  if (library_ && library_->RouteMessage(message)) return true;
  return ui::CTrayDialog::PreTranslateMessage(message);
}

void CReeltenderDlg::ShowWindowMenu() {
  platform::win32::UniqueMenu menu(
      LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ICON_MENU)));
  if (!menu) return;
  RECT window;
  GetWindowRect(Handle(), &window);
  // Without TPM_RETURNCMD, the chosen item arrives as WM_COMMAND, where OnCommand handles
  // ID_MENU_ABOUT, ID_MENU_EXIT and ID_MENU_LIBRARY. The menu object outlives the call because
  // TrackPopupMenu returns only once the menu closes.
  TrackPopupMenu(GetSubMenu(menu.Get(), 0), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, window.left + 1,
                 window.top + 21, 0, Handle(), nullptr);
}

void CReeltenderDlg::ShowAbout() {
  // The about box is modal and shows the version the controller reports.
  CAboutDlg about(controller_.ProgramVersion());
  about.DoModal(Handle());
}
