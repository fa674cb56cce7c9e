// Dialog 187: whether the user's own config runs with every playback, and which.
#pragma once

#include <string>

#include "app/dialog_results.h"
#include "core/settings.h"
#include "ui/framework/dialog.h"

class CConfigOptionsDlg : public ui::Dialog {
 public:
  CConfigOptionsDlg(Settings settings, std::string programFolder);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Cancel writes nothing, though OnInitDialog may already have cleared the load flag.
  void OnCancel() override { EndDialog(dialog_result::kConfigCancelled); }
  bool OnCommand(int id, int code) override;

 private:
  // Enables or disables the group box, the path field and the Browse button together.
  void EnablePathControls(bool on);
  void SelectPath();
  void Browse();
  // The path field's current text, which may differ from the stored setting.
  std::string PathText() const;

  Settings settings_;
  std::string programFolder_;
};
