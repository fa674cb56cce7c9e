// The demo library behind its window: the list, the index beside the
// program, the user's folders, and the reading of the folders on a worker
// thread. The window calls in from its own thread only; the worker hands
// over what it read and wakes the window with `wake`.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/debug_log.h"
#include "core/settings.h"
#include "games/steam_install.h"
#include "library/library_list.h"
#include "library/library_scan.h"

class DemoLibrary {
 public:
  DemoLibrary(Settings settings, DebugLog& log, std::optional<SteamInstall> steam, std::string indexFile,
              std::function<void()> wake);
  ~DemoLibrary();
  DemoLibrary(const DemoLibrary&) = delete;
  DemoLibrary& operator=(const DemoLibrary&) = delete;

  // Shows the indexed demos at once and starts reading the folders.
  void Open();
  // Takes what the worker read (after `wake`); true when the list changed.
  bool TakeReports();
  bool Reading() const { return reading_.has_value(); }
  std::string StatusText() const { return list_.StatusText(reading_); }
  LibraryList& List() { return list_; }

  std::vector<std::string> UserFolders();
  // Both read the folders again.
  void AddFolder(const std::string& folder);
  void RemoveFolder(const std::string& folder);
  // A demo deleted from the library's window.
  void Forget(const std::string& path);

 private:
  void Start();
  void Stop();
  void SaveIndex();

  Settings settings_;
  DebugLog& log_;
  std::optional<SteamInstall> steam_;
  std::string indexFile_;
  std::function<void()> wake_;
  LibraryList list_;
  std::optional<std::pair<size_t, size_t>> reading_;
  std::unordered_set<std::string> seen_;  // paths this reading found

  std::mutex mutex_;
  std::vector<ScanReport> reports_;  // guarded by mutex_
  std::atomic<bool> stop_ = false;
  std::thread worker_;
};

// "a|b|c" and back.
std::vector<std::string> SplitFolders(const std::string& text);
std::string JoinFolders(const std::vector<std::string>& folders);
