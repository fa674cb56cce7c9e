#include "ui/reeltender_dlg.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "core/path.h"
#include "core/text.h"
#include "core/utf8.h"
#include "platform/win32/platform_path.h"
#include "ui/about_dlg.h"
#include "ui/browse_steam_accounts_dlg.h"
#include "ui/config_options_dlg.h"
#include "ui/dialog_tooltips.h"
#include "ui/startmovie_dialogs.h"
#include "ui/status_dlg.h"
#include "ui/fix_demo_options_dlg.h"
#include "ui/framework/dropped_files.h"
#include "ui/framework/file_dialog.h"
#include "ui/window_layout.h"
#include "ui/colours.h"
#include "ui/main_bindings.h"
#include "ui/main_tooltips.h"
#include "ui/skin.h"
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

CReeltenderDlg::CReeltenderDlg(std::string commandLine, HINSTANCE skinModule)
    // Unicode, so that the player list shows names in their own script.
    : ui::CTrayDialog(IDD_REELTENDER_DIALOG, Kind::Unicode),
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

  if (HMENU systemMenu = GetSystemMenu(Handle(), FALSE)) {
    char about[128] = {};
    if (LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, about, sizeof about) > 0) {
      AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(systemMenu, MF_STRING, IDM_LIBRARY, "Demo library...\tCtrl+L");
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

// The dropped files' names as program paths (the ANSI code page); a name the
// code page cannot spell is reached by its short form.
void CReeltenderDlg::OnDropFiles(HDROP drop) {
  std::vector<std::string> files;
  for (const std::wstring& name : ui::TakeDroppedFiles(drop)) {
    std::string file = platform::win32::ProgramPath(name);
    files.push_back(file.empty() ? platform::win32::AnsiFromWide(name) : file);
  }
  controller_.DropFiles(files);
}

void CReeltenderDlg::Render(const MainWindowModel& model) {
  const MainWindowModel* before = shown_ ? &*shown_ : nullptr;
  // True where the window does not show the model's value yet.
  const auto differs = [&](auto get) { return before == nullptr || get(*before) != get(model); };
  const HWND window = Handle();

  if (differs([](const MainWindowModel& m) { return m.title; })) {
    SetWindowTextA(window, model.title.c_str());
    InvalidateRect(window, nullptr, TRUE);  // the skin's caption shows it
  }
  for (const TextBinding& b : kTextBindings) {
    if (differs(b.field)) SetDlgItemTextA(window, b.control, b.field(model).c_str());
  }
  for (const CheckBinding& b : kCheckBindings) {
    if (differs([&](const MainWindowModel& m) { return m.options.*b.option; })) {
      CheckDlgButton(window, b.control, model.options.*b.option ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  for (const StateBinding& b : kRadioBindings) {
    if (differs([&](const MainWindowModel& m) { return m.*b.state; })) {
      CheckDlgButton(window, b.control, model.*b.state ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  for (const StateBinding& b : kEnabledBindings) {
    if (differs([&](const MainWindowModel& m) { return m.*b.state; })) EnableWindow(Item(b.control), model.*b.state);
  }
  for (const StateBinding& b : kShownBindings) {
    if (differs([&](const MainWindowModel& m) { return m.*b.state; })) {
      ShowWindow(Item(b.control), model.*b.state ? SW_SHOW : SW_HIDE);
    }
  }

  const bool speedsChanged = differs([](const MainWindowModel& m) { return m.speeds; });
  if (speedsChanged || differs([](const MainWindowModel& m) { return m.speed; })) {
    RenderList(IDC_SPEED, model.speeds, model.speed, speedsChanged);
  }
  const bool resolutionsChanged = differs([](const MainWindowModel& m) { return m.resolutions; });
  if (resolutionsChanged || differs([](const MainWindowModel& m) { return m.resolution; })) {
    RenderList(IDC_RESOLUTION, model.resolutions, model.resolution, resolutionsChanged);
  }
  if (differs([](const MainWindowModel& m) { return m.players; })) RenderPlayers(model.players);

  const bool tooltipsSetUp = model.tooltips && (before == nullptr || !before->tooltips);
  if (tooltipsSetUp || differs([](const MainWindowModel& m) { return m.fixDemoTooltip; })) {
    RenderTooltips(model, tooltipsSetUp);
  }
  if (differs([](const MainWindowModel& m) { return m.mapPictures; })) RenderPicture(model.mapPictures);
  if (differs([](const MainWindowModel& m) { return m.busy; })) {
    SetCursor(LoadCursorA(nullptr, model.busy ? IDC_WAIT : IDC_ARROW));
  }
  const bool progressShownChanged = differs([](const MainWindowModel& m) { return m.fixProgress.has_value(); });
  if (progressShownChanged || differs([](const MainWindowModel& m) { return m.fixProgress; })) {
    RenderProgress(model.fixProgress, progressShownChanged);
  }
  // The fields' colours come with their next paint.
  if (differs([](const MainWindowModel& m) {
        return std::tuple(m.steamColour, m.demoColour, m.playersColour);
      })) {
    InvalidateRect(window, nullptr, TRUE);
  }
  shown_ = model;
}

void CReeltenderDlg::ReadBack(MainWindowModel& model) {
  for (const CheckBinding& b : kCheckBindings) {
    model.options.*b.option = IsDlgButtonChecked(Handle(), b.control) == BST_CHECKED;
  }
  model.options.LaunchOptions = ItemText(Item(IDC_LAUNCH_OPTIONS));
  model.speed = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_SPEED, CB_GETCURSEL, 0, 0));
  model.resolution = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_RESOLUTION, CB_GETCURSEL, 0, 0));
  if (!shown_) return;
  shown_->options = model.options;
  shown_->speed = model.speed;
  shown_->resolution = model.resolution;
}

void CReeltenderDlg::RenderList(int control, const std::vector<std::string>& entries, int selected, bool refill) {
  if (refill) {
    SendDlgItemMessageA(Handle(), control, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) {
      SendDlgItemMessageA(Handle(), control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
  }
  SendDlgItemMessageA(Handle(), control, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// A name in UTF-8 (as newer clients write them) goes in as that Unicode
// text; any other line as bytes of the ANSI code page, as ever.
void CReeltenderDlg::RenderPlayers(const std::vector<std::string>& lines) {
  SendDlgItemMessageA(Handle(), IDC_PLAYER_LIST, LB_RESETCONTENT, 0, 0);
  for (const std::string& line : lines) {
    if (!utf8::IsUnicodeText(line)) {
      SendDlgItemMessageA(Handle(), IDC_PLAYER_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      continue;
    }
    const std::wstring wide = platform::win32::WideFromUtf8(line);
    SendDlgItemMessageW(Handle(), IDC_PLAYER_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
}

void CReeltenderDlg::RenderTooltips(const MainWindowModel& model, bool setUp) {
  if (setUp) AddStandardTooltips(*this, kMainTooltips);
  ui::Tooltip* tooltip = TooltipControl();
  if (tooltip == nullptr) return;
  tooltipTexts_[0] = model.fixDemoTooltip;
  tooltip->SetToolText(Item(IDC_FIX_DEMO), tooltipTexts_[0].c_str());
}

void CReeltenderDlg::RenderPicture(const std::vector<std::string>& files) {
  HANDLE image = nullptr;
  for (const std::string& file : files) {
    image = LoadImageW(nullptr, platform::win32::PlatformPath(file).c_str(), IMAGE_BITMAP, 0, 0,
                       LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (image != nullptr) {
      image = FitIntoPicture(static_cast<HBITMAP>(image));
      break;
    }
  }
  if (image == nullptr) {
    image = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_BUILTIN_MAP), IMAGE_BITMAP,
                       0, 0, LR_CREATEDIBSECTION);
  }
  const auto previous = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(
      Handle(), IDC_MAP_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image)));
  // The control holds one picture: release the one it showed before.
  if (previous != nullptr && previous != mapPicture_.Get()) DeleteObject(previous);
  mapPicture_ = platform::win32::UniqueGdiObject(image);
}

// A picture larger than its place (a game's overview is often 1024 x 768)
// is scaled down into it, keeping its proportions, centred on the window's
// background; a smaller one is shown as it is, centred by the control.
HBITMAP CReeltenderDlg::FitIntoPicture(HBITMAP image) {
  RECT place;
  GetClientRect(Item(IDC_MAP_PICTURE), &place);
  BITMAP size = {};
  GetObjectA(image, sizeof size, &size);
  const int width = place.right, height = place.bottom;
  if (size.bmWidth <= width && size.bmHeight <= height) return image;
  const double scale = std::min(static_cast<double>(width) / size.bmWidth,
                                static_cast<double>(height) / size.bmHeight);
  const int w = std::max(1, static_cast<int>(size.bmWidth * scale));
  const int h = std::max(1, static_cast<int>(size.bmHeight * scale));

  using namespace platform::win32;
  const UniqueGdiObject original(image);
  const WindowDc screen(Handle());
  const HBITMAP fitted = CreateCompatibleBitmap(screen.Get(), width, height);
  {
    const UniqueMemoryDc from(CreateCompatibleDC(screen.Get()));
    const UniqueMemoryDc to(CreateCompatibleDC(screen.Get()));
    const SelectedObject source(from.Get(), image);
    const SelectedObject target(to.Get(), fitted);
    const UniqueGdiObject background(CreateSolidBrush(colours::kSkin));
    FillRect(to.Get(), &place, static_cast<HBRUSH>(background.Get()));
    SetStretchBltMode(to.Get(), HALFTONE);
    SetBrushOrgEx(to.Get(), 0, 0, nullptr);
    StretchBlt(to.Get(), (width - w) / 2, (height - h) / 2, w, h, from.Get(), 0, 0, size.bmWidth, size.bmHeight,
               SRCCOPY);
  }
  return fitted;
}

// The fixer's progress bar on white; hidden, the skin beneath is painted anew.
void CReeltenderDlg::RenderProgress(std::optional<int> progress, bool visibilityChanged) {
  const HWND bar = Item(IDC_FIX_PROGRESS);
  if (visibilityChanged) {
    SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(bar, PBM_SETBKCOLOR, 0, RGB(255, 255, 255));
    ShowWindow(bar, progress ? SW_SHOW : SW_HIDE);
    if (!progress) InvalidateRect(Handle(), nullptr, TRUE);
  }
  if (progress) SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(*progress), 0);
}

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

void CReeltenderDlg::FocusFixDemo() {
  SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_FIX_DEMO)), TRUE);
}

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

void CReeltenderDlg::ShowStatus(const std::string& text) {
  status_ = std::make_unique<CReeltenderStatusDlg>();
  if (!status_->Create(Handle())) return;
  ShowWindow(status_->Handle(), SW_SHOW);
  SetDlgItemTextA(status_->Handle(), IDC_STATUS_TEXT, text.c_str());
  // The copy that follows blocks the message loop: paint now.
  UpdateWindow(status_->Handle());
}

void CReeltenderDlg::HideStatus() { status_.reset(); }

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
  request.flags = OFN_HIDEREADONLY | OFN_DONTADDTORECENT | OFN_FILEMUSTEXIST;
  return ui::ChooseFileToOpen(Handle(), request);
}

void CReeltenderDlg::ShowMessage(const std::string& text, const std::string& caption,
                                 MessageIcon) {
  ++messageBoxesOpen_;
  MessageBoxA(Handle(), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
  // A first paint held back while the box was open comes now.
  if (--messageBoxesOpen_ == 0 && firstPaintDeferred_) InvalidateRect(Handle(), nullptr, TRUE);
}

void CReeltenderDlg::BringToFront() {
  ShowWindow(Handle(), SW_SHOWMINIMIZED);
  ShowWindow(Handle(), SW_SHOWNORMAL);
}

void CReeltenderDlg::EndDialog(int result) {
  RemoveTrayIcon();
  ui::Dialog::EndDialog(result);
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
  handled = true;
  switch (message) {
    case WM_SIZE:
      // Minimised, the window lives in the tray; restored, it leaves it.
      if (wParam == SIZE_MINIMIZED) MinimizeToTray(IDR_MAINFRAME, controller_.WindowTitle());
      if (wParam == SIZE_RESTORED) RemoveTrayIcon();
      break;
    case WM_SYSCOMMAND:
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
      if (library_.get() == reinterpret_cast<CLibraryWindow*>(lParam)) library_.reset();
      return 0;
    case WM_DESTROY:
      controller_.OnDestroy();
      break;
    case WM_ENDSESSION:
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
      PaintSkin(reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_SETCURSOR:
      UpdateHover();
      break;
    case WM_NCHITTEST: {
      // Any free spot drags the window.
      const LRESULT hit = DefWindowProcA(Handle(), message, wParam, lParam);
      return hit == HTCLIENT || hit == HTBORDER ? HTCAPTION : hit;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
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
        SetTextColor(dc, id == IDC_CLIENT_NAME || id == IDC_HLTV ? RGB(0, 0, 0) : colours::kFieldText);
        // List boxes paint their lines opaque in the text background colour.
        LOGBRUSH fill = {};
        GetObjectA(brush, sizeof fill, &fill);
        SetBkColor(dc, fill.lbColor);
        return reinterpret_cast<INT_PTR>(brush);
      }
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
  skin_.PaintBackground(dc, collapsed, client);
  // The title on the skin's caption strip, between the window menu and the buttons.
  if (shown_ && !shown_->title.empty()) {
    const WindowLayout& layout = collapsed ? kCollapsedLayout : kExpandedLayout;
    RECT caption{kCaptionTextLeft, 0, layout.titleButtons.front().x - 4, kCaptionHeight};
    // The buttons paint with this window's device context (CS_PARENTDC):
    // its colours and font are theirs again afterwards.
    const int saved = SaveDC(dc);
    SelectObject(dc, titleFont_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, shown_->title.c_str(), -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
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
    if (inside && allowed && !hover_[i]) {
      hover_[i] = true;
      InvalidateRect(control, nullptr, FALSE);
    } else if (!inside && hover_[i]) {
      hover_[i] = false;
      InvalidateRect(control, nullptr, FALSE);
    }
  }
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
  TrackPopupMenu(GetSubMenu(menu.Get(), 0), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, window.left + 1,
                 window.top + 21, 0, Handle(), nullptr);
}

void CReeltenderDlg::ShowAbout() {
  CAboutDlg about(controller_.ProgramVersion());
  about.DoModal(Handle());
}
