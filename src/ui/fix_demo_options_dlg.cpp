/*
 * Maps three checkboxes onto three boolean settings through the kOptions table. OnInitDialog ticks
 * each box from its setting, OnOK writes every box back, and Cancel leaves the settings untouched.
 */
#include "ui/fix_demo_options_dlg.h"

#include <array>

#include "ui/dialog_tooltips.h"
#include "ui/resource.h"

namespace {

// Pairs a checkbox with the setting it mirrors; taking the key's address in a constexpr table
// requires the key to have static storage.
struct FixOption {
  int control;
  const SettingKey* key;
};

// The table drives both loading and saving, so a new row is read and written with no further code.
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

CFixDemoOptionsDlg::CFixDemoOptionsDlg(Settings settings)
    : ui::Dialog(IDD_FIX_DEMO_OPTIONS), settings_(settings) {}

BOOL CFixDemoOptionsDlg::OnInitDialog() {
  if (settings_.ToolTipsOn()) AddStandardTooltips(*this, kTooltips);
  for (const FixOption& option : kOptions) {
    CheckDlgButton(Handle(), option.control, settings_.IsOn(*option.key) ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

void CFixDemoOptionsDlg::OnOK() {
  // Every box is written back, changed or not.
  for (const FixOption& option : kOptions) {
    settings_.WriteFlag(*option.key, IsDlgButtonChecked(Handle(), option.control) == BST_CHECKED);
  }
  EndDialog(dialog_result::kOptionsSaved);
}
