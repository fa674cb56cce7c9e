// Where Steam is: read from Valve's key, or chosen with the "browse" button.
#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/text.h"
#include "core/path.h"
#include "games/steam_install.h"
#include "games/steam_discovery.h"
#include "ui/resource.h"

void ReeltenderController::DiscoverSteam() {
  SteamInstall& steam = state_.steam;
  steam = FindSteamInstall(ports_.registry, ChosenSteamOf(ProgramSettings()));
  if (const std::string line = steam.GamesLogLine(); !line.empty()) log_.Detail(line);
  if (FrapsInstalled(steam.FrapsDir)) view_.EnableControl(IDC_FRAPS, true);
  view_.ShowFields(state_);
  // The registry still names a Steam whose program has gone (uninstalled,
  // moved, its drive away): said, rather than a red field alone.
  if (!steam.SteamExe.empty() && !FileExists(steam.SteamExe)) {
    log_.Detail("Steam.exe nicht gefunden: " + steam.SteamExe);
    view_.ShowMessage("Steam is not where Windows says it is:\n\n" + steam.SteamExe +
                          "\n\ndoes not exist. Start Steam once, or choose its folder with \"browse\".",
                      kMessageCaption, MessageIcon::Information);
  }
}

void ReeltenderController::BrowseSteam() {
  log_.Action("Steam.exe-Suche");
  const int result = view_.RunSteamAccountDialog();
  if (result == dialog_result::kAccountCancelled) {
    log_.Detail("Steam.exe-Suche abgebrochen!\n");
    return;
  }
  if (result == dialog_result::kNoAccountFound) {
    view_.ShowMessage("No accounts found...", kMessageCaption, MessageIcon::Information);
    log_.Detail("Keine Accounts gefunden!\n");
    return;
  }

  ports_.environment.SetWorkingDirectory(programFolder_);
  DiscoverSteam();
  SteamInstall& steam = state_.steam;
  log_.Detail("Steam.exe-Pfad = " + steam.SteamExe);
  log_.Detail("HL-Pfad = " + steam.ModInstallPath);
  log_.Detail("Account = " + steam.AccountName);
  log_.Detail("Sprache = " + steam.Language);
  // Valve's key is the old layout's to change; today's keeps the choice in memory.
  if (steam.Language.size() < 3 && steam.LaunchOptionsInValveKey()) {
    steam.Language = "English";
    ports_.registry.WriteString(platform::Hive::CurrentUser, kValveSteamKey, "Language", "English");
    log_.Detail("Steam-Sprache auf Englisch gestellt");
  }
  view_.ShowFields(state_);

  text::LowerInPlace(steam.SteamExe);
  const DemoInfo& demo = state_.demo;
  const bool playable =
      DemoRecognised() && SteamCanPlay(steam) && !demo.FileName.empty() && FileExists(demo.Path);
  view_.EnableControl(IDC_PLAY, playable);
  steamFieldBrush_ = SteamInstallValid(steam) ? FieldColour::LightBlue : FieldColour::LightRed;
  view_.InvalidateAll();
  SetFixDemoTooltip();
  log_.Detail("Steam.exe-Suche beendet\n");
}
