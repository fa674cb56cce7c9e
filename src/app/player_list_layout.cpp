// The player-list column: hidden or shown, remembered as "Einklappen".
#include "app/reeltender_controller.h"

void ReeltenderController::OnFirstPaint() {
  // A message box opened below lets the window paint again meanwhile.
  if (firstPaintStarted_) return;
  firstPaintStarted_ = true;
  playerListStale_ = true;
  if (ProgramSettings().IsOn(settings::kEinklappen)) {
    CollapsePlayerList();
  } else {
    ExpandPlayerList();
  }
  SelectDemoCommand();
  firstPaintDone_ = true;
}

void ReeltenderController::TogglePlayerList() {
  log_.Action("Fenstergröße ändern");
  if (playerListCollapsed_) {
    ExpandPlayerList();
    log_.Detail("Playerliste eingeblendet");
  } else {
    CollapsePlayerList();
    log_.Detail("Playerliste ausgeblendet");
  }
  log_.Detail("Fenstergröße ändern beendet\n");
}

void ReeltenderController::CollapsePlayerList() {
  playerListCollapsed_ = true;
  view_.LayOutPlayerList(true, firstPaintDone_);
  ProgramSettings().Write(settings::kEinklappen, "1");
}

void ReeltenderController::ExpandPlayerList() {
  playerListCollapsed_ = false;
  view_.LayOutPlayerList(false, firstPaintDone_);
  // Only the list is stale: the demo's other fields were read when it was
  // chosen, unless it could not be opened then.
  if (playerListStale_) {
    if (unopenableToldFor_.empty()) {
      ScanPlayerList();
    } else {
      LoadDemo();
    }
    SetFixDemoTooltip();
    playerListStale_ = false;
  }
  ProgramSettings().Write(settings::kEinklappen, "0");
}
