// What the playback reports is shown in the window.
#include "app/reeltender_controller.h"

// Every plain message uses the program's own caption and goes through Tell, so the window shows
// the current model before the box opens.
void ReeltenderController::Say(const std::string& text) { Tell(text, kMessageCaption); }

void ReeltenderController::Tell(const std::string& text, const std::string& caption) {
  Render();
  view_.ShowMessage(text, caption, MessageIcon::Information);
}

void ReeltenderController::CopyStarted(const std::string& text) {
  model_.busy = true;
  Render();
  view_.ShowStatus(text);
}

// The status is hidden before busy is cleared, and the cleared state is then rendered.
void ReeltenderController::CopyEnded() {
  view_.HideStatus();
  model_.busy = false;
  Render();
}
