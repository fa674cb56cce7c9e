// Stands in for the taskbar's notification area: a window of the taskbar's
// class, in front of Wine's own, that records every icon a program adds,
// changes or deletes.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace e2e {

struct TrayNotification {
  DWORD action;  // NIM_ADD, NIM_MODIFY, NIM_DELETE
  HWND window;
  UINT id;
  UINT flags;
  UINT callbackMessage;
  std::string tip;
};

class NotificationArea {
 public:
  NotificationArea();
  ~NotificationArea();
  NotificationArea(const NotificationArea&) = delete;
  NotificationArea& operator=(const NotificationArea&) = delete;

  std::vector<TrayNotification> Received() const;
  // The icons now shown: every add not yet deleted.
  std::vector<TrayNotification> Icons() const;

  // From now on every new icon is refused, as by a taskbar that is not there.
  void RefuseNewIcons() { refuseNewIcons_ = true; }
  // As when Explorer restarts: every icon is gone, and the new taskbar
  // tells every program so.
  void Restart();

 private:
  static DWORD WINAPI Run(void* self);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Record(const COPYDATASTRUCT& data);

  std::atomic<bool> refuseNewIcons_ = false;
  mutable std::mutex mutex_;
  std::vector<TrayNotification> received_;
  HANDLE ready_;
  DWORD threadId_ = 0;  // before thread_, which sets it
  HANDLE thread_;
};

}  // namespace e2e
