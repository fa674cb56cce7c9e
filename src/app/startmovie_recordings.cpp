/*
 * Moves the game's recorded pictures and sounds out of the picture folder into one folder per demo
 * and per part, creating the three folder levels in turn. The part number is kept across calls, so
 * each recording gets its own folder. Sort stops at the first folder that cannot be made, which
 * leaves the files and the part counter as they were.
 */
#include "app/startmovie_recordings.h"

#include <vector>

#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"

namespace {

bool IsRecordingFile(const std::string& name) {
  // Names shorter than the 14-character prefix cannot match. The check ignores case, so
  // "TAV_Reeltender0001.BMP" counts.
  if (name.size() < 14) return false;
  const std::string lower = text::ToLower(name);
  return lower.compare(0, 14, "tav_reeltender") == 0 &&
         (text::EndsWith(lower, ".tga") || text::EndsWith(lower, ".wav") || text::EndsWith(lower, ".bmp"));
}

}  // namespace

void StartmovieRecordings::Sort(const std::string& pictures, const std::string& demoFileName, bool source) {
  const char sep = path::kSeparator;
  const std::string base = pictures + "_TAV_Startmovie" + sep;
  const std::string demoFolder = base + demoFileName + sep;
  const std::string partFolder = demoFolder + "Part" + std::to_string(part_) + sep;

  if (!EnsureFolder(base)) {
    log_.Detail("Verzeichnis fehlt = " + base);
    return;
  }
  if (!EnsureFolder(demoFolder)) {
    log_.Detail("Unterverzeichnis fehlt = " + demoFolder);
    return;
  }
  if (!EnsureFolder(partFolder)) {
    log_.Detail("Zweites Unterverzeichnis fehlt = " + partFolder);
    return;
  }
  // Half-Life 1 lists only its pictures, as a "*.bmp" search would.
  log_.Detail(source ? "HL2 = " + pictures + "*.*" : "HL1 = " + pictures + "*.bmp");
  std::vector<std::string> found;
  for (const FolderEntry& entry : ListFolder(pictures)) {
    if (entry.isFolder) continue;
    if (!source && !text::EndsWith(text::ToLower(entry.name), ".bmp")) continue;
    if (IsRecordingFile(entry.name)) found.push_back(entry.name);
  }
  for (const std::string& name : found) {
    const std::string from = pictures + name;
    const std::string to = partFolder + name;
    // A file of that name in the part folder is never overwritten.
    if (!MoveFileTo(from, to)) log_.Detail("Datei konnte nicht verschoben werden = " + from + " -> " + to);
  }
  // The counter advances even when nothing was found or moved, so the next recording starts in a
  // new part folder.
  ++part_;
}
