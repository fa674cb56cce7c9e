// Where Steam is: read from Valve's key, or chosen with the "browse" button.
#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/text.h"
#include "core/path.h"
#include "games/steam_install.h"
#include "games/steam_libraries.h"
#include "ui/resource.h"

namespace {

constexpr int kAccountCancelled = 5;
constexpr int kNoAccount = 6;
constexpr size_t kRegistryTextMax = 255;

}  // namespace

void ReeltenderController::DiscoverSteam() {
  auto read = [&](platform::Hive hive, const char* key, const char* name) {
    auto value = ports_.registry.ReadString(hive, key, name);
    return value && value->size() <= kRegistryTextMax ? *value : std::string();
  };
  SteamInstall& steam = state_.steam;
  steam.SteamExe = read(platform::Hive::CurrentUser, kValveSteamKey, "SteamExe");
  steam.ModInstallPath = read(platform::Hive::CurrentUser, kValveSteamKey, "ModInstallPath");
  steam.Language = text::ToLower(read(platform::Hive::CurrentUser, kValveSteamKey, "Language"));
  steam.Account = AccountFromPaths(steam.SteamExe, steam.ModInstallPath);
  steam.Layout = SteamLayout::Accounts;
  steam.Libraries.clear();
  steam.AccountId = 0;
  // Today's Steam writes no ModInstallPath and has no account folders:
  // where the old layout finds nothing usable, its libraries are read.
  const std::string exe = text::ToLower(steam.SteamExe);  // as the validity test will
  const bool oldLayoutUsable = (IsRegularFile(steam.SteamExe) || IsRegularFile(exe)) &&
                               text::EndsWith(exe, "steam.exe") &&
                               !steam.Account.empty() && SteamGamesReadable(steam);
  if (!oldLayoutUsable) DiscoverTodaysSteam();

  std::string fraps = read(platform::Hive::LocalMachine32, kFrapsKey, "Install_Dir");
  while (!fraps.empty() && (fraps.back() == '\\' || fraps.back() == '/')) fraps.pop_back();
  steam.FrapsDir = fraps;
  if (FrapsInstalled(steam.FrapsDir)) view_.EnableControl(IDC_FRAPS, true);
  view_.ShowFields(state_);
}

void ReeltenderController::DiscoverTodaysSteam() {
  Settings settings = ProgramSettings();
  std::string folder = path::AsFolder(settings.Read(settings::kSteamFolder));
  if (folder.empty() || !IsRegularFile(folder + "steam.exe")) folder = FindSteamFolder(ports_.registry);
  if (folder.empty()) return;
  SteamInstall& steam = state_.steam;
  steam.Layout = SteamLayout::Libraries;
  steam.SteamExe = folder + "steam.exe";
  steam.ModInstallPath.clear();
  steam.Libraries = SteamLibraries(folder);
  const std::vector<SteamUser> users = SteamUsers(folder);
  const auto chosen = static_cast<uint32_t>(text::StrToInt(settings.Read(settings::kSteamAccountId)));
  std::optional<SteamUser> user;
  for (const SteamUser& u : users) {
    if (chosen != 0 && u.accountId == chosen) user = u;
  }
  if (!user) {
    const uint32_t active =
        ports_.registry.ReadDword(platform::Hive::CurrentUser, kActiveProcessKey, "ActiveUser").value_or(0);
    user = CurrentSteamUser(users, active);
  }
  steam.Account = user ? user->accountName : std::string();
  steam.AccountId = user ? user->accountId : 0;
  log_.Detail("Heutiges Steam = " + folder + " (" + std::to_string(steam.Libraries.size()) + " Bibliotheken)");
}

void ReeltenderController::BrowseSteam() {
  log_.Action("Steam.exe-Suche");
  const int result = view_.RunSteamAccountDialog();
  if (result == kAccountCancelled) {
    log_.Detail("Steam.exe-Suche abgebrochen!\n");
    return;
  }
  if (result == kNoAccount) {
    view_.ShowMessage("No accounts found...", kMessageCaption, MessageIcon::Information);
    log_.Detail("Keine Accounts gefunden!\n");
    return;
  }

  ports_.environment.SetWorkingDirectory(programFolder_);
  DiscoverSteam();
  SteamInstall& steam = state_.steam;
  log_.Detail("Steam.exe-Pfad = " + steam.SteamExe);
  log_.Detail("HL-Pfad = " + steam.ModInstallPath);
  log_.Detail("Account = " + steam.Account);
  log_.Detail("Sprache = " + steam.Language);
  if (steam.Language.size() < 3) {
    steam.Language = "English";
    ports_.registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "Language", "English");
    log_.Detail("Steam-Sprache auf Englisch gestellt");
  }
  view_.ShowFields(state_);

  text::LowerInPlace(steam.SteamExe);
  const DemoInfo& demo = state_.demo;
  const bool playable = DemoRecognised() && !steam.SteamExe.empty() && !demo.FileName.empty() &&
                        FileExists(demo.Path) && text::EndsWith(steam.SteamExe, "steam.exe") &&
                        SteamGamesReadable(steam) && !steam.Account.empty() &&
                        steam.Language.size() >= 3;
  view_.EnableControl(IDC_PLAY, playable);
  steamFieldBrush_ = SteamInstallValid(steam) ? FieldColour::LightBlue : FieldColour::LightRed;
  view_.InvalidateAll();
  SetFixDemoTooltip();
  log_.Detail("Steam.exe-Suche beendet\n");
}
