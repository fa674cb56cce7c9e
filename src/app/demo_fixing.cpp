// "Fix demo": the options dialog, then each chosen fix rewrites the copy.
#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/path.h"
#include "demo/demo_fixer.h"
#include "ui/resource.h"

void ReeltenderController::FixDemo() {
  log_.Action("Demo-Fix");
  view_.EnableControl(IDC_FIX_DEMO, false);
  view_.ShowProgress(true);

  if (view_.RunFixOptionsDialog() != dialog_result::kOptionsSaved) {
    log_.Detail("Fix Demo Options Dialog abgebrochen!\n");
    view_.ShowProgress(false);
    view_.EnableControl(IDC_FIX_DEMO, true);
    view_.FocusControl(IDC_FIX_DEMO);
    return;
  }

  view_.SetWaitCursor(true);
  const std::string game = state_.demo.Game;
  if (game == "HL" || game == "HL2") {
    log_.Detail(game == "HL" ? "HL1-Demo" : "HL2-Demo");
    for (const DemoFix& fix : kDemoFixes) {
      if (game == "HL2" && !fix.sourceToo) continue;
      if (!ProgramSettings().IsOn(*fix.key)) continue;
      if (ApplyDemoFix(fix.pattern, fix.replacement) != 0) break;  // said once, the rest is not tried
      log_.Detail(fix.logLine);
    }
  }
  view_.SetWaitCursor(false);
  view_.ShowProgress(false);
  view_.EnableControl(IDC_FIX_DEMO, true);
  view_.ShowFields(state_);
  view_.InvalidateAll();
  view_.FocusControl(IDC_FIX_DEMO);
  log_.Detail("Demo-Fix beendet\n");
}

int ReeltenderController::ApplyDemoFix(std::string_view pattern, std::string_view replacement) {
  view_.TakeFields(state_);
  DemoInfo& demo = state_.demo;
  view_.SetProgress(0);
  int shown = 0;
  const FixOutcome outcome =
      ApplyFixToDemo(demo.Path, demo.FileName, pattern, replacement, [&](int percent) {
        if (percent == shown) return;
        shown = percent;
        view_.SetProgress(percent);
      });
  switch (outcome.result) {
    case FixResult::InputNotOpened: log_.Detail("Demo nicht zum lesen geöffnet!"_ansi); break;
    case FixResult::ReadFailed: log_.Detail("Demo nicht vollständig gelesen!"_ansi); break;
    case FixResult::OutputNotOpened: log_.Detail("Temp-Demo nicht zum Schreiben geöffnet!"_ansi); break;
    case FixResult::WriteFailed: log_.Detail("Temp-Demo nicht vollständig geschrieben!"_ansi); break;
    case FixResult::RenameFailed: log_.Detail("Temp-Demo konnte nicht umbenannt werden!"_ansi); break;
    case FixResult::Done: break;
  }
  if (outcome.result != FixResult::Done) {
    view_.SetProgress(0);
    view_.ShowMessage("The demo could not be fixed: " + FixFailureText(outcome) + ".", kMessageCaption,
                      MessageIcon::Information);
    return 1;
  }
  if (outcome.moveFailed) log_.Detail("Temp-Demo konnte nicht verschoben werden!");
  view_.SetProgress(0);
  demo.Path = outcome.finalPath;
  demo.FileName = path::FileNameOf(outcome.finalPath);
  view_.ShowFields(state_);
  return 0;
}
