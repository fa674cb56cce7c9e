// What the playback reports is shown in the window.
#include "app/reeltender_controller.h"

void ReeltenderController::Tell(const std::string& text, const std::string& caption) {
  view_.ShowMessage(text, caption, MessageIcon::Information);
}

void ReeltenderController::CopyStarted(const std::string& text) {
  view_.SetWaitCursor(true);
  view_.ShowStatus(text);
}

void ReeltenderController::CopyEnded() {
  view_.HideStatus();
  view_.SetWaitCursor(false);
}
