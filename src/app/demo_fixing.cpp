// "Fix demo": the options dialog, then each chosen fix rewrites the copy.
#include "app/reeltender_controller.h"
#include "core/path.h"
#include "demo/demo_fixer.h"

// Disables the button and shows the progress bar at 0 before the options dialog; a cancelled
// dialog undoes both and returns the keyboard to the button.
void ReeltenderController::FixDemo() {
  log_.Action("Demo-Fix");
  model_.fixDemoEnabled = false;
  model_.fixProgress = 0;
  Render();

  if (view_.RunDialog(SubDialog::FixOptions) != dialog_result::kOptionsSaved) {
    log_.Detail("Fix Demo Options Dialog abgebrochen!\n");
    model_.fixProgress.reset();
    model_.fixDemoEnabled = true;
    Render();
    view_.FocusFixDemo();
    return;
  }

  model_.busy = true;
  Render();
  const Engine engine = model_.demo.engine;
  if (engine != Engine::None) {
    log_.Detail(engine == Engine::HalfLife ? "HL1-Demo" : "HL2-Demo");
    // Fixes run in table order, each on the file the previous one wrote, since ApplyDemoFix moves
    // the demo's path to its output; a Source demo gets only fixes marked sourceToo, and each fix
    // needs its setting on.
    for (const DemoFix& fix : kDemoFixes) {
      if (engine == Engine::Source && !fix.sourceToo) continue;
      if (!ProgramSettings().IsOn(*fix.key)) continue;
      if (ApplyDemoFix(fix.pattern, fix.replacement) != 0) break;  // said once, the rest is not tried
      log_.Detail(fix.logLine);
    }
  }
  model_.busy = false;
  model_.fixProgress.reset();
  model_.fixDemoEnabled = true;
  Render();
  view_.FocusFixDemo();
  log_.Detail("Demo-Fix beendet\n");
}

// Returns 0 on success and 1 on failure after telling the user; TakeEdits comes first so the path
// is the one shown in the window.
int ReeltenderController::ApplyDemoFix(std::string_view pattern, std::string_view replacement) {
  TakeEdits();
  DemoInfo& demo = model_.demo;
  model_.fixProgress = 0;
  Render();
  const FixOutcome outcome =
      ApplyFixToDemo(demo.Path, demo.FileName, pattern, replacement, [&](int percent) {
        // Renders only when the percentage changes: reports of 37, 37, 38 give two renders.
        if (percent == model_.fixProgress) return;
        model_.fixProgress = percent;
        Render();
      });
  switch (outcome.result) {
    case FixResult::InputNotOpened: log_.Detail("Demo nicht zum lesen geöffnet!"); break;
    case FixResult::ReadFailed: log_.Detail("Demo nicht vollständig gelesen!"); break;
    case FixResult::OutputNotOpened: log_.Detail("Temp-Demo nicht zum Schreiben geöffnet!"); break;
    case FixResult::WriteFailed: log_.Detail("Temp-Demo nicht vollständig geschrieben!"); break;
    case FixResult::RenameFailed: log_.Detail("Temp-Demo konnte nicht umbenannt werden!"); break;
    case FixResult::Done: break;
  }
  if (outcome.result != FixResult::Done) {
    model_.fixProgress = 0;
    Say("The demo could not be fixed: " + FixFailureText(outcome) + ".");
    return 1;
  }
  // A failed move still counts as done; finalPath says where the fixed demo now is, and the
  // window's path and name follow it.
  if (outcome.moveFailed) log_.Detail("Temp-Demo konnte nicht verschoben werden!");
  model_.fixProgress = 0;
  demo.Path = outcome.finalPath;
  demo.FileName = path::FileNameOf(outcome.finalPath);
  Render();
  return 0;
}
