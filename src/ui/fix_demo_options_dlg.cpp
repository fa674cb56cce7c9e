#include "ui/fix_demo_options_dlg.h"

#include <array>

#include "core/settings.h"
#include "platform/win32/win32_ports.h"
#include "ui/dialog_tooltips.h"
#include "ui/resource.h"

namespace {

struct FixOption {
  int control;
  const SettingKey* key;
};

constexpr std::array<FixOption, 3> kOptions = {{
    {IDC_FIX_SCOREBOARD, &settings::kFixScoreboard},
    {IDC_FIX_CONDUMPS, &settings::kFixCondumps},
    {IDC_FIX_CROSSHAIR, &settings::kFixAdjustCrosshair},
}};

constexpr std::array<ControlTooltip, 5> kTooltips = {{
    {IDC_FIX_SCOREBOARD, "Remove scoreboards"},
    {IDC_FIX_CONDUMPS, "Remove \"condump\" entries (only HL1-mods)"},
    {IDC_FIX_CROSSHAIR, "remove \"adjust_crosshair\" entries (only HL1-mods)"},
    {IDOK, "Save current settings"},
    {IDCANCEL, "Cancel"},
}};

}  // namespace

CFixDemoOptionsDlg::CFixDemoOptionsDlg(std::string settingsPath)
    : ui::Dialog(IDD_FIX_DEMO_OPTIONS), settingsPath_(std::move(settingsPath)) {}

BOOL CFixDemoOptionsDlg::OnInitDialog() {
  platform::win32::ProfileSettingsFile file(settingsPath_);
  Settings settings(file);
  if (settings.ToolTipsOn()) AddStandardTooltips(*this, kTooltips);
  for (const FixOption& option : kOptions) {
    CheckDlgButton(Handle(), option.control, settings.IsOn(*option.key) ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

void CFixDemoOptionsDlg::OnOK() {
  platform::win32::ProfileSettingsFile file(settingsPath_);
  Settings settings(file);
  for (const FixOption& option : kOptions) {
    settings.WriteFlag(*option.key, IsDlgButtonChecked(Handle(), option.control) == BST_CHECKED);
  }
  EndDialog(kSaved);
}
