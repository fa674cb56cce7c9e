// Dialog 189: which repairs "Fix demo" applies, kept in [Fix Options].
#pragma once

#include "core/settings.h"
#include "ui/framework/dialog.h"

class CFixDemoOptionsDlg : public ui::Dialog {
 public:
  static constexpr int kSaved = 5;
  static constexpr int kCancelled = 6;

  explicit CFixDemoOptionsDlg(Settings settings);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(kCancelled); }

 private:
  Settings settings_;
};
