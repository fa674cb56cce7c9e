// Sorting what the game recorded into one folder per demo and recording.
#include <vector>

#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"

namespace {

bool IsRecordingFile(const std::string& name) {
  if (name.size() < 14) return false;
  const std::string lower = text::ToLower(name);
  return lower.compare(0, 14, "tav_reeltender") == 0 &&
         (text::EndsWith(lower, ".tga") || text::EndsWith(lower, ".wav") ||
          text::EndsWith(lower, ".bmp"));
}

}  // namespace

void ReeltenderController::OrganizeStartmovieOutput() {
  log_.Action("Bitmaps verschieben");
  log_.Detail("Taste F9-F11 losgelassen");
  ports_.clock.Sleep(1000);  // the game finishes its last files meanwhile

  const char sep = path::kSeparator;
  // Before any playback there is no game folder: the program's own is used.
  const std::string pictures = playback_.FolderOrProgram(playback_.Launch().Folders.PictureFolder);
  const std::string base = pictures + "_TAV_Startmovie" + sep;
  const std::string demoFolder = base + model_.demo.FileName + sep;
  const std::string partFolder = demoFolder + "Part" + std::to_string(startmoviePart_) + sep;

  if (!EnsureFolder(base)) {
    log_.Detail("Verzeichnis fehlt = " + base);
  } else if (!EnsureFolder(demoFolder)) {
    log_.Detail("Unterverzeichnis fehlt = " + demoFolder);
  } else if (!EnsureFolder(partFolder)) {
    log_.Detail("Zweites Unterverzeichnis fehlt = " + partFolder);
  } else {
    // Half-Life 1 lists only its pictures, as a "*.bmp" search would.
    const bool source = model_.demo.Game == "HL2";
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
      if (!MoveFileTo(from, to)) {
        log_.Detail("Datei konnte nicht verschoben werden = " + from + " -> " + to);
      }
    }
    ++startmoviePart_;
  }
  log_.Detail("Bitmaps verschieben beendet\n");
}
