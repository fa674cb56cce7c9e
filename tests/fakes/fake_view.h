// A main window that records what the sequences ask of it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_view.h"
#include "fakes/fake_ports.h"

class FakeView : public MainView {
 public:
  struct Message {
    std::string text;
    std::string caption;
  };

  MainWindowModel shown;        // what the last Render showed
  PlaybackOptions controls;     // what ReadBack hands back (the user's edits)
  bool userEdited = false;      // ReadBack returns `controls` instead of what is shown
  // The drop-downs' selections: the model's after a render, and what the
  // user picks meanwhile.
  int speed = -1;
  int resolution = -1;
  std::vector<int> progress;    // each position the progress bar showed
  int picturesShown = 0;        // map pictures loaded
  int fixOptionsResult = 5;
  int steamAccountResult = 5;
  int configOptionsResult = 5;
  int startmovieResult = 5;
  int aviBitmapResult = 5;
  std::vector<std::string> statusTexts;
  bool statusShown = false;
  int minimized = 0;
  int focusedFixDemo = 0;
  std::function<void()> onSteamAccountSaved;  // what the dialog writes
  std::optional<std::string> chosenDemo;
  std::string fileDialogFolder;
  std::vector<std::pair<bool, bool>> layouts;  // collapsed, cursor moved
  std::vector<Message> messages;
  int broughtToFront = 0;
  int closeRequests = 0;
  std::vector<int> endedWith;

  void Render(const MainWindowModel& model) override {
    KillPoint();
    if (model.fixProgress && model.fixProgress != shown.fixProgress) progress.push_back(*model.fixProgress);
    if (model.mapPictures != shown.mapPictures) ++picturesShown;
    // As the window: a selection changes where the model changed it.
    if (model.speed != shown.speed || model.speeds != shown.speeds) speed = model.speed;
    if (model.resolution != shown.resolution || model.resolutions != shown.resolutions) resolution = model.resolution;
    shown = model;
  }
  void ReadBack(MainWindowModel& model) override {
    KillPoint();
    model.options = userEdited ? controls : shown.options;
    model.speed = shown.speed = speed;
    model.resolution = shown.resolution = resolution;
  }
  void LayOutPlayerList(bool collapsed, bool moveCursor) override {
    KillPoint();
    layouts.emplace_back(collapsed, moveCursor);
  }
  void FocusFixDemo() override { ++focusedFixDemo; }
  int RunDialog(SubDialog dialog) override {
    KillPoint();
    switch (dialog) {
      case SubDialog::FixOptions: return fixOptionsResult;
      case SubDialog::StartmovieSettings: return startmovieResult;
      case SubDialog::AviBitmap: return aviBitmapResult;
      case SubDialog::ConfigOptions: return configOptionsResult;
      case SubDialog::SteamAccount:
        if (steamAccountResult == 1 && onSteamAccountSaved) onSteamAccountSaved();
        return steamAccountResult;
    }
    return -1;
  }
  void ShowStatus(const std::string& text) override {
    KillPoint();
    statusTexts.push_back(text);
    statusShown = true;
  }
  void HideStatus() override { KillPoint(); statusShown = false; }
  bool MinimizeWindow() override { KillPoint(); return ++minimized > 0; }
  std::optional<std::string> ChooseDemoFile(const std::string& folder) override {
    KillPoint();
    fileDialogFolder = folder;
    return chosenDemo;
  }
  // What happens while a message box is open (the window may paint).
  std::function<void()> whileMessageShown;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon) override {
    KillPoint();
    messages.push_back({text, caption});
    if (whileMessageShown) whileMessageShown();
  }
  void BringToFront() override { KillPoint(); ++broughtToFront; }
  void RequestClose() override { KillPoint(); ++closeRequests; }
  void EndDialog(int result) override { KillPoint(); endedWith.push_back(result); }
};
