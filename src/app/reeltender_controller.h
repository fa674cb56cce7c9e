// The main window's sequences, written once and driven through MainView and
// the platform ports, so that their order and log lines can be tested
// anywhere. What a playback changes and puts back is the PlaybackSession's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/demo_library.h"
#include "app/command_line.h"
#include "app/library_host.h"
#include "app/dialog_results.h"
#include "app/main_view.h"
#include "app/main_window_model.h"
#include "app/startmovie_recordings.h"
#include "core/debug_log.h"
#include "core/program_identity.h"
#include "core/settings.h"
#include "platform/app_environment.h"
#include "platform/clock.h"
#include "platform/file_attributes.h"
#include "platform/keyboard_hook.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/window_system.h"
#include "playback/playback_session.h"

// Opens the settings file at the given full path.
using SettingsFileFactory = std::function<std::unique_ptr<SettingsFile>(const std::string& path)>;

struct Ports {
  platform::AppEnvironment& environment;
  platform::Registry& registry;
  platform::WindowSystem& windows;
  platform::Clock& clock;
  platform::Shell& shell;
  platform::FileAttributes& attributes;
  platform::KeyboardHook& hook;
  SettingsFileFactory openSettings;
};

// Messages between copies of the program (the keyboard hook's is its port's).
inline constexpr unsigned kMsgCloseForNewDemo = 0x0400 + 1;
inline constexpr unsigned kMsgBringToFront = 0x0400 + 2;

class ReeltenderController : public LibraryHost, private PlaybackReport {
 public:
  ReeltenderController(Ports ports, MainView& view);

  // Start-up (the command line is the text after the program name), the
  // first paint, the exit and the window's end.
  bool OnInitDialog(const std::string& commandLine);
  void OnFirstPaint();
  void OnCancel();
  // The user logs off or the system shuts down (the game is being closed
  // too): once its window has gone, everything is put back as at the exit;
  // while it stays, the journal puts it back at the next start.
  void OnSessionEnd();
  void OnDestroy();
  // A handler of the window threw: recorded in the debug log.
  void LogUnexpectedFailure(const std::string& what) { log_.Detail("Unerwarteter Fehler: " + what); }
  void OnNewCopyWithDemo() { OnCancel(); }
  void OnNewCopyWithoutDemo() { view_.BringToFront(); }

  // The demo: chosen with "browse", dropped on the window, or remembered.
  void BrowseDemo();
  void DropFiles(const std::vector<std::string>& files);
  void LoadDemo();
  // "playdemo" or "viewdemo" for a Half-Life 1 demo: offered, and chosen.
  void SelectDemoCommand();
  void ChooseDemoCommand(bool playdemo);
  void FixDemo() override;
  // The demo library: made for its window, a demo chosen there (as "browse"
  // and dropping choose one), the demos this run has played (never deleted
  // from the library), and offering the program for .dem files.
  std::unique_ptr<DemoLibrary> MakeLibrary(std::function<void()> wake) override;
  void ChooseDemoFromLibrary(const std::string& path) override;
  bool DemoPlayedInThisRun(const std::string& path) const override;
  bool DemFilesOffered() override;
  void OfferDemFiles(bool on) override;

  // Play, and what it writes for the game.
  void PlayDemo() override;
  void PlayDemoFrom(const std::string& path, const DemoMoment& moment) override;
  bool WriteControlScript(const std::string& path);
  const std::string& PlayCommand() const { return playCommand_; }
  const std::string& RecordFpsNormal() const { return recordFps_[0]; }
  const std::string& RecordFpsSlow() const { return recordFps_[1]; }
  const std::string& RecordFpsVerySlow() const { return recordFps_[2]; }
  // Recordings: kMsgOrganizeRecordings after F9, F10 or F11 was released.
  void OrganizeStartmovieOutput();
  int StartmoviePart() const { return recordings_.NextPart(); }

  // The other buttons: custom config, Steam, the player-list column.
  void EditConfigOptions();
  void BrowseSteam();
  void TogglePlayerList();
  bool PlayerListCollapsed() const { return playerListCollapsed_; }

  // What the window shows and the tests look at.
  MainWindowModel& Model() { return model_; }
  PlaybackSession& Playback() { return playback_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  const std::string& ProgramVersion() const { return programVersion_; }
  const std::string& WindowTitle() const { return windowTitle_; }
  // The settings file the program opened at start-up.
  Settings ProgramSettings() override { return Settings(*settingsFile_); }

 private:
  // The window shows the model as it is now.
  void Render() { view_.Render(model_); }
  // The user's edits into the model (the window showing the model first).
  void TakeEdits() {
    Render();
    view_.ReadBack(model_);
  }
  // A message box over the window as it is now.
  void Say(const std::string& text);
  // PlaybackReport: what the playback has to say goes to the window.
  void Tell(const std::string& text, const std::string& caption) override;
  void CopyStarted(const std::string& text) override;
  void CopyEnded() override;

  // Start-up
  void EnableDebugLogFromSettings();
  // True when another copy runs.
  bool EnforceSingleInstance(bool haveCommandLine);
  void TakeDemoFromCommandLine();
  void TestUsability();
  // At the exit: the user's edits, stored.
  void SavePlaybackOptions();
  void WriteSampleScripts();
  void DiscoverSteam();

  // The demo
  // The current demo is one of the two engines' (a file of neither never plays).
  bool DemoRecognised() const { return model_.demo.engine != Engine::None; }
  void TakeChosenDemo(const std::string& path);
  // Where Play starts the current demo; none: from its start.
  void SetMoment(std::optional<DemoMoment> moment);
  // The command line's moment for the current demo, in the demo's ticks.
  std::optional<DemoMoment> MomentOf(const CommandLineMoment& given) const;
  void TellDemoCannotBeOpened();
  void ScanPlayerList();
  void ShowMapPicture();
  void SetFixDemoTooltip();
  int ApplyDemoFix(std::string_view pattern, std::string_view replacement);

  // Play
  // True when the demo may be played in this run; says why not otherwise.
  bool PlayAllowedForDemo();
  // The moment less the lead, for the playback being prepared.
  std::optional<MomentStart> StartOfMoment();
  void RefuseAnotherMod();
  std::string ComposeScript();
  // The game's own resolution as a fourth choice, and the stored choice.
  void PrepareResolutionChoice();
  void OfferResolutions();

  // The player-list column
  void CollapsePlayerList();
  void ExpandPlayerList();

  Ports ports_;
  MainView& view_;
  DebugLog log_;
  MainWindowModel model_;
  PlaybackSession playback_;
  StartmovieRecordings recordings_{log_};
  std::unique_ptr<SettingsFile> settingsFile_;

  std::string programFolder_;
  std::string programVersion_;
  std::string windowTitle_;
  bool playerListCollapsed_ = true;
  bool playerListStale_ = true;
  bool firstPaintStarted_ = false;
  bool firstPaintDone_ = false;
  // The demo whose "cannot be opened" was told: reading it again for the
  // player list does not tell it again.
  std::string unopenableToldFor_;
  std::vector<std::string> demosPlayed_;
  CommandLineDemo commandLineDemo_;
  std::string playCommand_;
  // Set while Play writes the script of a playback from a moment.
  std::optional<MomentStart> momentStart_;
  std::string recordFps_[3];
  // A copy that leaves because another one runs touches nothing that copy
  // owns: its settings, the game's folders, the journal.
  bool leavingForRunningCopy_ = false;
};
