// Where Steam is: read from Valve's key, or chosen with the "browse" button.
#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/text.h"
#include "core/path.h"
#include "games/steam_install.h"
#include "games/steam_discovery.h"

void ReeltenderController::DiscoverSteam() {
  SteamInstall& steam = model_.steam;
  steam = FindSteamInstall(ports_.registry, ChosenSteamOf(ProgramSettings()));
  if (const std::string line = steam.GamesLogLine(); !line.empty()) log_.Detail(line);
  if (FrapsInstalled(steam.FrapsDir)) model_.frapsEnabled = true;
  Render();
  // The registry still names a Steam whose program has gone (uninstalled,
  // moved, its drive away): said, rather than a red field alone.
  if (!steam.SteamExe.empty() && !FileExists(steam.SteamExe)) {
    log_.Detail("Steam.exe nicht gefunden: " + steam.SteamExe);
    Say("Steam is not where Windows says it is:\n\n" + steam.SteamExe +
                          "\n\ndoes not exist. Start Steam once, or choose its folder with \"browse\".");
  }
}

void ReeltenderController::BrowseSteam() {
  log_.Action("Steam.exe-Suche");
  Render();
  const int result = view_.RunDialog(SubDialog::SteamAccount);
  if (result == dialog_result::kAccountCancelled) {
    log_.Detail("Steam.exe-Suche abgebrochen!\n");
    return;
  }
  if (result == dialog_result::kNoAccountFound) {
    Say("No accounts found...");
    log_.Detail("Keine Accounts gefunden!\n");
    return;
  }

  ports_.environment.SetWorkingDirectory(programFolder_);
  DiscoverSteam();
  SteamInstall& steam = model_.steam;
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
  Render();

  text::LowerInPlace(steam.SteamExe);
  const DemoInfo& demo = model_.demo;
  const bool playable =
      DemoRecognised() && SteamCanPlay(steam) && !demo.FileName.empty() && FileExists(demo.Path);
  model_.playEnabled = playable;
  model_.steamColour = SteamInstallValid(steam) ? FieldColour::LightBlue : FieldColour::LightRed;
  SetFixDemoTooltip();
  log_.Detail("Steam.exe-Suche beendet\n");
}
