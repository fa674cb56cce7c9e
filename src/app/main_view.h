// What the portable sequences ask of the main window. The Win32 dialog
// implements it; tests use a recording fake.
#pragma once

#include <string>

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

  virtual void SetTitle(const std::string& title) = 0;
  // Cursor, drop-down entries, the system menu's about item and the icons.
  virtual void InitializeWindow() = 0;
  virtual void SetupTooltips() = 0;

  virtual void EnableControl(int control, bool enabled) = 0;
  virtual void AddListLine(int control, const std::string& line) = 0;

  virtual void ShowMessage(const std::string& text, const std::string& caption,
                           MessageIcon icon) = 0;
  // Minimised, then shown normally: restores and activates the window.
  virtual void BringToFront() = 0;

  // A close that takes effect once the current handler has returned.
  virtual void RequestClose() = 0;
  virtual void EndDialog(int result) = 0;
};
