// The game's config.cfg: backed up once (or, where the game has none yet,
// recorded as made by the playback), made to run the script and kept
// read-only while the demo plays, put back at exit.
#include <cstdio>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/program_identity.h"
#include "core/text.h"
#include "playback/playback_session.h"

namespace {

constexpr long kShortConfig = 14;
constexpr const char* kBackupName = "config.tav";
// Where a config.tav goes that no longer belongs to the config.cfg beside it.
constexpr const char* kStaleBackupName = "config.tav.stale";
constexpr const char* kExecLine = "exec tav_reeltender.cfg";

}  // namespace

bool PlaybackSession::RunsControlScript(const std::string& config) {
  return text::ToLower(ReadWholeFile(config).value_or("")).find(kExecLine) != std::string::npos;
}

void PlaybackSession::BackupGameConfig(const DemoInfo& demo) {
  const std::string& folder = launch_.Folders.ConfigFolder;
  const std::string backup = folder + kBackupName;
  // A game never started: its first start must find no config.cfg of ours.
  if (!FileExists(folder + demo.ConfigName)) {
    launch_.ConfigCreated = true;
    Journal();
    log_.Detail("Keine Config vorhanden, sie wird nach der Wiedergabe entfernt");
    return;
  }
  if (FileExists(backup)) {
    log_.Detail(
        "Es existiert bereits eine config.tav im Standard-Configverzeichnis. Sie wird nicht überschrieben!");
    return;
  }
  launch_.ConfigBackedUp = true;
  Journal();
  const bool copied = CopyFileTo(folder + demo.ConfigName, backup);
  launch_.ConfigBackedUp = copied;
  log_.Detail(copied ? "Config gesichert" : "Config konnte nicht gesichert werden!");
}

void PlaybackSession::PatchGameConfig(const DemoInfo& demo) {
  const std::string config = launch_.Folders.ConfigFolder + demo.ConfigName;
  const std::string& script = demo.ScriptName;
  const auto attributes = ports_.attributes.Get(config);
  // A later playback finds the attribute the first patch set and does not count it.
  if (attributes && attributes->readOnly && !launch_.ConfigProtected) launch_.ConfigWasReadOnly = true;
  launch_.ConfigProtected = true;
  Journal();
  if (attributes && attributes->readOnly) {
    log_.Detail(ports_.attributes.Set(config, {false, false})
                    ? "Schreibschutz aus Config entfernt"
                    : "Schreibschutz konnte aus der Config nicht entfernt werden!");
  }

  // Opened for reading and writing, created when missing, never truncated.
  UniqueFile file = OpenFile(config, "r+b");
  if (!file) file = OpenFile(config, "w+b");
  if (file) {
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    const long n = static_cast<long>(script.size());
    std::string line;  // what stands from size - n to the end of that line
    if (size >= n) {
      std::fseek(file.get(), size - n, SEEK_SET);
      for (int c; (c = std::fgetc(file.get())) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
      if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    const bool patched = size >= n && text::ToLower(line) == text::ToLower(script);
    if (!patched) {
      std::fseek(file.get(), 0, SEEK_END);
      const std::string exec =
          "\r\nexec " + (size <= kShortConfig ? script : text::ToLower(script));
      std::fwrite(exec.data(), 1, exec.size(), file.get());
    }
    file.reset();
    log_.Detail("Config geändert");
  }
  log_.Detail(ports_.attributes.Set(config, {true, false}) ? "Schreibschutz auf Config"
                                                           : "Schreibschutz auf Config fehlgeschlagen!");
}

void PlaybackSession::RestoreGameConfig(const DemoInfo& demo) {
  const std::string folder = FolderOrProgram(launch_.Folders.ConfigFolder);
  const std::string config = folder + demo.ConfigName;
  const std::string backup = folder + kBackupName;
  // A run that ended before its patch never changed the user's config.cfg;
  // only its own copy of the file goes.
  if (launch_.FirstPlayStarted && !launch_.ConfigProtected) {
    if (launch_.ConfigBackedUp && RemoveFile(backup)) log_.Detail("config.tav entfernt");
    return;
  }
  // A config.cfg without the patch's line is the user's (rewritten by the
  // user or the game since, or never patched): it stays, with the read-only
  // state it had before the playback.
  if (FileExists(config) && !RunsControlScript(config)) {
    if (launch_.ConfigProtected) ports_.attributes.Set(config, {launch_.ConfigWasReadOnly, true});
    KeepUsersConfig(config, backup);
    return;
  }
  if (launch_.ConfigProtected) {
    log_.Detail(ports_.attributes.Set(config, {false, true})
                    ? "Schreibschutz aus Config entfernt"
                    : "Schreibschutz aus Config konnte nicht entfernt werden!");
  }
  if (launch_.ConfigCreated) {
    RemoveCreatedConfig(config);
    return;
  }
  // An exit cut short after removing the patched config.cfg left the
  // user's file only as config.tav: it still goes back.
  const bool removedBefore = launch_.ConfigProtected && !FileExists(config) && FileExists(backup);
  if (!removedBefore) {
    if (!FileExists(config) || !FileExists(backup)) {
      log_.Detail("Es existiert keine config.tav im Standard-Configverzeichnis");
      return;
    }
    if (!RemoveFile(config)) {
      log_.Detail("Config konnte nicht gelöscht werden!");
      return;
    }
    log_.Detail("Config gelöscht");
  }
  if (!MoveFileTo(backup, config)) {
    log_.Detail("Temporäre Config konnte nicht verschoben werden!");
    return;
  }
  log_.Detail("Temporäre Config verschoben");
  if (launch_.ConfigWasReadOnly) {
    log_.Detail(ports_.attributes.Set(config, {true, true}) ? "Schreibschutz in Config"
                                                            : "Schreibschutz der Config fehlgeschlagen!");
  }
}

// The config.cfg the patch made holds nothing but its line; anything more
// was written by someone else and stays.
void PlaybackSession::RemoveCreatedConfig(const std::string& config) {
  if (!FileExists(config)) return;
  if (text::ToLower(text::Trim(ReadWholeFile(config).value_or(""))) != kExecLine) {
    log_.Detail("Config enthält mehr als die Exec-Zeile und bleibt");
    return;
  }
  log_.Detail(RemoveFile(config) ? "Von der Wiedergabe erstellte Config gelöscht"
                                 : "Von der Wiedergabe erstellte Config konnte nicht gelöscht werden!");
}

// Our config.tav beside the user's config.cfg: the same bytes are a copy no
// longer needed; other bytes are an older state of the user's, kept aside
// under a name that says so.
void PlaybackSession::KeepUsersConfig(const std::string& config, const std::string& backup) {
  log_.Detail("Config ohne Exec-Zeile bleibt unverändert");
  if (!launch_.ConfigBackedUp || !FileExists(backup)) return;
  if (ReadWholeFile(backup) == ReadWholeFile(config)) {
    RemoveFile(backup);
    log_.Detail("config.tav entfernt");
    return;
  }
  const std::string aside = path::FolderOf(backup) + kStaleBackupName;
  if (!ReplaceFileWith(backup, aside)) {
    log_.Detail("config.tav konnte nicht beiseitegelegt werden!");
    return;
  }
  log_.Detail("config.tav beiseitegelegt als " + aside);
  report_.Tell("The game's config.cfg was written anew after TAV Reeltender changed it, so it stays as it is:\n" +
                   config + "\n\nThe older copy TAV Reeltender had made of it is kept as\n" + aside,
               kMessageCaption);
}
