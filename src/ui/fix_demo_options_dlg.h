// Dialog 189: which repairs "Fix demo" applies, kept in [Fix Options].
#pragma once

#include "app/dialog_results.h"
#include "core/settings.h"
#include "ui/framework/dialog.h"

class CFixDemoOptionsDlg : public ui::Dialog {
 public:
  explicit CFixDemoOptionsDlg(Settings settings);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(dialog_result::kOptionsCancelled); }

 private:
  Settings settings_;
};
