/*
 * Runs the modeless library window: a virtual list of demos, a timeline pane below a draggable
 * split, a search box, adding and removing folders, dropped files and a context menu. The list and
 * its search live in the library object the host makes; its callback posts kMsgLibraryRead, and
 * the window then pulls reports and refreshes. Both lists ask for each cell through
 * LVN_GETDISPINFOW and are never filled with text. Placement, column widths and the pane's height
 * go to the settings at WM_DESTROY and come back in OnInitDialog. At WM_NCDESTROY the owner is
 * told that it may let go of the object.
 */
#include "ui/library_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/path.h"
#include "core/program_identity.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/win32/platform_path.h"
#include "platform/win32/unique_handles.h"
#include "library/demo_search.h"
#include "ui/framework/dropped_files.h"
#include "ui/framework/tooltip.h"
#include "ui/framework/window_text.h"
#include "ui/resource.h"

namespace {

using platform::win32::Utf8FromWide;
using platform::win32::WideFromUtf8;

// Posted by the callback given to MakeLibrary, so reports are taken on the window's own thread.
constexpr UINT kMsgLibraryRead = WM_APP + 202;
constexpr int kMargin = 8;
// One default width per library column, in column order; the static_assert keeps both counts
// equal.
constexpr int kDefaultWidths[] = {170, 130, 90, 120, 70, 55, 50, 60, 260, 45, 50, 55, 40};
static_assert(std::size(kDefaultWidths) == kLibraryColumnTitles.size());
// Menu ids from 41000 onward stand for the folders in UserFolders order, at most 1000 of them.
constexpr UINT kRemoveFolderFirst = 41000;
// The split between the list and the timeline pane, and the least either keeps.
constexpr int kSplit = 6;
constexpr int kLeastTimeline = 40;
constexpr int kLeastList = 60;
// Widths for the time, round and event text columns, the order LVN_GETDISPINFOW serves them in.
constexpr int kTimelineWidths[] = {55, 50, 560};
static_assert(std::size(kTimelineWidths) == kTimelineColumnTitles.size());
// Marked events take the yellow background, and round rows the blue one when not marked.
constexpr COLORREF kRoundRowColour = RGB(225, 232, 245);
constexpr COLORREF kMarkedRowColour = RGB(255, 236, 150);

// Unicode text on the clipboard; nothing when it cannot be opened.
void PutOnClipboard(HWND owner, const std::wstring& text) {
  // An empty text leaves the clipboard untouched.
  if (text.empty() || !OpenClipboard(owner)) return;
  EmptyClipboard();
  // Counts the terminator: "abc" needs 4 wide characters, 8 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // On success the clipboard owns the memory; only a failed hand-over frees it here.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

void InsertColumn(HWND list, size_t index, const char* title, int width, bool right) {
  std::wstring text = WideFromUtf8(title);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = right ? LVCFMT_RIGHT : LVCFMT_LEFT;
  column.cx = width;
  column.pszText = text.data();
  SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

// Truncates to fit and always terminates: a size of 5 and "abcdefg" give "abcd".
void CopyInto(const std::wstring& text, wchar_t* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, n);
  buffer[n] = L'\0';
}

}  // namespace

CLibraryWindow::CLibraryWindow(LibraryHost& host)
    : ui::Dialog(IDD_LIBRARY), host_(host) {}

CLibraryWindow::~CLibraryWindow() {
  library_.reset();  // stops the worker before the window goes
  // Destroy runs the WM_DESTROY handling if the window still exists.
  Destroy();
}

BOOL CLibraryWindow::OnInitDialog() {
  const HWND list = List();
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_HEADERDRAGDROP);
  Settings settings = host_.ProgramSettings();
  std::vector<int> widths(std::begin(kDefaultWidths), std::end(kDefaultWidths));
  const std::string stored = settings.Read(settings::kLibraryColumns);
  // Parses "170,130,,90": an empty or out-of-range entry keeps the default, missing entries keep
  // theirs, and entries past the last column are ignored.
  for (size_t i = 0, at = 0; i < widths.size() && at < stored.size(); ++i) {
    const size_t comma = std::min(stored.find(',', at), stored.size());
    const int width = std::atoi(stored.substr(at, comma - at).c_str());
    if (width > 0 && width < 4000) widths[i] = width;
    at = comma + 1;
  }
  for (size_t i = 0; i < kLibraryColumnTitles.size(); ++i) {
    const auto c = static_cast<LibraryColumn>(i);
    // Numeric columns are right-aligned.
    const bool number = c == LibraryColumn::Size || c == LibraryColumn::Time || c == LibraryColumn::Players ||
                        c == LibraryColumn::Kills || c == LibraryColumn::Rounds || c == LibraryColumn::Score ||
                        c == LibraryColumn::Chat;
    InsertColumn(list, i, kLibraryColumnTitles[i], widths[i], number);
  }
  ListView_SetExtendedListViewStyle(Timeline(), LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  for (size_t i = 0; i < kTimelineColumnTitles.size(); ++i) {
    // The time and round columns, the first two, are right-aligned.
    InsertColumn(Timeline(), i, kTimelineColumnTitles[i], kTimelineWidths[i], i < 2);
  }
  for (const char* name : kTimelineShowNames) {
    SendDlgItemMessageW(Handle(), IDC_TIMELINE_SHOW, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(name).c_str()));
  }
  SendDlgItemMessageW(Handle(), IDC_TIMELINE_SHOW, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageW(Handle(), IDC_TIMELINE_PLAYER, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Player"));
  // An absent or non-numeric value gives 0, for which LayOut picks two fifths of the room.
  timelineHeight_ = std::atoi(settings.Read(settings::kLibraryTimelineHeight).c_str());
  ui::Tooltip& tooltip = CreateTooltip();
  // A maximum width lets the multi-line help texts wrap at their line breaks.
  SendMessageW(tooltip.Handle(), TTM_SETMAXTIPWIDTH, 0, 420);
  tooltip.SetDelays(500, 30000);
  tooltip.AddTool(Item(IDC_LIBRARY_SEARCH), kSearchHelp);
  tooltip.AddTool(Item(IDC_TIMELINE_PLAY),
                  "Starts the game a few seconds before the event (LeadSeconds in Reeltender.ini),\n"
                  "a round's row at the round's start. Enter and a double-click do the same.");
  tooltip.AddTool(Item(IDC_TIMELINE_PLAYER), "Only the events whose text holds this name");
  SetDlgItemTextW(Handle(), IDC_LIBRARY_ADD, L"Add folder\u2026");
  SetDlgItemTextW(Handle(), IDC_LIBRARY_REMOVE, L"Remove folder\u2026");
  CheckDlgButton(Handle(), IDC_LIBRARY_OPEN_WITH, host_.DemFilesOffered() ? BST_CHECKED : BST_UNCHECKED);
  const HWND window = Handle();
  // The callback captures the window handle rather than this and only posts, so it touches no
  // member.
  library_ = host_.MakeLibrary([window] { PostMessageW(window, kMsgLibraryRead, 0, 0); });
  library_->Open();
  // The order matters: placement before layout, and library_ must exist before Refresh and
  // ShowTimeline read its list.
  RestorePlacement();
  LayOut();
  Refresh();
  ShowTimeline();
  return TRUE;
}

void CLibraryWindow::RestorePlacement() {
  int x = 0, y = 0, width = 0, height = 0;
  const std::string stored = host_.ProgramSettings().Read(settings::kLibraryPlacement);
  // Needs all four numbers and at least 200 by 150; anything else keeps the template's placement.
  if (std::sscanf(stored.c_str(), "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || width < 200 || height < 150) {
    return;
  }
  // Only where some of it can be seen on a screen there is now.
  const RECT wanted = {x, y, x + width, y + height};
  // MONITOR_DEFAULTTONULL gives null when the rectangle touches no current monitor.
  if (MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL) == nullptr) return;
  SetWindowPos(Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLibraryWindow::SavePlacement() {
  Settings settings = host_.ProgramSettings();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  // rcNormalPosition is the restored rectangle, so a minimised or maximised window saves its
  // normal size; the format is the one RestorePlacement reads.
  if (GetWindowPlacement(Handle(), &placement)) {
    const RECT& r = placement.rcNormalPosition;
    settings.Write(settings::kLibraryPlacement, std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                                    std::to_string(r.right - r.left) + "," +
                                                    std::to_string(r.bottom - r.top));
  }
  std::string widths;
  for (size_t i = 0; i < kLibraryColumnTitles.size(); ++i) {
    widths += (i == 0 ? "" : ",") + std::to_string(ListView_GetColumnWidth(List(), static_cast<int>(i)));
  }
  settings.Write(settings::kLibraryColumns, widths);
  settings.Write(settings::kLibraryTimelineHeight, std::to_string(timelineHeight_));
}

// Closing destroys the window; WM_DESTROY saves the placement and releases the library.
void CLibraryWindow::Close() { Destroy(); }

void CLibraryWindow::LayOut() {
  RECT client;
  GetClientRect(Handle(), &client);
  auto height = [&](int id) {
    RECT r;
    GetWindowRect(Item(id), &r);
    return static_cast<int>(r.bottom - r.top);
  };
  auto width = [&](int id) {
    RECT r;
    GetWindowRect(Item(id), &r);
    return static_cast<int>(r.right - r.left);
  };
  const int w = client.right, h = client.bottom;
  const int buttonH = height(IDC_LIBRARY_ADD);
  const int removeW = width(IDC_LIBRARY_REMOVE), addW = width(IDC_LIBRARY_ADD);
  const int labelW = width(IDC_LIBRARY_SEARCH_LABEL);
  const int editH = height(IDC_LIBRARY_SEARCH);
  const HDWP move = BeginDeferWindowPos(7);
  auto place = [&](int id, int x, int y, int cx, int cy) {
    DeferWindowPos(move, Item(id), nullptr, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(IDC_LIBRARY_REMOVE, w - kMargin - removeW, kMargin, removeW, buttonH);
  place(IDC_LIBRARY_ADD, w - 2 * kMargin - removeW - addW, kMargin, addW, buttonH);
  place(IDC_LIBRARY_SEARCH_LABEL, kMargin, kMargin + (buttonH - editH) / 2 + 3, labelW, editH);
  // The search field fills what is left between the label and the two buttons.
  place(IDC_LIBRARY_SEARCH, 2 * kMargin + labelW, kMargin + (buttonH - editH) / 2,
        w - 5 * kMargin - labelW - addW - removeW, editH);
  const int checkW = width(IDC_LIBRARY_OPEN_WITH), checkH = height(IDC_LIBRARY_OPEN_WITH);
  const int bottom = h - kMargin - checkH;
  place(IDC_LIBRARY_OPEN_WITH, w - kMargin - checkW, bottom, checkW, checkH);
  place(IDC_LIBRARY_STATUS, kMargin, bottom + 1, w - 3 * kMargin - checkW, checkH);
  const int listTop = 2 * kMargin + buttonH;
  // The pane below the split keeps its height as the window grows; the list
  // takes the rest, and either keeps a little when the window is small.
  const int available = bottom - kMargin - listTop - buttonH - kMargin / 2 - kSplit;
  if (timelineHeight_ <= 0) timelineHeight_ = available * 2 / 5;
  // The pane may grow only until the list keeps 60 pixels, and never below 40; when space is
  // short, the 40 wins.
  const int paneH = std::max(std::min(timelineHeight_, available - kLeastList), kLeastTimeline);
  const int timelineTop = bottom - kMargin - paneH;
  const int rowTop = timelineTop - kMargin / 2 - buttonH;
  place(IDC_LIBRARY_LIST, kMargin, listTop, w - 2 * kMargin, rowTop - kSplit - listTop);
  const int showW = width(IDC_TIMELINE_SHOW), playerW = width(IDC_TIMELINE_PLAYER), playW = width(IDC_TIMELINE_PLAY);
  // A combo box's height sets its drop-down list, here eight buttons tall.
  place(IDC_TIMELINE_SHOW, kMargin, rowTop, showW, buttonH * 8);
  place(IDC_TIMELINE_PLAYER, 2 * kMargin + showW, rowTop + (buttonH - editH) / 2, playerW, editH);
  place(IDC_TIMELINE_NOTICE, 3 * kMargin + showW + playerW, rowTop + (buttonH - checkH) / 2 + 1,
        w - 5 * kMargin - showW - playerW - playW, checkH);
  place(IDC_TIMELINE_PLAY, w - kMargin - playW, rowTop, playW, buttonH);
  place(IDC_TIMELINE_LIST, kMargin, timelineTop, w - 2 * kMargin, paneH);
  EndDeferWindowPos(move);
}

RECT CLibraryWindow::SplitBar() const {
  RECT list, client;
  GetWindowRect(List(), &list);
  // Converts the list's screen rectangle, as two points, to client coordinates.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&list), 2);
  GetClientRect(Handle(), &client);
  // The bar is the kSplit-high strip right under the list across the whole client width, which is
  // the gap LayOut leaves above the button row.
  return {client.left, list.bottom, client.right, list.bottom + kSplit};
}

// The split moves with the pointer while the button is held over it.
bool CLibraryWindow::OnSplitMessage(UINT message, LPARAM lParam) {
  const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN: {
      const RECT bar = SplitBar();
      if (!PtInRect(&bar, at)) return false;
      // Capture keeps moves coming when the pointer leaves the bar; the start y and the pane
      // height are the base for each move.
      SetCapture(Handle());
      dragFrom_ = at.y;
      RECT pane;
      GetWindowRect(Timeline(), &pane);
      dragHeight_ = static_cast<int>(pane.bottom - pane.top);
      return true;
    }
    case WM_MOUSEMOVE:
      if (!dragFrom_) return false;
      // Dragging up grows the pane: a height of 196 pressed at y 350 and moved to 330 gives 216.
      // LayOut still applies the upper limit.
      timelineHeight_ = std::max(kLeastTimeline, dragHeight_ - static_cast<int>(at.y - *dragFrom_));
      LayOut();
      return true;
    case WM_LBUTTONUP:
      if (!dragFrom_) return false;
      // ReleaseCapture sends WM_CAPTURECHANGED, which ends the drag.
      ReleaseCapture();
      return true;
    case WM_CAPTURECHANGED:
      dragFrom_.reset();
      return false;
    default:
      return false;
  }
}

void CLibraryWindow::Refresh() {
  // Sets the virtual list's row count; LVSICF_NOSCROLL keeps the scroll position.
  ListView_SetItemCountEx(List(), static_cast<int>(library_->List().Shown()), LVSICF_NOSCROLL);
  InvalidateRect(List(), nullptr, FALSE);
  ShowStatus();
}

void CLibraryWindow::ShowStatus() { ui::PutItemText(Handle(), IDC_LIBRARY_STATUS, library_->StatusText()); }

std::vector<size_t> CLibraryWindow::SelectedRows() const {
  std::vector<size_t> rows;
  // Starting from -1, each call returns the next selected row until none is left.
  for (int row = -1; (row = ListView_GetNextItem(List(), row, LVNI_SELECTED)) >= 0;) {
    // Rows beyond the current count are skipped, because the count can shrink while the control
    // still reports old rows.
    if (static_cast<size_t>(row) < library_->List().Shown()) rows.push_back(static_cast<size_t>(row));
  }
  return rows;
}

std::vector<std::string> CLibraryWindow::SelectedPaths() const {
  std::vector<std::string> paths;
  for (const size_t row : SelectedRows()) paths.push_back(library_->List().ShownDemo(row).path);
  return paths;
}

void CLibraryWindow::ShowTimeline() {
  const LibraryList& list = library_->List();
  // The demo selected, else the first the search found.
  int row = ListView_GetNextItem(List(), -1, LVNI_SELECTED | LVNI_FOCUSED);
  if (row < 0) row = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
  if (row < 0 && list.Shown() > 0) row = 0;
  const LibraryDemo* demo = row >= 0 && static_cast<size_t>(row) < list.Shown() ? &list.ShownDemo(static_cast<size_t>(row)) : nullptr;
  const DemoStory* story = demo != nullptr && demo->story ? &*demo->story : nullptr;
  TimelineFilter filter;
  // CB_ERR (-1) and any out-of-range choice are clamped to a valid TimelineShow index.
  filter.show = static_cast<TimelineShow>(
      std::clamp<LRESULT>(SendDlgItemMessageW(Handle(), IDC_TIMELINE_SHOW, CB_GETCURSEL, 0, 0), 0,
                          static_cast<LRESULT>(kTimelineShowNames.size()) - 1));
  filter.player = ui::TextOf(Item(IDC_TIMELINE_PLAYER));
  timelinePath_ = demo != nullptr ? demo->path : "";
  timelineRows_ = story != nullptr ? TimelineRowsOf(*story, filter, list.Query().MarkedEvents(*story))
                                   : std::vector<TimelineRow>();
  // A notice from TimelineNotice wins; otherwise the row count is shown, "1 event" or "3 events".
  std::string notice = demo != nullptr ? TimelineNotice(story) : "";
  if (demo != nullptr && notice.empty()) {
    notice = GroupedNumber(timelineRows_.size()) + (timelineRows_.size() == 1 ? " event" : " events");
  }
  ui::PutItemText(Handle(), IDC_TIMELINE_NOTICE, notice);
  // Selection is cleared before the count changes, so no old row stays selected over new content.
  ListView_SetItemState(Timeline(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemCountEx(Timeline(), static_cast<int>(timelineRows_.size()), 0);
  InvalidateRect(Timeline(), nullptr, FALSE);
  // Play is enabled only when there are rows.
  EnableWindow(Item(IDC_TIMELINE_PLAY), !timelineRows_.empty());
  SelectFirstMarked();
}

void CLibraryWindow::SelectFirstMarked() {
  // The first marked event is selected and scrolled into view; with none marked, nothing is
  // selected.
  const auto first = std::find_if(timelineRows_.begin(), timelineRows_.end(), [](const TimelineRow& r) { return r.marked; });
  if (first == timelineRows_.end()) return;
  const int row = static_cast<int>(first - timelineRows_.begin());
  ListView_SetItemState(Timeline(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(Timeline(), row, FALSE);
}

std::vector<size_t> CLibraryWindow::SelectedEvents() const {
  std::vector<size_t> rows;
  for (int row = -1; (row = ListView_GetNextItem(Timeline(), row, LVNI_SELECTED)) >= 0;) {
    if (static_cast<size_t>(row) < timelineRows_.size()) rows.push_back(static_cast<size_t>(row));
  }
  return rows;
}

void CLibraryWindow::PlayFromHere() {
  const std::vector<size_t> rows = SelectedEvents();
  if (rows.empty() || timelinePath_.empty()) return;
  // The moment and the path are copied: choosing the demo may refresh the pane.
  const DemoMoment moment = timelineRows_[rows.front()].moment;
  const std::string path = timelinePath_;
  host_.PlayDemoFrom(path, moment);
}

void CLibraryWindow::CopySelectedEvents() {
  PutOnClipboard(Handle(), WideFromUtf8(TimelineLines(timelineRows_, SelectedEvents())));
}

void CLibraryWindow::OnOK() {
  // Overrides the base, which would end the dialog: Enter plays from the timeline when it has
  // focus, and otherwise opens the selected demo.
  if (GetFocus() == Timeline()) {
    PlayFromHere();
  } else {
    OpenSelected();
  }
}

void CLibraryWindow::OpenSelected() {
  std::vector<std::string> paths = SelectedPaths();
  // Enter in the search box takes the first demo found.
  if (paths.empty() && library_->List().Shown() > 0) paths.push_back(library_->List().ShownDemo(0).path);
  if (!paths.empty()) host_.ChooseDemoFromLibrary(paths.front());
}

bool CLibraryWindow::RouteMessage(MSG& message) {
  // Returns true when the message was consumed; messages for other windows are left untouched.
  if (!Holds(message.hwnd)) return false;
  if (TooltipControl() != nullptr) TooltipControl()->Relay(message);
  if (IsLibraryShortcut(message)) {
    SetFocus(Item(IDC_LIBRARY_SEARCH));
    return true;
  }
  return IsDialogMessageW(Handle(), &message) != FALSE;
}

bool CLibraryWindow::OnCommand(int id, int code) {
  // Commands that come before library_ is made, or after it is released, go unhandled.
  if (!library_) return false;
  switch (id) {
    case IDC_LIBRARY_SEARCH:
      if (code == EN_CHANGE) {
        // Each edit runs the search; selection is cleared because the rows change under it.
        library_->List().Search(ui::TextOf(Item(IDC_LIBRARY_SEARCH)));
        ListView_SetItemState(List(), -1, 0, LVIS_SELECTED);
        Refresh();
        ShowTimeline();
      }
      return true;
    case IDC_TIMELINE_SHOW:
      if (code == CBN_SELCHANGE) ShowTimeline();
      return true;
    case IDC_TIMELINE_PLAYER:
      if (code == EN_CHANGE) ShowTimeline();
      return true;
    case IDC_TIMELINE_PLAY:
      PlayFromHere();
      return true;
    case IDC_LIBRARY_ADD:
      AddFolder();
      return true;
    case IDC_LIBRARY_REMOVE:
      ShowRemoveFolderMenu();
      return true;
    case IDC_LIBRARY_OPEN_WITH:
      host_.OfferDemFiles(IsDlgButtonChecked(Handle(), IDC_LIBRARY_OPEN_WITH) == BST_CHECKED);
      // Reads the state back from the host, so the box shows what actually took effect.
      CheckDlgButton(Handle(), IDC_LIBRARY_OPEN_WITH, host_.DemFilesOffered() ? BST_CHECKED : BST_UNCHECKED);
      return true;
    case ID_LIBRARY_PLAY:
      if (const auto paths = SelectedPaths(); !paths.empty()) {
        host_.ChooseDemoFromLibrary(paths.front());
        host_.PlayDemo();
      }
      return true;
    case ID_LIBRARY_FIX:
      if (const auto paths = SelectedPaths(); !paths.empty()) {
        host_.ChooseDemoFromLibrary(paths.front());
        host_.FixDemo();
      }
      return true;
    case ID_LIBRARY_SHOW:
      ShowSelectedInFolder();
      return true;
    case ID_LIBRARY_COPY:
      CopySelectedPaths();
      return true;
    case ID_LIBRARY_DELETE:
      DeleteSelected();
      return true;
    default:
      // Maps the menu id back to a folder index in the current UserFolders; an index past the end
      // removes nothing.
      if (id >= static_cast<int>(kRemoveFolderFirst) && id < static_cast<int>(kRemoveFolderFirst) + 1000) {
        const auto folders = library_->UserFolders();
        const size_t index = static_cast<size_t>(id) - kRemoveFolderFirst;
        if (index < folders.size()) library_->RemoveFolder(folders[index]);
        Refresh();
        return true;
      }
      return false;
  }
}

LRESULT CLibraryWindow::OnTimelineNotify(const NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      // The control sends a writable structure; the cast lets the handler fill in its text buffer.
      auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
      const auto row = static_cast<size_t>(info.item.iItem);
      if ((info.item.mask & LVIF_TEXT) == 0 || row >= timelineRows_.size()) return 0;
      const TimelineRow& r = timelineRows_[row];
      // Column 0 is time and 1 is round, anything else the event text; cell_ serves as scratch
      // storage for the conversion.
      cell_ = WideFromUtf8(info.item.iSubItem == 0 ? r.time : info.item.iSubItem == 1 ? r.round : r.text);
      CopyInto(cell_, info.item.pszText, info.item.cchTextMax);
      return 0;
    }
    case NM_CUSTOMDRAW: {
      auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
      // Asks for a notification per row, where the background is chosen.
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      // dwItemSpec is the row index; a stage or row out of range keeps the default drawing.
      if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || draw.nmcd.dwItemSpec >= timelineRows_.size()) {
        return CDRF_DODEFAULT;
      }
      const TimelineRow& r = timelineRows_[draw.nmcd.dwItemSpec];
      if (r.marked) {
        draw.clrTextBk = kMarkedRowColour;
      } else if (r.roundRow) {
        draw.clrTextBk = kRoundRowColour;
      }
      return CDRF_DODEFAULT;
    }
    case NM_DBLCLK:
      PlayFromHere();
      return 0;
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
      // A negative GetKeyState means Ctrl is held down.
      if (key == 'C' && GetKeyState(VK_CONTROL) < 0) CopySelectedEvents();
      if (key == 'A' && GetKeyState(VK_CONTROL) < 0) {
        ListView_SetItemState(Timeline(), -1, LVIS_SELECTED, LVIS_SELECTED);
      }
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT CLibraryWindow::OnNotify(const NMHDR& header) {
  // Nothing to show before the library is made, nor after it has gone.
  if (!library_) return 0;
  // Timeline notifications are handled apart; anything from another control is ignored.
  if (header.idFrom == IDC_TIMELINE_LIST) return OnTimelineNotify(header);
  if (header.idFrom != IDC_LIBRARY_LIST) return 0;
  LibraryList& list = library_->List();
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
      const auto row = static_cast<size_t>(info.item.iItem);
      if ((info.item.mask & LVIF_TEXT) == 0 || row >= list.Shown()) return 0;
      // The sub-item index is the LibraryColumn because OnInitDialog inserts the columns in enum
      // order.
      cell_ = WideFromUtf8(list.Cell(row, static_cast<LibraryColumn>(info.item.iSubItem)));
      CopyInto(cell_, info.item.pszText, info.item.cchTextMax);
      return 0;
    }
    case LVN_GETINFOTIPW: {
      auto& tip = const_cast<NMLVGETINFOTIPW&>(reinterpret_cast<const NMLVGETINFOTIPW&>(header));
      const auto row = static_cast<size_t>(tip.iItem);
      // The info tip shows the row's players text, cut to the control's buffer.
      if (row < list.Shown()) CopyInto(WideFromUtf8(list.PlayersText(row)), tip.pszText, tip.cchTextMax);
      return 0;
    }
    case LVN_COLUMNCLICK:
      // Sorting reorders the rows, so selection is cleared before the redraw.
      list.SortBy(static_cast<LibraryColumn>(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem));
      ListView_SetItemState(List(), -1, 0, LVIS_SELECTED);
      Refresh();
      return 0;
    case NM_DBLCLK:
      OpenSelected();
      return 0;
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // The XOR keeps only the bits that changed; the pane is rebuilt only when selection or focus
      // changed.
      if (((change.uOldState ^ change.uNewState) & (LVIS_SELECTED | LVIS_FOCUSED)) != 0) ShowTimeline();
      return 0;
    }
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
      if (key == VK_DELETE) DeleteSelected();
      if (key == 'C' && GetKeyState(VK_CONTROL) < 0) CopySelectedPaths();
      if (key == 'A' && GetKeyState(VK_CONTROL) < 0) ListView_SetItemState(List(), -1, LVIS_SELECTED, LVIS_SELECTED);
      return 0;
    }
    default:
      return 0;
  }
}

void CLibraryWindow::ShowContextMenu(POINT at) {
  // Without a selected row, no menu is shown.
  if (SelectedRows().empty()) return;
  platform::win32::UniqueMenu menu(CreatePopupMenu());
  AppendMenuW(menu.Get(), MF_STRING, ID_LIBRARY_PLAY, L"Play");
  AppendMenuW(menu.Get(), MF_STRING, ID_LIBRARY_FIX, L"Fix demo\u2026");
  AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.Get(), MF_STRING, ID_LIBRARY_SHOW, L"Show in folder");
  AppendMenuW(menu.Get(), MF_STRING, ID_LIBRARY_COPY, L"Copy path");
  AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.Get(), MF_STRING, ID_LIBRARY_DELETE, L"Delete\u2026");
  SetMenuDefaultItem(menu.Get(), ID_LIBRARY_PLAY, FALSE);
  // The chosen item comes back as WM_COMMAND and reaches OnCommand.
  TrackPopupMenu(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
}

void CLibraryWindow::DeleteSelected() {
  std::vector<std::string> paths = SelectedPaths();
  // A demo this run has played stays: putting the playback back may need it.
  const size_t before = paths.size();
  // Demos played in this run are dropped from the list before asking.
  std::erase_if(paths, [&](const std::string& p) { return host_.DemoPlayedInThisRun(p); });
  if (paths.size() < before) {
    MessageBoxW(Handle(), L"A demo that is being played is not deleted.", WideFromUtf8(kMessageCaption).c_str(),
                MB_OK | MB_ICONINFORMATION);
  }
  if (paths.empty()) return;
  const std::wstring question = L"Move " + std::to_wstring(paths.size()) +
                                (paths.size() == 1 ? L" demo" : L" demos") + L" to the Recycle Bin?";
  if (MessageBoxW(Handle(), question.c_str(), WideFromUtf8(kMessageCaption).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  std::wstring kept;
  for (const std::string& path : paths) {
    // One at a time: each that went leaves the list, one that could not stays.
    std::wstring from = platform::win32::PlatformPath(path);
    // SHFileOperationW's list needs a second NUL, which c_str supplies after the pushed one.
    from.push_back(L'\0');  // the list ends with two NULs
    SHFILEOPSTRUCTW operation = {};
    operation.hwnd = Handle();
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // Where the Recycle Bin cannot take a file (a network drive, many USB
    // sticks, a bin switched off or full) the shell would delete it for
    // good without a word; the nuke warning makes it ask first.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&operation);
    // A file that is gone is forgotten by the library; one that remains is listed for the user.
    if (GetFileAttributesW(platform::win32::PlatformPath(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
      library_->Forget(path);
    } else {
      kept += L"\n" + WideFromUtf8(path);
    }
  }
  // Rows may have gone, so selection is cleared before the count is updated.
  ListView_SetItemState(List(), -1, 0, LVIS_SELECTED);
  Refresh();
  if (!kept.empty()) {
    MessageBoxW(Handle(), (L"These demos were not moved to the Recycle Bin and stay where they are:\n" + kept).c_str(),
                WideFromUtf8(kMessageCaption).c_str(), MB_OK | MB_ICONINFORMATION);
  }
}

void CLibraryWindow::CopySelectedPaths() {
  std::wstring text;
  for (const std::string& path : SelectedPaths()) text += (text.empty() ? L"" : L"\r\n") + WideFromUtf8(path);
  PutOnClipboard(Handle(), text);
}

void CLibraryWindow::ShowSelectedInFolder() {
  const auto paths = SelectedPaths();
  if (paths.empty()) return;
  // A path holds no quote: quoted, it stays one argument of Explorer's.
  const std::wstring arguments = L"/select,\"" + WideFromUtf8(paths.front()) + L"\"";
  // Opens Explorer with the first selected demo selected in its folder.
  ShellExecuteW(Handle(), L"open", L"explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

void CLibraryWindow::AddFolder() {
  BROWSEINFOW browse = {};
  browse.hwndOwner = Handle();
  browse.lpszTitle = L"Add a folder of demos to the library";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (chosen == nullptr) return;
  // SHGetPathFromIDListW writes at most MAX_PATH characters.
  wchar_t folder[MAX_PATH] = {};
  const bool got = SHGetPathFromIDListW(chosen, folder) != FALSE;
  // The item list from SHBrowseForFolderW is freed with CoTaskMemFree on both paths.
  CoTaskMemFree(chosen);
  if (!got) return;
  library_->AddFolder(Utf8FromWide(folder));
  Refresh();
}

void CLibraryWindow::ShowRemoveFolderMenu() {
  const auto folders = library_->UserFolders();
  platform::win32::UniqueMenu menu(CreatePopupMenu());
  if (folders.empty()) AppendMenuW(menu.Get(), MF_STRING | MF_GRAYED, 0, L"(no folder added)");
  // Capped at 1000 entries to stay inside the id range OnCommand decodes.
  for (size_t i = 0; i < folders.size() && i < 1000; ++i) {
    AppendMenuW(menu.Get(), MF_STRING, kRemoveFolderFirst + i, WideFromUtf8(folders[i]).c_str());
  }
  RECT button;
  GetWindowRect(Item(IDC_LIBRARY_REMOVE), &button);
  // Opens the menu right-aligned just below the Remove button.
  TrackPopupMenu(menu.Get(), TPM_RIGHTALIGN | TPM_TOPALIGN, button.right, button.bottom, 0, Handle(), nullptr);
}

void CLibraryWindow::AddDropped(HDROP drop) {
  std::vector<std::string> folders;
  for (const std::wstring& name : ui::TakeDroppedFiles(drop)) {
    std::string path = Utf8FromWide(name);
    // A demo dropped brings its folder.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // A file, or a name whose attributes cannot be read, is replaced by its folder.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      path = path::FolderOf(path);
    }
    // Each folder is added once, so two demos from one folder add it a single time.
    if (!path.empty() && std::find(folders.begin(), folders.end(), path) == folders.end()) folders.push_back(path);
  }
  for (const std::string& folder : folders) library_->AddFolder(folder);
  Refresh();
}

INT_PTR CLibraryWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case kMsgLibraryRead:
      // TakeReports is true when something new came in; otherwise nothing is redrawn.
      if (library_ && library_->TakeReports()) {
        Refresh();
        // The pane follows a demo newly read, and keeps the user's place otherwise.
        if (timelineRows_.empty()) ShowTimeline();
      }
      return 0;
    case WM_SETCURSOR: {
      POINT at;
      GetCursorPos(&at);
      ScreenToClient(Handle(), &at);
      const RECT bar = SplitBar();
      // wParam is the window under the cursor; only the dialog surface itself holds the bar.
      // Returning TRUE stops the default arrow cursor.
      if (reinterpret_cast<HWND>(wParam) == Handle() && PtInRect(&bar, at)) {
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
        SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      // Mouse messages not meant for the split go to default processing.
      if (OnSplitMessage(message, lParam)) return 0;
      break;
    case WM_NOTIFY:
      // The handled result goes back through DWLP_MSGRESULT in Dispatch, which is how custom-draw
      // flags reach the list.
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) == List()) {
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Coordinates of -1, -1 mean the menu came from the keyboard.
        if (at.x == -1 && at.y == -1) {
          // From the keyboard: below the focused row.
          RECT row = {};
          // LVM_GETITEMRECT reads the rectangle's left field as the part wanted.
          row.left = LVIR_BOUNDS;
          const int focused = ListView_GetNextItem(List(), -1, LVNI_FOCUSED);
          // With no focused row the rectangle stays zero, and the menu opens at the list's
          // top-left corner.
          if (focused >= 0) SendMessageW(List(), LVM_GETITEMRECT, focused, reinterpret_cast<LPARAM>(&row));
          at = {row.left, row.bottom};
          ClientToScreen(List(), &at);
        }
        ShowContextMenu(at);
        return 0;
      }
      break;
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_GETMINMAXINFO:
      // The smallest size the user can drag the window to.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {480, 240};
      return 0;
    case WM_DROPFILES:
      // TakeDroppedFiles also releases the drop handle.
      AddDropped(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CLOSE:
      // Closing destroys the window rather than hiding it.
      Close();
      return 0;
    case WM_DESTROY:
      // Also when the main window goes first and takes this one with it.
      SavePlacement();
      // Any notification that still arrives finds library_ null and returns at once.
      library_.reset();
      return 0;
    case WM_NCDESTROY:
      // The main window lets go of this object.
      if (const HWND owner = GetWindow(Handle(), GW_OWNER)) {
        // Posted, not sent, so the owner acts only after this message has returned.
        PostMessageW(owner, kMsgLibraryClosed, 0, reinterpret_cast<LPARAM>(this));
      }
      return 0;
    default:
      break;
  }
  handled = false;
  return 0;
}
