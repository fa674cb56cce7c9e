// The resolution list: the game's own resolution as a fourth choice, and
// the choice stored in the settings.
#include "app/reeltender_controller.h"
#include "core/text.h"
#include "games/game_table.h"

void ReeltenderController::PrepareResolutionChoice() {
  if (playback_.Launch().FirstPlayStarted) return;
  playback_.ReadVideoSettings(DemoSettingsKey(model_.demo.engine, model_.demo.Mod));
  OfferResolutions();
}

void ReeltenderController::OfferResolutions() {
  const LaunchState& launch = playback_.Launch();
  // The game's own resolution, where the list lacks it, is the fourth entry.
  model_.resolutions = ResolutionEntries();
  if (!PlaybackSession::IsListedResolution(launch.RegistryScreenWidth, launch.RegistryScreenHeight)) {
    model_.resolutions.push_back(ResolutionEntry(launch.RegistryScreenWidth, launch.RegistryScreenHeight));
  }
  const int index = text::StrToInt(ProgramSettings().Read(settings::kResolution));
  const int entries = static_cast<int>(model_.resolutions.size());
  if (index >= 0 && index <= kGamesOwnResolution) model_.resolution = index < entries ? index : -1;
  Render();
  log_.Detail("Auflösung (Width) = " + launch.RegistryScreenWidth);
  log_.Detail("Auflösung (Height) = " + launch.RegistryScreenHeight);
}
