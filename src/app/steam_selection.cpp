// Where Steam is: read from Valve's key, or chosen with the "browse" button.
#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/text.h"
#include "core/path.h"
#include "games/steam_install.h"
#include "games/steam_discovery.h"
#include "ui/resource.h"

namespace {

constexpr int kAccountCancelled = 5;
constexpr int kNoAccount = 6;

}  // namespace

void ReeltenderController::DiscoverSteam() {
  SteamInstall& steam = state_.steam;
  steam = FindSteamInstall(ports_.registry, ChosenSteamOf(ProgramSettings()));
  if (steam.Layout == SteamLayout::Libraries) {
    log_.Detail("Heutiges Steam = " + SteamFolder(steam) + " (" + std::to_string(steam.Libraries.size()) +
                " Bibliotheken)");
  }
  if (FrapsInstalled(steam.FrapsDir)) view_.EnableControl(IDC_FRAPS, true);
  view_.ShowFields(state_);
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
