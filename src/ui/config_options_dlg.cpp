/*
 * Edits two settings: whether a custom config runs, and the path to it. OnInitDialog loads both
 * and ticks the box only when the file still exists. The checkbox click and Browse keep the path
 * controls' enabled state and the OK button in step with the field. OnOK writes the checkbox state
 * and the edit field's text back.
 */
#include "ui/config_options_dlg.h"

#include <array>
#include <vector>

#include "core/file_system.h"
#include "ui/dialog_tooltips.h"
#include "platform/win32/platform_path.h"
#include "ui/framework/file_dialog.h"
#include "ui/framework/window_text.h"
#include "ui/resource.h"

namespace {

constexpr std::array<ControlTooltip, 5> kTooltips = {{
    {IDOK, "Save config options"},
    {IDCANCEL, "Cancel config options"},
    {IDC_CUSTOM_EXECUTE, "Execute custom config?"},
    {IDC_CUSTOM_PATH, "Path to custom config"},
    {IDC_CUSTOM_BROWSE, "Browse for a config"},
}};

}  // namespace

CConfigOptionsDlg::CConfigOptionsDlg(Settings settings, std::string programFolder)
    : ui::Dialog(IDD_CONFIG_OPTIONS), settings_(settings), programFolder_(std::move(programFolder)) {}

BOOL CConfigOptionsDlg::OnInitDialog() {
  if (settings_.ToolTipsOn()) AddStandardTooltips(*this, kTooltips);
  const std::string path = settings_.Read(settings::kCustomConfig);
  ui::PutItemText(Handle(), IDC_CUSTOM_PATH, path);
  // With the flag on but the file gone, the box stays unticked and the path controls stay as the
  // template has them.
  if (settings_.IsOn(settings::kLoadCustomConfig)) {
    if (FileExists(path)) {
      CheckDlgButton(Handle(), IDC_CUSTOM_EXECUTE, BST_CHECKED);
      EnablePathControls(true);
    } else {
      // The chosen file is gone: the feature is switched off for good.
      settings_.WriteFlag(settings::kLoadCustomConfig, false);
    }
  }
  // Puts the caret at the end of the path, so a long path shows its file name.
  SelectPath();
  return TRUE;
}

bool CConfigOptionsDlg::OnCommand(int id, int code) {
  if (id == IDC_CUSTOM_EXECUTE && code == BN_CLICKED) {
    const bool on = IsDlgButtonChecked(Handle(), IDC_CUSTOM_EXECUTE) == BST_CHECKED;
    EnablePathControls(on);
    // OK is enabled when the feature is off, or when the field names an existing file; ticking the
    // box with an empty or stale path disables it.
    EnableWindow(Item(IDOK), !on || FileExists(PathText()));
    return true;
  }
  if (id == IDC_CUSTOM_BROWSE && code == BN_CLICKED) {
    Browse();
    return true;
  }
  return false;
}

void CConfigOptionsDlg::OnOK() {
  settings_.WriteFlag(settings::kLoadCustomConfig,
                     IsDlgButtonChecked(Handle(), IDC_CUSTOM_EXECUTE) == BST_CHECKED);
  settings_.Write(settings::kCustomConfig, PathText());
  EndDialog(dialog_result::kConfigSaved);
}

void CConfigOptionsDlg::EnablePathControls(bool on) {
  // The group box, the path field and the Browse button share one enabled state.
  for (int id : {IDC_CUSTOM_GROUP, IDC_CUSTOM_PATH, IDC_CUSTOM_BROWSE}) {
    EnableWindow(Item(id), on ? TRUE : FALSE);
  }
}

void CConfigOptionsDlg::SelectPath() {
  // The length is counted in UTF-16 characters, the units EM_SETSEL uses.
  const auto length = GetWindowTextLengthW(Item(IDC_CUSTOM_PATH));
  SendDlgItemMessageA(Handle(), IDC_CUSTOM_PATH, EM_SETSEL, static_cast<WPARAM>(length), 0);
  // Scrolls the field so that the caret is in view.
  SendDlgItemMessageA(Handle(), IDC_CUSTOM_PATH, EM_SCROLLCARET, 0, 0);
}

void CConfigOptionsDlg::Browse() {
  const std::string stored = settings_.Read(settings::kCustomConfig);
  ui::OpenFileRequest request;
  request.filter = "Configs (*.cfg)|*.cfg||";
  request.flags = OFN_HIDEREADONLY | OFN_DONTADDTORECENT;
  // The stored value is the starting folder only when it names a folder; otherwise the dialog
  // starts in the program's customconfigs subfolder.
  request.initialFolder = !stored.empty() && PathIsFolder(stored)
                              ? stored
                              : programFolder_ + "customconfigs\\";
  const std::optional<std::string> chosen = ui::ChooseFileToOpen(Handle(), request);
  // Restores the current directory the file dialog may have changed.
  SetCurrentDirectoryW(platform::win32::WideFromUtf8(programFolder_).c_str());
  // OK follows the browse result: a chosen file enables it, and a cancelled browse disables it and
  // leaves the field's text as it was.
  EnableWindow(Item(IDOK), chosen ? TRUE : FALSE);
  if (chosen) ui::PutItemText(Handle(), IDC_CUSTOM_PATH, *chosen);
  SelectPath();
}

// Reads the edit field, not the settings, so OK saves what the field holds.
std::string CConfigOptionsDlg::PathText() const { return ui::TextOf(Item(IDC_CUSTOM_PATH)); }
