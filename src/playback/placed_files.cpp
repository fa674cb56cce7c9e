// What a playback places in the game's folders: folders the game never made,
// the staged demo and the copy of the user's config.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/program_identity.h"
#include "playback/playback_session.h"

namespace {

constexpr const char* kCustomConfigCopy = "TAV_CustomConfig.cfg";

// The console refuses names with these characters, and it reads its
// scripts in the system's code page: a name beyond ASCII is played from the
// staged copy.
bool HasSpecialCharacters(const std::string& fileName) {
  const std::string_view stem = std::string_view(fileName).substr(0, fileName.size() - std::min<size_t>(4, fileName.size()));
  return stem.find_first_of("-.:,; ") != std::string_view::npos ||
         std::any_of(stem.begin(), stem.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

// A Source game never started may lack its cfg folder: it is made (only
// the last part of the path, in the game's own folder) and recorded first,
// so that the exit or the next start removes it again. A game whose own
// folder is missing is left to the steps that report it.
bool PlaybackSession::MakeMissingFolders() {
  std::vector<std::string> missing;
  for (const std::string& folder : {launch_.Folders.ConfigFolder, launch_.Folders.ExecFolder}) {
    const std::string parent = path::FolderOf(std::string_view(folder).substr(0, folder.size() - 1));
    if (!PathIsFolder(folder) && PathIsFolder(parent) && (missing.empty() || missing[0] != folder)) {
      missing.push_back(folder);
    }
  }
  if (missing.empty()) return true;
  launch_.FoldersCreated = true;
  Journal();
  for (const std::string& folder : missing) {
    if (!EnsureFolder(folder)) {
      log_.Detail("Ordner konnte nicht erstellt werden: " + folder);
      report_.Tell("The game's folder\n\n" + folder +
                       "\n\ndoes not exist and could not be made. Please start the game once through Steam.",
                   kMessageCaption);
      return false;
    }
    log_.Detail("Ordner erstellt: " + folder);
  }
  return true;
}

// Only empty ones: whatever the game put there since stays with it.
void PlaybackSession::RemoveMadeFolders() {
  if (!launch_.FoldersCreated) return;
  for (const std::string& folder : {launch_.Folders.ExecFolder, launch_.Folders.ConfigFolder}) {
    if (!folder.empty() && PathIsFolder(folder) && RemoveEmptyFolder(folder)) {
      log_.Detail("Ordner entfernt: " + folder);
    }
  }
}

bool PlaybackSession::StageDemo(const DemoInfo& demo, bool stageCopy) {
  const std::string& folder = launch_.Folders.DemoFolder;
  const std::string staged = folder + kStagedDemoName;
  // An earlier playback's moment would start this one there too.
  if (FileExists(folder + kStagedActionsName) && !RemoveFile(folder + kStagedActionsName)) {
    log_.Detail("Alte TAV_Reeltender.vdm konnte nicht gelöscht werden!");
    report_.Tell("The file\n\n" + folder + kStagedActionsName +
                     "\n\nof an earlier playback could not be deleted. Please delete it and play again.",
                 kMessageCaption);
    return false;
  }

  if (folder + demo.FileName != demo.Path) {
    launch_.DemoInGameFolder = false;
    launch_.DemoCopied = true;
    log_.Detail("Demo nicht im Standard-Verzeichnis!");
  } else {
    log_.Detail("Demo im Standard-Verzeichnis");
    launch_.DemoInGameFolder = true;
  }
  if (HasSpecialCharacters(demo.FileName)) {
    log_.Detail("Sonderzeichen im Demo-Namen enthalten!");
    launch_.DemoInGameFolder = false;
    launch_.DemoCopied = true;
  }
  // The user's own NAME.vdm beside the demo is neither replaced nor run.
  if (stageCopy && launch_.DemoInGameFolder) {
    log_.Detail("Demo wird für den Start an einer Stelle kopiert");
    launch_.DemoInGameFolder = false;
    launch_.DemoCopied = true;
  }
  if (FileExists(staged) && !RemoveFile(staged)) {
    log_.Detail("Alte TAV_Reeltender.dem konnte nicht gelöscht werden!");
  }
  if (launch_.DemoInGameFolder) return true;

  if (!PathIsFolder(folder)) {
    report_.Tell("Standard demo-folder\n\n" + folder + "\n\ndoesn't exist!\n\nPlease read the Readme.txt!",
                 "Reeltender");
    log_.Detail("Standard-Demo-Verzeichnis existiert nicht!");
    return true;
  }
  log_.Detail("Standard-Demo-Verzeichnis existiert");
  report_.CopyStarted("Copying demo into default directory.");
  if (FileExists(staged)) {
    log_.Detail("TAV_Reeltender.dem bereits vorhanden!");
    log_.Detail(RemoveFile(staged)
                    ? "TAV_Reeltender.dem erfolgreich gelöscht"
                    : "TAV_Reeltender.dem konnte nicht gelöscht werden!");
  }
  Journal();
  const bool copied = CopyFileTo(demo.Path, staged);
  report_.CopyEnded();
  if (!copied) {
    report_.Tell("Couldn't copy the demo into the standard demo-folder \"" + folder +
                     "\".\n\nPlease read the Readme.txt!",
                 "Reeltender");
    log_.Detail("Demo konnte nicht ins Standard-Demo-Verzeichnis kopiert werden!");
    return false;
  }
  log_.Detail("Demo ins Standard-Demo-Verzeichnis kopiert");
  return true;
}

bool PlaybackSession::PlaceSkipActions(const std::string& text) {
  const std::string path = launch_.Folders.DemoFolder + kStagedActionsName;
  launch_.SkipActionsWritten = true;
  if (!Journal() || !WriteThroughTemporary(path, path + ".tmp", [&] { return text; })) {
    log_.Detail("TAV_Reeltender.vdm konnte nicht erstellt werden!");
    return false;
  }
  log_.Detail("TAV_Reeltender.vdm erstellt");
  return true;
}

void PlaybackSession::RemoveSkipActions() {
  if (!launch_.SkipActionsWritten) return;
  const std::string path = FolderOrProgram(launch_.Folders.DemoFolder) + kStagedActionsName;
  RemoveFile(path + ".tmp");
  if (!FileExists(path)) return;
  log_.Detail(RemoveFile(path) ? "TAV_Reeltender.vdm gelöscht" : "TAV_Reeltender.vdm konnte nicht gelöscht werden!");
}

bool PlaybackSession::PlaceControlScript(const std::string& path, const std::function<std::string()>& compose) {
  return WriteThroughTemporary(path, ScriptTemporaryName(path), compose);
}

bool PlaybackSession::PlaceCustomConfig(bool wanted, const std::string& source) {
  const std::string copy = FolderOrProgram(launch_.Folders.ExecFolder) + kCustomConfigCopy;
  if (FileExists(copy)) {
    log_.Detail("Es existiert bereits eine TAV_CustomConfig.cfg im Standard-Configverzeichnis!");
    log_.Detail(RemoveFile(copy)
                    ? "TAV_CustomConfig.cfg erfolgreich gelöscht"
                    : "TAV_CustomConfig.cfg konnte nicht gelöscht werden!");
  }
  if (!wanted) return false;
  if (!IsRegularFile(source)) {
    log_.Detail("TAV_CustomConfig.cfg konnte nicht kopiert werden!");
    return false;
  }
  // Recorded before the copy exists, so that a run that ends meanwhile
  // removes it again.
  const bool copiedBefore = launch_.CustomConfigCopied;
  launch_.CustomConfigCopied = true;
  if (!launch_.Folders.ExecFolder.empty()) Journal();
  if (!CopyFileTo(source, copy)) {
    launch_.CustomConfigCopied = copiedBefore;
    log_.Detail("TAV_CustomConfig.cfg konnte nicht kopiert werden!");
    return false;
  }
  log_.Detail("TAV_CustomConfig.cfg kopiert");
  return true;
}

// Without a playback the copy lies in the program's folder (script-only start).
void PlaybackSession::RemoveCustomConfigCopy() {
  if (!launch_.CustomConfigCopied) return;
  log_.Detail(RemoveFile(FolderOrProgram(launch_.Folders.ExecFolder) + kCustomConfigCopy)
                  ? "TAV_CustomConfig.cfg gelöscht"
                  : "TAV_CustomConfig.cfg konnte nicht gelöscht werden!");
}
