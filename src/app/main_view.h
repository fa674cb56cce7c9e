// What the portable sequences ask of the main window: render the model, read
// the user's edits back, and what no model can say (the player list's layout,
// message boxes and dialogs, the window's own moves). The Win32 dialog
// implements it; tests use a recording fake.
#pragma once

#include <optional>
#include <string>

#include "app/main_window_model.h"

enum class MessageIcon { Information };

// The modal dialogs the main window opens; their result codes are their own.
enum class SubDialog {
  FixOptions,          // 5 saved
  StartmovieSettings,  // 5 saved; anything else stops Play
  AviBitmap,           // as StartmovieSettings, for Source demos
  ConfigOptions,       // 10 saved, 5 cancelled
  SteamAccount,        // 1 saved, 5 cancelled, 6 no account found
};

class MainView {
 public:
  virtual ~MainView() = default;

  // Shows the model: only what differs from what the window shows changes.
  virtual void Render(const MainWindowModel& model) = 0;
  // The user's edits into the model: option checks, launch options, speed, resolution.
  virtual void ReadBack(MainWindowModel& model) = 0;

  // Sizes the window for the player list hidden or shown and moves the title
  // buttons; once the window has been painted, the cursor follows "O".
  virtual void LayOutPlayerList(bool collapsed, bool moveCursor) = 0;
  // After "Fix demo": the keyboard is back on its button.
  virtual void FocusFixDemo() = 0;

  virtual int RunDialog(SubDialog dialog) = 0;
  // The full path of the chosen demo, or empty when cancelled.
  virtual std::optional<std::string> ChooseDemoFile(const std::string& initialFolder) = 0;
  virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
  // The "Please wait..." window while the demo is copied.
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void HideStatus() = 0;

  // True when the window could be minimised.
  virtual bool MinimizeWindow() = 0;
  // Minimised, then shown normally: restores and activates the window.
  virtual void BringToFront() = 0;
  // A close that takes effect once the current handler has returned.
  virtual void RequestClose() = 0;
  // Ends the window now (its notification-area icon goes with it).
  virtual void EndDialog(int result) = 0;
};
