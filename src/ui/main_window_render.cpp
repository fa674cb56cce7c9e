// The main window's rendering: the model into the controls, only what
// differs from what they show, and the user's edits back into the model.
#include "ui/reeltender_dlg.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win32/platform_path.h"
#include "ui/framework/window_text.h"
#include "ui/colours.h"
#include "ui/dialog_tooltips.h"
#include "ui/main_bindings.h"
#include "ui/main_tooltips.h"
#include "ui/resource.h"

// Each part of the model is compared with shown_, the model rendered last time, and only the
// controls whose value changed are written. With no earlier model, every differs check is true, so
// the first call writes everything. The whole model becomes shown_ only at the end, so a second
// call with an identical model changes nothing.
void CReeltenderDlg::Render(const MainWindowModel& model) {
  const MainWindowModel* before = shown_ ? &*shown_ : nullptr;
  // True where the window does not show the model's value yet.
  const auto differs = [&](auto get) { return before == nullptr || get(*before) != get(model); };
  const HWND window = Handle();

  // PaintSkin draws the title from shown_, not from the window text. That still works because the
  // invalidation only queues a paint, which runs after shown_ has been updated below.
  if (differs([](const MainWindowModel& m) { return m.title; })) {
    ui::PutText(window, model.title);
    InvalidateRect(window, nullptr, TRUE);  // the skin's caption shows it
  }
  for (const TextBinding& b : kTextBindings) {
    if (differs(b.field)) ui::PutItemText(window, b.control, b.field(model));
  }
  for (const CheckBinding& b : kCheckBindings) {
    // b.option is a pointer to a member of the model's options; the same member is read back by
    // ReadBack.
    if (differs([&](const MainWindowModel& m) { return m.options.*b.option; })) {
      CheckDlgButton(window, b.control, model.options.*b.option ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  // Radio buttons and the enabled and shown states below point at members of the model itself, not
  // of its options.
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

  // A changed entry list refills the combo box, and refilling clears the selection, so RenderList
  // always sets the index again. A changed index alone only moves the selection.
  const bool speedsChanged = differs([](const MainWindowModel& m) { return m.speeds; });
  if (speedsChanged || differs([](const MainWindowModel& m) { return m.speed; })) {
    RenderList(IDC_SPEED, model.speeds, model.speed, speedsChanged);
  }
  const bool resolutionsChanged = differs([](const MainWindowModel& m) { return m.resolutions; });
  if (resolutionsChanged || differs([](const MainWindowModel& m) { return m.resolution; })) {
    RenderList(IDC_RESOLUTION, model.resolutions, model.resolution, resolutionsChanged);
  }
  // The player list is rebuilt whole whenever any line differs.
  if (differs([](const MainWindowModel& m) { return m.players; })) RenderPlayers(model.players);

  // Tooltips are set up whenever the flag turns true: on the first model, or after a model where
  // it was false. Otherwise only the two changing texts are refreshed. For example, models with
  // tooltips false, true, true set up on the second; the third touches them only if fixDemoTooltip
  // or playTooltip changed.
  const bool tooltipsSetUp = model.tooltips && (before == nullptr || !before->tooltips);
  if (tooltipsSetUp || differs([](const MainWindowModel& m) { return std::tie(m.fixDemoTooltip, m.playTooltip); })) {
    RenderTooltips(model, tooltipsSetUp);
  }
  if (differs([](const MainWindowModel& m) { return m.mapPictures; })) RenderPicture(model.mapPictures);
  if (differs([](const MainWindowModel& m) { return m.busy; })) {
    SetCursor(LoadCursorA(nullptr, model.busy ? IDC_WAIT : IDC_ARROW));
  }
  // Whether the bar is visible depends on fixProgress holding a value. A change from nullopt to 0
  // also sets the range, colour and visibility, while a change from 40 to 55 only moves the
  // position.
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
  // Stored last, so every check above compared against the previous model. ReadBack later copies
  // the user's edits into this copy.
  shown_ = model;
}

// Copies what the user edits directly into the model: check boxes, the launch options text and the
// two combo selections. It also mirrors them into shown_, so the next Render does not mistake the
// user's own edits for changes and write them back.
void CReeltenderDlg::ReadBack(MainWindowModel& model) {
  for (const CheckBinding& b : kCheckBindings) {
    model.options.*b.option = IsDlgButtonChecked(Handle(), b.control) == BST_CHECKED;
  }
  model.options.LaunchOptions = ui::TextOf(Item(IDC_LAUNCH_OPTIONS));
  // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected, so speed and resolution can
  // come back as -1.
  model.speed = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_SPEED, CB_GETCURSEL, 0, 0));
  model.resolution = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_RESOLUTION, CB_GETCURSEL, 0, 0));
  // Before the first Render there is no shown_ to keep in step.
  if (!shown_) return;
  shown_->options = model.options;
  shown_->speed = model.speed;
  shown_->resolution = model.resolution;
}

// The selection is set even without a refill. Passing -1 as selected clears it.
void CReeltenderDlg::RenderList(int control, const std::vector<std::string>& entries, int selected, bool refill) {
  if (refill) {
    SendDlgItemMessageA(Handle(), control, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) ui::AddListLine(Handle(), control, CB_ADDSTRING, entry);
  }
  SendDlgItemMessageA(Handle(), control, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CReeltenderDlg::RenderPlayers(const std::vector<std::string>& lines) {
  SendDlgItemMessageW(Handle(), IDC_PLAYER_LIST, LB_RESETCONTENT, 0, 0);
  for (const std::string& line : lines) ui::AddListLine(Handle(), IDC_PLAYER_LIST, LB_ADDSTRING, line);
}

// When TooltipControl gives null, the texts are dropped. shown_ still records them, so they are
// sent again only after they next change.
void CReeltenderDlg::RenderTooltips(const MainWindowModel& model, bool setUp) {
  if (setUp) AddStandardTooltips(*this, kMainTooltips);
  ui::Tooltip* tooltip = TooltipControl();
  if (tooltip == nullptr) return;
  tooltip->SetToolText(Item(IDC_FIX_DEMO), model.fixDemoTooltip);
  tooltip->SetToolText(Item(IDC_PLAY), model.playTooltip);
}

// Each file is tried in order, and the first that loads as a bitmap is fitted and shown. If none
// loads, including an empty list, the built-in map resource is used. The control's old image is
// deleted here only when it is not the bitmap held by mapPicture_, which mapPicture_ then
// replaces, so the same bitmap is never deleted twice.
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
  // For example, a 1024 x 768 picture in a 256 x 192 place gives scale min(0.25, 0.25) = 0.25 and
  // a 256 x 192 copy at (0, 0). In a 256 x 256 place, the same copy is drawn 32 pixels down.
  if (size.bmWidth <= width && size.bmHeight <= height) return image;
  const double scale = std::min(static_cast<double>(width) / size.bmWidth,
                                static_cast<double>(height) / size.bmHeight);
  // The max with 1 keeps a very thin picture at least one pixel wide or high.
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
    // After switching to HALFTONE, GDI requires the brush origin to be set again; otherwise the
    // halftone pattern can be misaligned.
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
    // The range and white background are set again each time the bar appears or disappears, and
    // positions are meant to be percentages from 0 to 100.
    SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(bar, PBM_SETBKCOLOR, 0, RGB(255, 255, 255));
    ShowWindow(bar, progress ? SW_SHOW : SW_HIDE);
    if (!progress) InvalidateRect(Handle(), nullptr, TRUE);
  }
  if (progress) SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(*progress), 0);
}
