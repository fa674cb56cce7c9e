#include "ui/browse_steam_accounts_dlg.h"

#include <array>
#include <vector>

#include "games/steam_accounts.h"
#include "ui/dialog_tooltips.h"
#include "ui/framework/file_dialog.h"
#include "ui/resource.h"

namespace {

constexpr std::array<ControlTooltip, 3> kTooltips = {{
    {IDOK, "Save current settings"},
    {IDCANCEL, "Cancel"},
    {IDC_STEAM_ACCOUNTS, "Select your Steam account"},
}};

constexpr size_t kSteamExeLength = 9;  // "Steam.exe"

}  // namespace

CBrowseSteamAccounts::CBrowseSteamAccounts(platform::Registry& registry, Settings settings,
                                           std::string programFolder)
    : ui::Dialog(IDD_STEAM_ACCOUNTS),
      registry_(registry),
      settings_(settings),
      programFolder_(std::move(programFolder)) {}

BOOL CBrowseSteamAccounts::OnInitDialog() {
  SetCurrentDirectoryA(programFolder_.c_str());
  ui::OpenFileRequest request;
  request.filter = "Steam.exe (Steam.exe)|Steam.exe||";
  request.initialFolder = "c:\\programme\\steam\\";
  const std::optional<std::string> chosen = ui::ChooseFileToOpen(Handle(), request);
  SetCurrentDirectoryA(programFolder_.c_str());
  if (!chosen) {
    EndDialog(kCancelled);
    return TRUE;
  }
  steamFolder_ = chosen->substr(0, chosen->size() - std::min(chosen->size(), kSteamExeLength));

  for (const std::string& account : FindSteamAccounts(steamFolder_)) {
    SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(account.c_str()));
  }
  if (settings_.ToolTipsOn()) AddStandardTooltips(*this, kTooltips);

  if (SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETCOUNT, 0, 0) <= 0) {
    EndDialog(kNoAccount);
  } else {
    SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_SETCURSEL, 0, 0);
  }
  return TRUE;
}

void CBrowseSteamAccounts::OnOK() {
  const auto index = SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETCURSEL, 0, 0);
  const auto length = SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETLBTEXTLEN, index, 0);
  if (index < 0 || length < 0) return;
  std::vector<char> account(static_cast<size_t>(length) + 1, '\0');
  SendDlgItemMessageA(Handle(), IDC_STEAM_ACCOUNTS, CB_GETLBTEXT, index,
                      reinterpret_cast<LPARAM>(account.data()));
  SaveSteamAccount(registry_, steamFolder_, account.data());
  EndDialog(IDOK);
}
