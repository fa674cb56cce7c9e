// "Fix demo": the options dialog, then each chosen fix rewrites the copy.
#include <filesystem>
#include <system_error>

#include "app/reeltender_controller.h"
#include "core/cp1252.h"
#include "core/path.h"
#include "demo/demo_fixer.h"
#include "ui/resource.h"

namespace {

constexpr int kOptionsSaved = 5;

}  // namespace

void ReeltenderController::FixDemo() {
  log_.Action("Demo-Fix");
  view_.EnableControl(IDC_FIX_DEMO, false);
  view_.ShowProgress(true);

  if (view_.RunFixOptionsDialog() != kOptionsSaved) {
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
      ApplyDemoFix(fix.pattern, fix.replacement);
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
  const FixTarget target = FixTargetFor(demo.Path, demo.FileName);

  view_.SetProgress(0);
  int shown = 0;
  const FixResult result =
      ReplaceInFile(demo.Path, target.output, pattern, replacement, [&](int percent) {
        if (percent == shown) return;
        shown = percent;
        view_.SetProgress(percent);
      });
  if (result == FixResult::InputNotOpened) {
    log_.Detail("Demo nicht zum lesen geöffnet!"_ansi);
    return 1;
  }
  if (result == FixResult::OutputNotOpened) {
    log_.Detail("Temp-Demo nicht zum Schreiben geöffnet!"_ansi);
    return 1;
  }
  if (result == FixResult::WriteFailed) {
    // A copy that could not be written completely must not become the demo.
    log_.Detail("Temp-Demo nicht vollständig geschrieben!"_ansi);
    std::error_code ignored;
    std::filesystem::remove(target.output, ignored);
    view_.SetProgress(0);
    return 1;
  }

  std::string finalName = target.output;
  if (target.replacesInput) {
    std::error_code error;
    if (!std::filesystem::remove(demo.Path, error)) {
      log_.Detail("Temp-Demo konnte nicht gelöscht werden!"_ansi);
    }
    std::filesystem::rename(target.output, demo.Path, error);
    if (error) log_.Detail("Temp-Demo konnte nicht verschoben werden!");
    finalName = error ? target.output : demo.Path;
  }
  view_.SetProgress(0);
  demo.Path = finalName;
  demo.FileName = path::FileNameOf(finalName);
  view_.ShowFields(state_);
  return 0;
}
