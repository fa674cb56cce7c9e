// The main window's sequences, written once and driven through MainView and
// the platform ports, so that their order and log lines can be tested anywhere.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_state.h"
#include "app/main_view.h"
#include "core/debug_log.h"
#include "core/settings.h"
#include "platform/app_environment.h"
#include "platform/clock.h"
#include "platform/file_attributes.h"
#include "platform/keyboard_hook.h"
#include "platform/shell.h"
#include "platform/registry.h"
#include "platform/window_system.h"
#include "playback/launch_state.h"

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

// Messages between copies of the program and from the keyboard hook.
inline constexpr unsigned kMsgCloseForNewDemo = 0x0400 + 1;
inline constexpr unsigned kMsgBringToFront = 0x0400 + 2;
inline constexpr unsigned kMsgOrganizeRecordings = 0x0400 + 3;

inline constexpr const char* kInstanceMutexName = "TAV_Reeltender";
inline constexpr const char* kGameWindowClass = "Valve001";
// Today's Half-Life 1 engine may draw its window through SDL.
inline constexpr const char* kSdlWindowClass = "SDL_app";
inline constexpr const char* kHalfLifeProgram = "hl.exe";
inline constexpr const char* kMessageCaption = "TAV Reeltender";
inline constexpr const char* kOwnRegistryKey = "Software\\TAV Reeltender";
inline constexpr int kDialogCancel = 2;

class ReeltenderController {
 public:
  ReeltenderController(Ports ports, MainView& view);

  // Start-up; the command line is the text after the program name.
  bool OnInitDialog(const std::string& commandLine);
  void OnCancel();
  void OnDestroy();
  // The running game's window: a Valve001 window, or an SDL window of hl.exe.
  std::optional<platform::WindowHandle> GameWindow();
  void OnNewCopyWithDemo() { OnCancel(); }
  void OnNewCopyWithoutDemo() { view_.BringToFront(); }

  // Demo files
  void LoadDemo();
  void ScanPlayerList();
  void SelectDemoCommand();
  // The user picked "playdemo" or "viewdemo" for a Half-Life 1 demo.
  void ChooseDemoCommand(bool playdemo);
  void SetFixDemoTooltip();
  void ShowMapPicture();
  // The current demo is one of the two engines' (a file of neither never plays).
  bool DemoRecognised() const { return state_.demo.Game == "HL" || state_.demo.Game == "HL2"; }
  void FixDemo();
  int ApplyDemoFix(std::string_view pattern, std::string_view replacement);
  void BrowseDemo();
  // Files dropped on the window: the first demo is taken as "browse" takes one.
  void DropFiles(const std::vector<std::string>& files);

  // The control script
  bool WriteControlScript(const std::string& path);
  // Where the script is written before it takes its name.
  static std::string ScriptTemporaryName(const std::string& path) { return path + ".tmp"; }
  const std::string& PlayCommand() const { return playCommand_; }
  const std::string& RecordFpsNormal() const { return recordFps_[0]; }
  const std::string& RecordFpsSlow() const { return recordFps_[1]; }
  const std::string& RecordFpsVerySlow() const { return recordFps_[2]; }

  // Playback
  void PlayDemo();
  bool StageDemo();
  void BackupGameConfig();
  void PatchGameConfig();
  void RestoreGameConfig();
  void ReadVideoSettings(const std::string& settingsKey);
  void PrepareResolutionChoice();
  void ApplyVideoSettings();
  void RestoreVideoSettings();
  void StripLaunchOption(const std::string& option, const std::string& appId);
  void LogTodaysLaunchOptions(int appId);
  void RestoreLaunchOptions();

  // Recordings: message 1027 after F9, F10 or F11 was released
  void OrganizeStartmovieOutput();
  int StartmoviePart() const { return startmoviePart_; }

  // Custom config
  void EditConfigOptions();

  // Steam
  void DiscoverSteam();
  void BrowseSteam();

  // The player-list column
  void OnFirstPaint();
  void TogglePlayerList();
  void CollapsePlayerList();
  void ExpandPlayerList();
  bool PlayerListCollapsed() const { return playerListCollapsed_; }

  void LoadSpeed();
  void LoadOptionFlags();
  void SavePlaybackOptions();
  void LoadLastDemo();
  void StoreLastDemo();

  DialogState& State() { return state_; }
  LaunchState& Launch() { return launch_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  const std::string& ProgramVersion() const { return programVersion_; }
  const std::string& WindowTitle() const { return windowTitle_; }
  FieldColour SteamFieldBrush() const { return steamFieldBrush_; }
  FieldColour DemoFieldBrush() const { return demoFieldBrush_; }
  FieldColour PlayerListBrush() const { return playerListBrush_; }
  DebugLog& Log() { return log_; }
  // The settings file the program opened at start-up.
  Settings ProgramSettings() { return Settings(*settingsFile_); }

 private:
  // A playback folder, or the program's own before the first playback.
  std::string FolderOrProgram(const std::string& folder) const {
    return folder.empty() ? programFolder_ : folder;
  }
  void EnableDebugLogFromSettings();
  // True when another copy runs.
  bool EnforceSingleInstance(bool haveCommandLine);
  void TakeDemoFromCommandLine(const std::string& commandLine);
  void TestUsability();
  void TellDemoCannotBeOpened();
  void TakeChosenDemo(const std::string& path);
  bool CopyCustomConfig();
  void WriteSampleScripts();
  void RemoveCustomConfigCopy();
  void RestoreAfterPlayback();
  // The recovery journal of the running playback.
  std::string JournalPath() const;
  void Journal();
  void RemoveJournal();
  void RecoverInterruptedRun();
  void RecoverFromDamagedJournal(const std::string& text);
  // The game's own resolution as a fourth choice, and the stored choice.
  void OfferResolutions();
  // True when the demo may be played in this run; says why not otherwise.
  bool PlayAllowedForDemo();
  // A run plays one game and mod: the first playback's.
  bool IsAnotherModThanTheFirst() const;
  void RefuseAnotherMod();

  Ports ports_;
  MainView& view_;
  DebugLog log_;
  DialogState state_;
  LaunchState launch_;
  std::unique_ptr<SettingsFile> settingsFile_;

  std::string programFolder_;
  std::string programVersion_;
  std::string windowTitle_;
  FieldColour steamFieldBrush_ = FieldColour::LightRed;
  FieldColour demoFieldBrush_ = FieldColour::LightRed;
  FieldColour playerListBrush_ = FieldColour::Grey;
  bool playerListCollapsed_ = true;
  bool playerListStale_ = true;
  bool firstPaintStarted_ = false;
  bool firstPaintDone_ = false;
  // The demo whose "cannot be opened" was told: reading it again for the
  // player list does not tell it again.
  std::string unopenableToldFor_;
  std::string playCommand_;
  int startmoviePart_ = 1;
  std::string recordFps_[3];
  // A copy that leaves because another one runs touches nothing that copy
  // owns: its settings, the game's folders, the journal.
  bool leavingForRunningCopy_ = false;
  // This run wrote the journal, or took over the one of an interrupted run.
  bool ownsJournal_ = false;
};
