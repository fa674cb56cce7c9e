// The about box: dialog 100 with logo, version and the home-page link.
#pragma once

#include <string>

#include "platform/win32/unique_handles.h"
#include "ui/framework/tray_dialog.h"

class CAboutDlg : public ui::CTrayDialog {
 public:
  explicit CAboutDlg(std::string version);

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  // Writes the address on the link, which grows to the right to hold it.
  void ShowLink();

  // Loaded by the box and released with it: a picture the static control
  // loaded from the template itself would outlive every box.
  platform::win32::UniqueGdiObject logo_;
  std::string version_;
  std::string visitText_;
};
