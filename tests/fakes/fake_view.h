// A main window that records what the sequences ask of it.
#pragma once

#include <functional>
#include <map>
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

  DialogState shown;           // what the last ShowFields put into the controls
  DialogState controls;        // what TakeFields hands back (the user's edits)
  bool userEdited = false;     // TakeFields returns `controls` instead of `shown`
  int speed = -1;
  int resolution = -1;
  std::string title;
  bool windowInitialized = false;
  bool tooltips = false;
  std::map<int, bool> enabled;
  std::map<int, std::vector<std::string>> lists;
  std::map<int, bool> visible;
  std::map<int, bool> checked;
  std::map<int, std::string> tooltipTexts;
  std::vector<std::string> pictureFiles;
  int picturesShown = 0;
  std::vector<int> progress;
  bool progressVisible = false;
  int waitCursor = 0;
  int fixOptionsResult = 5;
  int steamAccountResult = 5;
  int configOptionsResult = 5;
  int startmovieResult = 5;
  int aviBitmapResult = 5;
  std::vector<std::string> resolutions = {"640x480", "800x600", "1024x768"};
  std::vector<std::string> statusTexts;
  bool statusShown = false;
  int trayRemoved = 0;
  int minimized = 0;
  std::function<void()> onSteamAccountSaved;  // what the dialog writes
  std::optional<std::string> chosenDemo;
  std::string fileDialogFolder;
  std::vector<std::pair<bool, bool>> layouts;  // collapsed, cursor moved
  std::vector<Message> messages;
  int broughtToFront = 0;
  int closeRequests = 0;
  std::vector<int> endedWith;

  void ShowFields(const DialogState& state) override { KillPoint(); shown = state; }
  void TakeFields(DialogState& state) override {
    KillPoint();
    state.options = userEdited ? controls.options : shown.options;
  }
  void SelectSpeed(int index) override { KillPoint(); speed = index; }
  int SelectedSpeed() override { KillPoint(); return speed; }
  int SelectedResolution() override { KillPoint(); return resolution; }
  void SetTitle(const std::string& text) override { KillPoint(); title = text; }
  void InitializeWindow() override { KillPoint(); windowInitialized = true; }
  void SetupTooltips() override { KillPoint(); tooltips = true; }
  void EnableControl(int control, bool on) override { KillPoint(); enabled[control] = on; }
  void ShowControl(int control, bool on) override { KillPoint(); visible[control] = on; }
  void SetCheck(int control, bool on) override { KillPoint(); checked[control] = on; }
  void FocusControl(int) override {}
  void ResetList(int control) override { KillPoint(); lists[control].clear(); }
  void AddListLine(int control, const std::string& line) override {
    KillPoint();
    lists[control].push_back(line);
  }
  void SetTooltip(int control, const std::string& text) override {
    KillPoint();
    if (tooltips) tooltipTexts[control] = text;
  }
  void SetWaitCursor(bool on) override { KillPoint(); waitCursor += on ? 1 : -1; }
  void InvalidateAll() override {}
  void LayOutPlayerList(bool collapsed, bool moveCursor) override {
    KillPoint();
    layouts.emplace_back(collapsed, moveCursor);
  }
  void ShowPicture(const std::vector<std::string>& files) override {
    KillPoint();
    pictureFiles = files;
    ++picturesShown;
  }
  void ShowProgress(bool on) override { KillPoint(); progressVisible = on; }
  void SetProgress(int percent) override { KillPoint(); progress.push_back(percent); }
  int RunFixOptionsDialog() override { KillPoint(); return fixOptionsResult; }
  int RunConfigOptionsDialog() override { KillPoint(); return configOptionsResult; }
  int RunStartmovieSettingsDialog() override { KillPoint(); return startmovieResult; }
  int RunAviBitmapDialog() override { KillPoint(); return aviBitmapResult; }
  void ShowStatus(const std::string& text) override {
    KillPoint();
    statusTexts.push_back(text);
    statusShown = true;
  }
  void HideStatus() override { KillPoint(); statusShown = false; }
  void RemoveTrayIcon() override { KillPoint(); ++trayRemoved; }
  bool MinimizeWindow() override { KillPoint(); return ++minimized > 0; }
  void SelectResolution(int index) override { KillPoint(); resolution = index; }
  int ResolutionCount() override { KillPoint(); return static_cast<int>(resolutions.size()); }
  void RemoveResolution(int index) override { KillPoint(); resolutions.erase(resolutions.begin() + index); }
  void AddResolution(const std::string& entry) override { KillPoint(); resolutions.push_back(entry); }
  int RunSteamAccountDialog() override {
    KillPoint();
    if (steamAccountResult == 1 && onSteamAccountSaved) onSteamAccountSaved();
    return steamAccountResult;
  }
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
