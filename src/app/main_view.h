// What the portable sequences ask of the main window. The Win32 dialog
// implements it; tests use a recording fake.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/dialog_state.h"

enum class MessageIcon { Information };

class MainView {
 public:
  virtual ~MainView() = default;

  // Data exchange: fields to controls, and control values into the fields.
  virtual void ShowFields(const DialogState& state) = 0;
  virtual void TakeFields(DialogState& state) = 0;

  virtual void SelectSpeed(int index) = 0;
  virtual int SelectedSpeed() = 0;
  virtual int SelectedResolution() = 0;
  virtual void SelectResolution(int index) = 0;
  virtual int ResolutionCount() = 0;
  virtual void RemoveResolution(int index) = 0;
  virtual void AddResolution(const std::string& entry) = 0;

  virtual void SetTitle(const std::string& title) = 0;
  // Cursor, drop-down entries, the system menu's about item and the icons.
  virtual void InitializeWindow() = 0;
  virtual void SetupTooltips() = 0;

  virtual void EnableControl(int control, bool enabled) = 0;
  virtual void ShowControl(int control, bool visible) = 0;
  virtual void SetCheck(int control, bool checked) = 0;
  virtual void FocusControl(int control) = 0;
  virtual void ResetList(int control) = 0;
  virtual void AddListLine(int control, const std::string& line) = 0;
  // Gives a control a new tooltip text; nothing when tooltips are off.
  virtual void SetTooltip(int control, const std::string& text) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // Repaints the whole window, background included.
  virtual void InvalidateAll() = 0;

  // Sizes the window for the player list hidden or shown and moves the title
  // buttons; once the window has been painted, the cursor follows "O".
  virtual void LayOutPlayerList(bool collapsed, bool moveCursor) = 0;

  // The map picture: the first of the files that loads, else the built-in one.
  virtual void ShowPicture(const std::vector<std::string>& files) = 0;
  // The fixer's progress bar: shown on white, its position, hidden.
  virtual void ShowProgress(bool visible) = 0;
  virtual void SetProgress(int percent) = 0;

  // Sub-dialogs and the file dialog; the result codes are the dialogs' own.
  virtual int RunFixOptionsDialog() = 0;
  // The startmovie questions: 5 saved; anything else stops Play.
  virtual int RunStartmovieSettingsDialog() = 0;
  virtual int RunAviBitmapDialog() = 0;
  // The "Please wait..." window while the demo is copied.
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void HideStatus() = 0;
  virtual void RemoveTrayIcon() = 0;
  // True when the window could be minimised.
  virtual bool MinimizeWindow() = 0;

  // The custom config dialog: 10 saved, 5 cancelled.
  virtual int RunConfigOptionsDialog() = 0;
  // The Steam account dialog: 1 saved, 5 cancelled, 6 no account found.
  virtual int RunSteamAccountDialog() = 0;
  // The full path of the chosen demo, or empty when cancelled.
  virtual std::optional<std::string> ChooseDemoFile(const std::string& initialFolder) = 0;

  virtual void ShowMessage(const std::string& text, const std::string& caption,
                           MessageIcon icon) = 0;
  // Minimised, then shown normally: restores and activates the window.
  virtual void BringToFront() = 0;

  // A close that takes effect once the current handler has returned.
  virtual void RequestClose() = 0;
  virtual void EndDialog(int result) = 0;
};
