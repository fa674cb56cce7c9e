/*
 * Lets the user pick a Steam account in two steps. On opening, the common file dialog asks for
 * Steam.exe; that file's folder and the registry's active user feed AccountChoices, and the
 * resulting labels fill the combo box. Each combo line carries the index of its AccountChoice, so
 * the sorted display keeps its link to choices_. OK saves the chosen entry through
 * SaveAccountChoice. Cancelling the file dialog, finding no account or pressing Cancel each end
 * the dialog with its own result code, so OnInitDialog can end the dialog before it is ever shown.
 */
#include "ui/browse_steam_accounts_dlg.h"

#include <array>

#include "games/steam_accounts.h"
#include "games/steam_install.h"
#include "ui/dialog_tooltips.h"
#include "platform/win32/platform_path.h"
#include "ui/framework/file_dialog.h"
#include "ui/framework/window_text.h"
#include "ui/resource.h"

namespace {

// One tool per control, added only when the settings turn tooltips on.
constexpr std::array<ControlTooltip, 3> kTooltips = {{
    {IDOK, "Save current settings"},
    {IDCANCEL, "Cancel"},
    {IDC_STEAM_ACCOUNTS, "Select your Steam account"},
}};

// The length of the file name cut from the chosen path to leave Steam's folder.
constexpr size_t kSteamExeLength = 9;  // "Steam.exe"

}  // namespace

CBrowseSteamAccounts::CBrowseSteamAccounts(platform::Registry& registry, Settings settings,
                                           std::string programFolder)
    : ui::Dialog(IDD_STEAM_ACCOUNTS),
      registry_(registry),
      settings_(settings),
      programFolder_(std::move(programFolder)) {}

BOOL CBrowseSteamAccounts::OnInitDialog() {
  // The open-file dialog may change the process's current directory, so the program folder is set
  // before it runs and set again after.
  SetCurrentDirectoryW(platform::win32::WideFromUtf8(programFolder_).c_str());
  ui::OpenFileRequest request;
  request.filter = "Steam.exe (Steam.exe)|Steam.exe||";
  request.initialFolder = "c:\\programme\\steam\\";
  const std::optional<std::string> chosen = ui::ChooseFileToOpen(Handle(), request);
  SetCurrentDirectoryW(platform::win32::WideFromUtf8(programFolder_).c_str());
  if (!chosen) {
    // Ending inside OnInitDialog makes DoModal skip showing the window and leave its loop at once.
    EndDialog(dialog_result::kAccountCancelled);
    return TRUE;
  }
  // Drops the last nine characters: "D:\Steam\Steam.exe" gives "D:\Steam\". std::min makes a path
  // shorter than nine characters give an empty folder rather than an out-of-range length.
  steamFolder_ = chosen->substr(0, chosen->size() - std::min(chosen->size(), kSteamExeLength));

  // An absent value reads as 0 and is passed on as the active user.
  const uint32_t active =
      registry_.ReadDword(platform::Hive::CurrentUser, kActiveProcessKey, "ActiveUser").value_or(0);
  choices_ = AccountChoices(steamFolder_, active);
  for (size_t i = 0; i < choices_.size(); ++i) {
    // The list sorts its lines; each keeps the number of its choice.
    const auto line = ui::AddListLine(Handle(), IDC_STEAM_ACCOUNTS, CB_ADDSTRING, choices_[i].label);
    // CB_ADDSTRING returns the line's sorted position, and the choice's index is stored on that
    // line.
    SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_SETITEMDATA, line, static_cast<LPARAM>(i));
  }
  if (settings_.ToolTipsOn()) AddStandardTooltips(*this, kTooltips);

  // No line means no account was found, and the dialog closes with kNoAccountFound.
  if (SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETCOUNT, 0, 0) <= 0) {
    EndDialog(dialog_result::kNoAccountFound);
  } else {
    // The current account first; else the list's first line.
    LRESULT first = 0;
    // Every line is checked, so when several choices are marked current the last one in list order
    // wins.
    for (LRESULT line = 0, count = SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETCOUNT, 0, 0);
         line < count; ++line) {
      const auto index = static_cast<size_t>(SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETITEMDATA, line, 0));
      // The bounds check skips item data that matches no choice.
      if (index < choices_.size() && choices_[index].current) first = line;
    }
    SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_SETCURSEL, first, 0);
  }
  return TRUE;
}

void CBrowseSteamAccounts::OnOK() {
  const auto line = SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETCURSEL, 0, 0);
  // CB_ERR, which is negative, means nothing is selected; OK then does nothing and the dialog
  // stays open.
  if (line < 0) return;
  const auto index = static_cast<size_t>(SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETITEMDATA, line, 0));
  if (index >= choices_.size()) return;
  SaveAccountChoice(registry_, settings_, steamFolder_, choices_[index]);
  EndDialog(IDOK);
}
