/*
 * Keeps the demo library for its window: the list seeded from the index file, the user's folders
 * stored in one setting joined by '|', and a scan on a worker thread. The worker's reports wait in
 * a queue under mutex_ until the window calls TakeReports. Start stops any earlier worker first,
 * so one scan runs at a time. A finished scan drops the demos it did not report and writes the
 * index again.
 */
#include "library/demo_library.h"

#include <algorithm>

#include "core/path.h"
#include "core/text.h"
#include "library/library_index.h"

namespace {

// One spelling of a user's folder, however it was written into the settings
// by hand: the normal form, without a trailing separator but for a root.
std::string FolderSpelling(const std::string& written) {
  std::string folder = path::AsFolder(written);
  while (folder.size() > 3 && folder.back() == path::kSeparator && folder != "//") folder.pop_back();
  return folder;
}

}  // namespace

std::vector<std::string> SplitFolders(const std::string& text) {
  std::vector<std::string> folders;
  // Empty pieces are skipped: "a||b|" gives a and b, and an empty text gives no folders. The loop
  // runs until at passes size, so the last piece, which has no bar after it, is taken too.
  for (size_t at = 0; at <= text.size();) {
    const size_t bar = std::min(text.find('|', at), text.size());
    if (bar > at) folders.push_back(text.substr(at, bar - at));
    at = bar + 1;
  }
  return folders;
}

std::string JoinFolders(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : "|") + folder;
  return text;
}

DemoLibrary::DemoLibrary(Settings settings, DebugLog& log, std::optional<SteamInstall> steam,
                         std::string indexFile, std::function<void()> wake)
    : settings_(settings), log_(log), steam_(std::move(steam)), indexFile_(std::move(indexFile)),
      wake_(std::move(wake)) {}

DemoLibrary::~DemoLibrary() {
  // Stop joins the worker and drops its untaken reports before saving, so only what TakeReports
  // applied is written.
  Stop();
  // What was read so far is kept for next time.
  SaveIndex();
}

void DemoLibrary::Open() {
  log_.Action("Demo-Bibliothek geöffnet");
  LoadedIndex index = LoadLibraryIndex(indexFile_);
  if (index.setAside) log_.Detail("Beschädigter Index beiseitegelegt: " + indexFile_ + ".damaged");
  log_.Detail("Demos im Index = " + std::to_string(index.demos.size()));
  list_.Update(std::move(index.demos));
  Start();
}

void DemoLibrary::Start() {
  Stop();
  stop_ = false;
  seen_.clear();
  // Progress starts at 0 of 0, so Reading() is true before the first report arrives.
  reading_ = std::pair<size_t, size_t>{0, 0};
  const std::vector<LibraryFolder> folders = LibraryFolders(steam_ ? &*steam_ : nullptr, UserFolders());
  for (const LibraryFolder& folder : folders) log_.Detail("Ordner = " + folder.path);
  // The init-capture copies the indexed demos, and folders is copied too, so the worker never
  // touches list_, which only the window's thread changes.
  worker_ = std::thread([this, folders, indexed = list_.Demos()] {
    ScanLibrary(folders, indexed, stop_, [this](ScanReport report) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back(std::move(report));
      }
      wake_();
    });
  });
}

void DemoLibrary::Stop() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  const std::lock_guard<std::mutex> lock(mutex_);
  reports_.clear();
}

bool DemoLibrary::TakeReports() {
  std::vector<ScanReport> reports;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Swapping keeps the lock short while the worker may still push reports.
    reports.swap(reports_);
  }
  if (reports.empty()) return false;
  for (ScanReport& report : reports) {
    for (const LibraryDemo& demo : report.demos) {
      seen_.insert(demo.path);
      if (demo.summary.error == kReadInPartTooLong) log_.Detail("Demo nach dem Zeitlimit nur zum Teil gelesen = " + demo.path);
    }
    list_.Update(std::move(report.demos));
    reading_ = std::pair<size_t, size_t>{report.done, report.total};
    // Only a report marked finished ends the scan. Then every demo the scan did not report leaves
    // the list, progress ends and the index is written.
    if (!report.finished) continue;
    // Demos that vanished since the index was written go.
    list_.KeepOnly(seen_);
    reading_.reset();
    log_.Detail("Demos gelesen = " + std::to_string(list_.Total()));
    SaveIndex();
  }
  return true;
}

void DemoLibrary::SaveIndex() {
  if (!SaveLibraryIndex(indexFile_, list_.Demos())) log_.Detail("Index konnte nicht geschrieben werden: " + indexFile_);
}

std::vector<std::string> DemoLibrary::UserFolders() {
  std::vector<std::string> folders;
  for (const std::string& written : SplitFolders(settings_.Read(settings::kLibraryFolders))) {
    const std::string folder = FolderSpelling(written);
    // Entries that differ only in letter case count once, and the first spelling in the setting is
    // kept.
    const bool known = std::any_of(folders.begin(), folders.end(),
                                   [&](const std::string& f) { return text::ToLower(f) == text::ToLower(folder); });
    if (!known) folders.push_back(folder);
  }
  return folders;
}

void DemoLibrary::AddFolder(const std::string& added) {
  const std::string folder = FolderSpelling(added);
  std::vector<std::string> folders = UserFolders();
  const bool known = std::any_of(folders.begin(), folders.end(),
                                 [&](const std::string& f) { return text::ToLower(f) == text::ToLower(folder); });
  if (!known) folders.push_back(folder);
  // The setting is rewritten and the scan restarted even when the folder was already listed.
  settings_.Write(settings::kLibraryFolders, JoinFolders(folders));
  log_.Detail("Ordner hinzugefügt = " + folder);
  Start();
}

void DemoLibrary::RemoveFolder(const std::string& folder) {
  std::vector<std::string> folders = UserFolders();
  std::erase(folders, FolderSpelling(folder));
  settings_.Write(settings::kLibraryFolders, JoinFolders(folders));
  log_.Detail("Ordner entfernt = " + folder);
  Start();
}

void DemoLibrary::Forget(const std::string& path) {
  list_.Remove(path);
  seen_.erase(path);
}
