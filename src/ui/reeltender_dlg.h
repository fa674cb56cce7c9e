// The main window: dialog 102. It implements MainView for the portable
// controller and forwards its handlers to it.
#pragma once

#include <string>

#include "app/reeltender_controller.h"
#include "platform/win32/unique_handles.h"
#include "platform/win32/win32_ports.h"
#include "ui/framework/dialog.h"

class CReeltenderDlg : public ui::Dialog, public MainView {
 public:
  explicit CReeltenderDlg(std::string commandLine);

  // MainView
  void ShowFields(const DialogState& state) override;
  void TakeFields(DialogState& state) override;
  void SelectSpeed(int index) override;
  int SelectedSpeed() override;
  int SelectedResolution() override;
  void SetTitle(const std::string& title) override;
  void InitializeWindow() override;
  void SetupTooltips() override;
  void EnableControl(int control, bool enabled) override;
  void AddListLine(int control, const std::string& line) override;
  void ShowMessage(const std::string& text, const std::string& caption,
                   MessageIcon icon) override;
  void BringToFront() override;
  void RequestClose() override;
  void EndDialog(int result) override { ui::Dialog::EndDialog(result); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override { controller_.OnCancel(); }
  bool OnCommand(int id, int code) override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  HBRUSH FieldBrush(int control);
  void ShowWindowMenu();
  void ShowAbout();

  std::string commandLine_;
  platform::win32::Win32AppEnvironment environment_;
  platform::win32::Win32Registry registry_;
  platform::win32::Win32WindowSystem windows_;
  platform::win32::Win32Clock clock_;
  ReeltenderController controller_;
  platform::win32::UniqueGdiObject blueBrush_;
  platform::win32::UniqueGdiObject redBrush_;
  platform::win32::UniqueGdiObject greyBrush_;
};
