// The resolution list: the game's own resolution as a fourth choice, and
// the choice stored in the settings.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/text.h"
#include "games/game_table.h"

void ReeltenderController::PrepareResolutionChoice() {
  if (playback_.Launch().FirstPlayStarted) return;
  playback_.ReadVideoSettings(DemoSettingsKey(state_.demo.Game, state_.demo.Mod));
  OfferResolutions();
}

void ReeltenderController::OfferResolutions() {
  const LaunchState& launch = playback_.Launch();
  if (!PlaybackSession::IsListedResolution(launch.RegistryScreenWidth, launch.RegistryScreenHeight)) {
    if (view_.ResolutionCount() == 4) view_.RemoveResolution(3);
    view_.AddResolution(launch.RegistryScreenWidth + "x" + launch.RegistryScreenHeight);
  }
  const int index = text::StrToInt(ProgramSettings().Read(settings::kResolution));
  if (index >= 0 && index <= 3) view_.SelectResolution(index < view_.ResolutionCount() ? index : -1);
  log_.Detail("Auflösung (Width) = "_ansi + launch.RegistryScreenWidth);
  log_.Detail("Auflösung (Height) = "_ansi + launch.RegistryScreenHeight);
}
