/*
 * Finds every demo file in the library folders and then produces an entry for each. An entry is
 * copied from the index when the path, size and write time match a read entry that has events;
 * otherwise the file is read again under a per-demo time limit. Entries go to `report` in batches
 * of `batch`, each with how many are done of how many, and the last report is flagged. Setting
 * `stop` returns with no final report.
 */
#include "library/library_scan.h"

#include <unordered_map>
#include <utility>

#include "core/file_io.h"
#include "demo/demo_events.h"
#include "demo/demo_summary.h"

void ScanLibrary(const std::vector<LibraryFolder>& folders, const std::vector<LibraryDemo>& indexed,
                 const std::atomic<bool>& stop, const std::function<void(ScanReport)>& report, size_t batch,
                 std::chrono::steady_clock::duration perDemo) {
  std::vector<DemoFile> files;
  FindDemoFiles(folders, stop, [&](const DemoFile& file) { files.push_back(file); });
  if (stop) return;
  std::unordered_map<std::string, const LibraryDemo*> known;
  for (const LibraryDemo& demo : indexed) known.emplace(demo.path, &demo);

  // How many there are, at once.
  report({{}, 0, files.size(), false});
  std::vector<LibraryDemo> pending;
  size_t done = 0;
  for (const DemoFile& file : files) {
    if (stop) return;
    const auto found = known.find(file.path);
    // A demo the index of an earlier release kept has its events read now.
    if (found != known.end() && found->second->read && found->second->story && found->second->size == file.size &&
        found->second->writeTime == file.writeTime) {
      pending.push_back(*found->second);
    } else {
      const ReadingLimit limit(perDemo, stop);
      std::optional<DemoEvents> events;
      LibraryDemo demo{file.path, file.size, file.writeTime, true, SummarizeDemo(file.path, &events), {}};
      // A read that gave no events, or reached the limit, keeps an empty story rather than none.
      // While the file is unchanged, a later scan then reuses it.
      demo.story = events && !limit.Reached() ? StoryOf(*events) : DemoStory();
      if (limit.Reached()) demo.summary.error = kReadInPartTooLong;
      // Held by another program (being recorded): what the directory says.
      demo.read = demo.summary.error != kCannotBeOpened;
      if (!demo.read) demo.summary.size = file.size;
      pending.push_back(std::move(demo));
    }
    ++done;
    // std::exchange hands the batch over and leaves pending empty for the next one.
    if (pending.size() >= batch) report({std::exchange(pending, {}), done, files.size(), false});
  }
  report({std::move(pending), done, files.size(), true});
}
