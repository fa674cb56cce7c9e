// Dialog 189: which repairs "Fix demo" applies, kept in [Fix Options].
#pragma once

#include <string>

#include "ui/framework/dialog.h"

class CFixDemoOptionsDlg : public ui::Dialog {
 public:
  static constexpr int kSaved = 5;
  static constexpr int kCancelled = 6;

  explicit CFixDemoOptionsDlg(std::string settingsPath);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(kCancelled); }

 private:
  std::string settingsPath_;
};
