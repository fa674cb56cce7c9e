// The demo library window: a search box, a virtual report list of every
// demo the library knows, the timeline pane of the selected demo below it
// (a split the user drags), the status line, the user's folders and the
// .dem option. A resizable top-level window owned by the main window; the
// library behind it reads on its own thread and wakes the window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/library_host.h"
#include "library/timeline_rows.h"
#include "ui/framework/dialog.h"
#include "ui/resource.h"

// Posted to the main window when the library window has gone; lParam is
// the window object (a new one may have been opened meanwhile).
inline constexpr UINT kMsgLibraryClosed = WM_APP + 201;

// Ctrl+L: the library from the main window, its search box from the library.
inline bool IsLibraryShortcut(const MSG& message) {
  return message.message == WM_KEYDOWN && message.wParam == 'L' && GetKeyState(VK_CONTROL) < 0;
}

class CLibraryWindow : public ui::Dialog {
 public:
  explicit CLibraryWindow(LibraryHost& host);
  ~CLibraryWindow() override;

  // Routes the library's keyboard (Tab, Enter, Ctrl+L) before the loop's
  // own handling; true when taken.
  bool RouteMessage(MSG& message);

 protected:
  BOOL OnInitDialog() override;
  // Enter: the event in the pane plays from there; in the list, the demo is chosen.
  void OnOK() override;
  void OnCancel() override { Close(); }
  bool OnCommand(int id, int code) override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  HWND List() const { return Item(IDC_LIBRARY_LIST); }
  HWND Timeline() const { return Item(IDC_TIMELINE_LIST); }
  void Close();
  void LayOut();
  void Refresh();
  void ShowStatus();
  std::vector<size_t> SelectedRows() const;
  std::vector<std::string> SelectedPaths() const;
  void OpenSelected();
  void ShowContextMenu(POINT at);
  void DeleteSelected();
  void CopySelectedPaths();
  void ShowSelectedInFolder();
  void AddFolder();
  void ShowRemoveFolderMenu();
  void AddDropped(HDROP drop);
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnTimelineNotify(const NMHDR& header);
  // The timeline pane: the events of the demo selected in the list, as the
  // pane's filter keeps them, what the search found marked.
  void ShowTimeline();
  void SelectFirstMarked();
  std::vector<size_t> SelectedEvents() const;
  void PlayFromHere();
  void CopySelectedEvents();
  // The split between the list and the pane: its top, and dragging it.
  RECT SplitBar() const;
  bool OnSplitMessage(UINT message, LPARAM lParam);
  void RestorePlacement();
  void SavePlacement();

  LibraryHost& host_;
  std::unique_ptr<DemoLibrary> library_;
  std::wstring cell_;  // the text a list view asked for last
  std::string timelinePath_;  // the demo the pane shows
  std::vector<TimelineRow> timelineRows_;
  int timelineHeight_ = 0;    // the pane's, below the split
  std::optional<int> dragFrom_;  // the split is being dragged: the pointer's start
  int dragHeight_ = 0;
};
