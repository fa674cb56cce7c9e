// The main window: dialog 102. It implements MainView for the portable
// controller and forwards its handlers to it.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>

#include "app/reeltender_controller.h"
#include "platform/win32/unique_handles.h"
#include "platform/win32/win32_ports.h"
#include "ui/framework/tray_dialog.h"
#include "ui/library_window.h"
#include "ui/skin.h"

class CReeltenderDlg : public ui::CTrayDialog, public MainView {
 public:
  // The skin's images come from `skinModule`'s resources (the program's own).
  explicit CReeltenderDlg(std::string commandLine, HINSTANCE skinModule = GetModuleHandleA(nullptr));

  // MainView
  void Render(const MainWindowModel& model) override;
  void ReadBack(MainWindowModel& model) override;
  void LayOutPlayerList(bool collapsed, bool moveCursor) override;
  void FocusFixDemo() override;
  int RunDialog(SubDialog dialog) override;
  std::optional<std::string> ChooseDemoFile(const std::string& initialFolder) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void ShowStatus(const std::string& text) override;
  void HideStatus() override;
  bool MinimizeWindow() override;
  void BringToFront() override;
  void RequestClose() override;
  void EndDialog(int result) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override { controller_.OnCancel(); }
  bool OnCommand(int id, int code) override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  // Ctrl+L, and the library window's keyboard.
  bool PreTranslateMessage(MSG& message) override;
  void OnUnexpectedFailure(const char* what) override;

 private:
  // One library window at a time: opened, or brought to the front.
  void OpenLibrary();
  void OnDropFiles(HDROP drop);
  // Once, before the controller starts: what never changes.
  void InitializeWindow();
  // The parts of Render that reach beyond one control.
  void RenderList(int control, const std::vector<std::string>& entries, int selected, bool refill);
  void RenderPlayers(const std::vector<std::string>& lines);
  void RenderTooltips(const MainWindowModel& model, bool setUp);
  void RenderPicture(const std::vector<std::string>& files);
  void RenderProgress(std::optional<int> progress, bool visibilityChanged);
  HBITMAP FitIntoPicture(HBITMAP image);
  HBRUSH FieldBrush(int control);
  void PaintSkin(HDC dc);
  void UpdateHover();
  void SizeSkinButtons();
  void ShowWindowMenu();
  void ShowAbout();

  std::string commandLine_;
  platform::win32::Win32AppEnvironment environment_;
  platform::win32::Win32Registry registry_;
  platform::win32::Win32WindowSystem windows_;
  platform::win32::Win32Clock clock_;
  platform::win32::Win32Shell shell_;
  platform::win32::Win32FileAttributes attributes_;
  platform::win32::Win32KeyboardHook hook_;
  ReeltenderController controller_;
  Skin skin_;
  platform::win32::UniqueGdiObject blueBrush_;
  platform::win32::UniqueGdiObject redBrush_;
  platform::win32::UniqueGdiObject greyBrush_;
  platform::win32::UniqueGdiObject mapPicture_;
  std::unique_ptr<ui::Dialog> status_;
  platform::win32::UniqueGdiObject whiteBrush_;
  platform::win32::UniqueGdiObject titleFont_;
  // What the window shows: Render changes only what differs from it.
  std::optional<MainWindowModel> shown_;
  bool hover_[kSkinButtons.size()] = {};
  int messageBoxesOpen_ = 0;  // boxes shown by ShowMessage and not yet answered
  bool firstPaintDeferred_ = false;
  std::unique_ptr<CLibraryWindow> library_;  // before the controller goes
};
