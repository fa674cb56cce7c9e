// The session itself: Play's first steps, the journal, the run's first game.
#include "playback/playback_session.h"

#include "core/file_system.h"
#include "core/program_identity.h"
#include "core/text.h"
#include "playback/recovery_journal.h"
#include "playback/restore_plan.h"

namespace {

constexpr const char* kJournalName = "Reeltender.journal";

}  // namespace

PlaybackSession::PlaybackSession(PlaybackPorts ports, DebugLog& log, PlaybackReport& report)
    : ports_(ports), log_(log), report_(report) {}

std::optional<platform::WindowHandle> PlaybackSession::GameWindow() {
  if (auto window = ports_.windows.FindByClass(kGameWindowClass)) return window;
  return ports_.windows.FindByClassOfProgram(kSdlWindowClass, kHalfLifeProgram);
}

bool PlaybackSession::JournalLeftBehind() const { return FileExists(JournalPath()); }

bool PlaybackSession::AnotherCopyPlays() {
  // A journal that no copy owns (a damaged one that could not be set aside)
  // never blocks Play: the next playback's journal replaces it.
  return anotherCopyRuns_ && !ownsJournal_ && JournalLeftBehind();
}

bool PlaybackSession::IsAnotherModThanTheFirst(const DemoInfo& demo) const {
  return launch_.FirstPlayStarted && (demo.Mod != launch_.FirstMod || demo.engine != launch_.FirstEngine);
}

bool PlaybackSession::Prepare(const SteamInstall& steam, const DemoInfo& demo, const GamePlace& place,
                              bool stageCopy) {
  steamOrigin_ = OriginOf(steam);
  originEngine_ = launch_.FirstPlayStarted ? launch_.FirstEngine : demo.engine;
  originMod_ = launch_.FirstPlayStarted ? launch_.FirstMod : demo.Mod;
  // Nothing is changed that the journal could not record: a run that ends
  // unexpectedly would leave the game changed for good.
  if (!Journal()) {
    log_.Detail("Journal konnte nicht geschrieben werden, Demo wird nicht gestartet!");
    report_.Tell("TAV Reeltender cannot write the file\n\"" + JournalPath() +
                     "\"\nwhich records what it changes for the game, so that it can be put back even if the "
                     "program ends unexpectedly. The demo is not played and nothing has been changed.\n\n"
                     "Please move TAV Reeltender to a folder you can write to.",
                 kMessageCaption);
    return false;
  }
  const PlaybackFolders& folders = place.Folders;
  if (steam.LaunchOptionsInValveKey()) {
    StripLaunchOption("-condebug", std::to_string(place.AppId));
  } else {
    LogTodaysLaunchOptions(steam, place.AppId);
  }
  log_.Detail("Mod = " + text::ToLower(demo.Mod));
  log_.Detail("Sprache = " + steam.Language);
  log_.Detail("Demo-Ordner = " + folders.DemoFolder);
  log_.Detail("Config-Ordner = " + folders.ConfigFolder);
  log_.Detail("Exec-Ordner = " + folders.ExecFolder);
  log_.Detail("Bilder-Ordner = " + folders.PictureFolder);
  launch_.Folders = folders;
  Journal();
  if (!MakeMissingFolders()) return false;

  // Once per run: before the run's first patch (which an interrupted run
  // taken over may not have reached).
  if (!launch_.ConfigProtected) BackupGameConfig(demo);
  return StageDemo(demo, stageCopy);
}

void PlaybackSession::RecordFirstPlay(const DemoInfo& demo) {
  if (launch_.FirstPlayStarted) return;
  launch_.FirstMod = demo.Mod;
  launch_.FirstEngine = demo.engine;
  launch_.FirstPlayStarted = true;
  log_.Detail("Erste Demo gestartet");
  log_.Detail("Erstes Game = " + EngineName(launch_.FirstEngine));
  log_.Detail("Erster Mod = " + launch_.FirstMod);
}

std::string PlaybackSession::JournalPath() const { return programFolder_ + kJournalName; }

bool PlaybackSession::Journal() {
  ownsJournal_ = true;
  if (!WriteJournal(JournalPath(), JournalOf(launch_, {steamOrigin_, originEngine_, originMod_}))) {
    log_.Detail("Journal konnte nicht geschrieben werden!");
    return false;
  }
  return true;
}

void PlaybackSession::RemoveJournal() {
  if (!ownsJournal_) return;  // another copy's, or none
  const std::string path = JournalPath();
  if (!FileExists(path)) return;
  // A journal made read-only would otherwise be restored at every start.
  if (!RemoveFile(path) && !(ports_.attributes.Set(path, {false, false}) && RemoveFile(path))) {
    log_.Detail("Journal konnte nicht entfernt werden!");
    report_.Tell("TAV Reeltender cannot delete the file\n\"" + path +
                     "\"\nwhich records what it changed for the game. Everything has been put back;\n"
                     "please delete the file yourself.",
                 kMessageCaption);
    return;
  }
  ownsJournal_ = false;
  log_.Detail("Journal entfernt");
}
