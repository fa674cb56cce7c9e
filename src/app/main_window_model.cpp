/*
 * Builds the speed and resolution list entries from their tables, in table order;
 * MainWindowModel's list members start from them.
 */
#include "app/main_window_model.h"

std::vector<std::string> SpeedEntries() {
  std::vector<std::string> entries;
  for (const DemoSpeed& speed : kDemoSpeeds) entries.emplace_back(speed.entry);
  return entries;
}

std::vector<std::string> ResolutionEntries() {
  std::vector<std::string> entries;
  for (const ListedResolution& r : kListedResolutions) entries.push_back(ResolutionEntry(r.width, r.height));
  return entries;
}
