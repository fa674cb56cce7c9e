// Dialog 179: asks for Steam.exe, then lets the user pick the account whose
// folders (or, with today's Steam, whose settings) the playbacks use.
#pragma once

#include <string>
#include <vector>

#include "app/dialog_results.h"
#include "games/steam_accounts.h"

#include "core/settings.h"
#include "platform/registry.h"
#include "ui/framework/dialog.h"

class CBrowseSteamAccounts : public ui::Dialog {
 public:
  CBrowseSteamAccounts(platform::Registry& registry, Settings settings, std::string programFolder);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(dialog_result::kAccountCancelled); }

 private:
  platform::Registry& registry_;
  Settings settings_;
  std::string programFolder_;
  std::string steamFolder_;
  std::vector<AccountChoice> choices_;
};
