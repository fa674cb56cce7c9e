/*
 * Runs a hidden topmost window of the taskbar's class on its own thread, so icon requests sent to
 * the taskbar with WM_COPYDATA reach it and are recorded under a mutex. The constructor starts the
 * thread and waits up to ten seconds for its window and message queue, and the destructor posts
 * WM_QUIT and waits for the loop to end. Received returns a copy of every record, and Icons
 * replays those records to find the adds not yet deleted.
 */
#include "e2e/notification_area.h"

#include <shellapi.h>

#include <algorithm>

namespace e2e {

namespace {

constexpr wchar_t kTaskbarClass[] = L"Shell_TrayWnd";

// What Wine's Shell_NotifyIcon sends with WM_COPYDATA (the action is the
// copy's dwData); only its leading fields are read here.
struct WineNotifyData {
  LONG window;
  UINT id;
  UINT flags;
  UINT callbackMessage;
  WCHAR tip[128];
};

std::string Narrow(const WCHAR* text, size_t capacity) {
  // The length stops at the first NUL or at capacity, so a tip filling all 128 characters with no
  // terminator is still read in bounds.
  const size_t length = std::find(text, text + capacity, L'\0') - text;
  std::string result;
  // Characters above 0xFF become '?'; for example 0xE9 stays one byte, while U+20AC becomes '?'.
  for (size_t i = 0; i < length; ++i) result += static_cast<char>(text[i] < 0x100 ? text[i] : '?');
  return result;
}

}  // namespace

NotificationArea::NotificationArea()
    : ready_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      thread_(CreateThread(nullptr, 0, &NotificationArea::Run, this, 0, &threadId_)) {
  // If the thread does not signal within ten seconds, construction still returns.
  WaitForSingleObject(ready_, 10000);
}

NotificationArea::~NotificationArea() {
  // WM_QUIT makes GetMessageW in Run return 0, which ends its loop so the window is destroyed and
  // the class unregistered.
  PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
  WaitForSingleObject(thread_, 10000);
  CloseHandle(thread_);
  CloseHandle(ready_);
}

DWORD WINAPI NotificationArea::Run(void* self) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = &NotificationArea::Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kTaskbarClass;
  RegisterClassW(&windowClass);
  // Topmost, so that a search for the taskbar finds this window first.
  const HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kTaskbarClass, L"", WS_POPUP,
                                      0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
  // Procedure reads this pointer, so any message arriving before it is set sees null and goes to
  // DefWindowProcW.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  MSG message;
  // ready_ is set only once the queue exists, so the destructor's PostThreadMessageA has a queue
  // to land in.
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists now
  SetEvent(static_cast<NotificationArea*>(self)->ready_);
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  DestroyWindow(window);
  UnregisterClassW(kTaskbarClass, windowClass.hInstance);
  return 0;
}

LRESULT CALLBACK NotificationArea::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<NotificationArea*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_COPYDATA && self != nullptr) {
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Returning FALSE refuses only NIM_ADD; every other action is still recorded.
    if (self->refuseNewIcons_ && data.dwData == NIM_ADD) return FALSE;
    self->Record(data);
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void NotificationArea::Record(const COPYDATASTRUCT& data) {
  // Shorter copies are dropped, so the fields below are never read past the data that was sent.
  if (data.cbData < sizeof(WineNotifyData)) return;
  const auto& notify = *static_cast<const WineNotifyData*>(data.lpData);
  std::lock_guard lock(mutex_);
  received_.push_back({static_cast<DWORD>(data.dwData),
                       reinterpret_cast<HWND>(static_cast<LONG_PTR>(notify.window)), notify.id,
                       notify.flags, notify.callbackMessage, Narrow(notify.tip, 128)});
}

void NotificationArea::Restart() {
  {
    std::lock_guard lock(mutex_);
    received_.clear();
  }
  // The registered TaskbarCreated broadcast asks programs to add their icons again, and those adds
  // fill the emptied list.
  PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
}

std::vector<TrayNotification> NotificationArea::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<TrayNotification> NotificationArea::Icons() const {
  std::vector<TrayNotification> icons;
  for (const TrayNotification& n : Received()) {
    // An icon is identified by window and id together, so a delete removes every earlier add
    // matching both. For example, add(w,1), add(w,2), delete(w,1) leaves only id 2. NIM_MODIFY
    // records do not change the result.
    auto same = [&](const TrayNotification& icon) { return icon.window == n.window && icon.id == n.id; };
    if (n.action == NIM_ADD) icons.push_back(n);
    if (n.action == NIM_DELETE) icons.erase(std::remove_if(icons.begin(), icons.end(), same), icons.end());
  }
  return icons;
}

}  // namespace e2e
