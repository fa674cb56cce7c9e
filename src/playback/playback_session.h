// The playback of a run: everything Play changes outside the program (the
// demo staged in the game's folder, config.cfg protected, the control
// script and the custom config placed, video settings, launch options),
// the journal that records each step before it is taken, and putting it
// all back — on a normal exit, or at the next start after a kill. It reaches
// the system only through the ports it is given and reports through
// PlaybackReport; the main window's controller drives it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/debug_log.h"
#include "demo/demo_info.h"
#include "games/game_place.h"
#include "games/steam_install.h"
#include "platform/file_attributes.h"
#include "platform/registry.h"
#include "platform/window_system.h"
#include "playback/launch_state.h"
#include "playback/playback_report.h"

inline constexpr const char* kGameWindowClass = "Valve001";
// Today's Half-Life 1 engine may draw its window through SDL.
inline constexpr const char* kSdlWindowClass = "SDL_app";
inline constexpr const char* kHalfLifeProgram = "hl.exe";
inline constexpr const char* kStagedDemoName = "TAV_Reeltender.dem";
// The staged demo's playback actions (Source), read by the game beside it.
inline constexpr const char* kStagedActionsName = "TAV_Reeltender.vdm";

struct PlaybackPorts {
  platform::Registry& registry;
  platform::FileAttributes& attributes;
  platform::WindowSystem& windows;
};

class PlaybackSession {
 public:
  PlaybackSession(PlaybackPorts ports, DebugLog& log, PlaybackReport& report);
  // The program's folder (ending in the separator): the journal lies there,
  // and before a playback the program's files stand in for the game folders.
  void SetProgramFolder(const std::string& folder) { programFolder_ = folder; }

  const LaunchState& Launch() const { return launch_; }
  LaunchState& Launch() { return launch_; }
  // The running game's window: a Valve001 window, or an SDL window of hl.exe.
  std::optional<platform::WindowHandle> GameWindow();
  // A playback folder of the latest playback, or the program's own before the first.
  std::string FolderOrProgram(const std::string& folder) const {
    return folder.empty() ? programFolder_ : folder;
  }

  // Whether another copy of the program ran when this one started: only such
  // a copy can be playing now, and a journal this run does not own is its.
  void SetAnotherCopyRuns(bool runs) { anotherCopyRuns_ = runs; }
  // Before Play: another copy's playback is open, or the run has played
  // another game or mod than this demo's.
  bool AnotherCopyPlays();
  bool IsAnotherModThanTheFirst(const DemoInfo& demo) const;

  // Play's steps, in Play's order. Prepare takes the launch options step,
  // the folders, the config backup and the staged demo (always a copy when
  // `stageCopy`, so that files beside it are the program's); false when the
  // journal cannot be written (nothing is changed then), a missing folder
  // cannot be made or the demo could not be staged (Play ends there).
  bool Prepare(const SteamInstall& steam, const DemoInfo& demo, const GamePlace& place, bool stageCopy = false);
  // Beside the staged copy: the playback actions that start it at a moment,
  // recorded before they are written; false when they could not be.
  bool PlaceSkipActions(const std::string& text);
  // Removes the previous copy of the user's config beside the script and,
  // when `wanted`, copies `source` there; true when the script may execute it.
  bool PlaceCustomConfig(bool wanted, const std::string& source);
  // Writes the control script `compose` gives beside `path` and then moves it
  // there, so that a failure part-way never leaves a cut script in the
  // game's folder; nothing is composed when the file cannot be made.
  bool PlaceControlScript(const std::string& path, const std::function<std::string()>& compose);
  // Where the script is written before it takes its name.
  static std::string ScriptTemporaryName(const std::string& path) { return path + ".tmp"; }
  void PatchGameConfig(const DemoInfo& demo);
  void ApplyVideoSettings(const DemoInfo& demo, bool windowed, int resolutionIndex);
  void RecordFirstPlay(const DemoInfo& demo);

  // The game's video settings as they are now (before a playback).
  void ReadVideoSettings(const std::string& settingsKey);
  // A resolution the list offers anyway (kListedResolutions).
  static bool IsListedResolution(const std::string& width, const std::string& height);
  // For a game that takes them on Steam's command line: " -w W -h H" for a
  // listed resolution (none for the game's own), and the window mode.
  static std::string VideoArguments(bool windowed, int resolutionIndex);

  // Puts back everything the run's playbacks changed and removes the journal.
  void PutBack(const DemoInfo& demo);
  // A journal lies beside the program: a run ended without its exit.
  bool JournalLeftBehind() const;
  // A journal left behind whose game could not be reached: it stays, and no
  // playback may replace it before it is put back.
  bool JournalPending() const { return journalPending_; }
  // At start-up: the journal of a run that ended without its exit is put
  // back (or, while its game still runs, taken over until this run's exit),
  // into `steamNow`, the Steam found now, and nowhere else. Only where
  // JournalLeftBehind().
  void RecoverInterruptedRun(const DemoInfo& demo, const SteamInstall& steamNow);

 private:
  bool Journal();
  void RemoveJournal();
  bool MakeMissingFolders();
  void RemoveMadeFolders();
  // The config runs the control script: the patch's line is in it.
  static bool RunsControlScript(const std::string& config);
  void RemoveCreatedConfig(const std::string& config);
  void KeepUsersConfig(const std::string& config, const std::string& backup);
  std::string JournalPath() const;
  void StripLaunchOption(const std::string& option, const std::string& appId);
  void LogTodaysLaunchOptions(const SteamInstall& steam, int appId);
  void RestoreLaunchOptions();
  void BackupGameConfig(const DemoInfo& demo);
  bool StageDemo(const DemoInfo& demo, bool stageCopy);
  void RemoveSkipActions();
  void RestoreGameConfig(const DemoInfo& demo);
  void RestoreVideoSettings();
  void RestoreAfterPlayback(const DemoInfo& demo);
  void RemoveCustomConfigCopy();
  void RecoverFromDamagedJournal(const std::string& text, const DemoInfo& demo, const SteamInstall& steamNow);

  PlaybackPorts ports_;
  DebugLog& log_;
  PlaybackReport& report_;
  std::string programFolder_;
  LaunchState launch_;
  // Where the journal's folders derive from: Steam's values and the game of
  // the run's first playback.
  SteamOrigin steamOrigin_;
  Engine originEngine_ = Engine::None;
  std::string originMod_;
  // This run wrote the journal, or took over the one of an interrupted run.
  bool ownsJournal_ = false;
  bool journalPending_ = false;
  bool anotherCopyRuns_ = false;
};
