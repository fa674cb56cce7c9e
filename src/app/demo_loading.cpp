// Reading the current demo into the window: header, players, map picture.
#include "app/demo_reading.h"
#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "demo/demo_header.h"
#include "demo/demo_players.h"
#include "games/map_pictures.h"
#include "script/control_script.h"

void ReeltenderController::LoadDemo() {
  TakeEdits();
  DemoInfo& demo = model_.demo;
  // Lowered in place so "X.DEM" passes the suffix check; a missing file, empty name or other
  // suffix skips reading but still refreshes the map picture and window.
  text::LowerInPlace(demo.FileName);
  const bool readable =
      FileExists(demo.Path) && !demo.FileName.empty() && text::EndsWith(demo.FileName, ".dem");

  if (readable) {
    const std::optional<DemoHeader> header = ReadDemoHeader(demo.Path);
    // Unreadable header: told once for this path, and the map picture and render below are
    // skipped.
    if (!header) {
      TellDemoCannotBeOpened();
      return;
    }
    // A successful read ends the silence, so a later failure on this path is told again.
    unopenableToldFor_.clear();
    TakeHeader(demo, *header);
    const bool recognised = header->engine != Engine::None;

    model_.clientNameShown = !demo.ClientName.empty();
    model_.hltvShown = demo.Hltv;
    // Before the first paint the tooltip is set from the engine; SetFixDemoTooltip keeps the old
    // text for a file of neither engine.
    if (!firstPaintDone_) SetFixDemoTooltip();
    model_.fixDemoEnabled = recognised && DemoCanBeFixed(*header);
    ScanPlayerList();
    if (!recognised) {
      model_.playEnabled = false;
      Say(NotADemoMessage(demo.Path));
    }
  }
  ShowMapPicture();
  Render();
}

void ReeltenderController::ScanPlayerList() {
  model_.busy = true;
  Render();
  model_.players.clear();
  model_.playersColour = FieldColour::Grey;
  // With the list collapsed the file is not read and a default-constructed PlayerList is shown
  // instead.
  const auto list = playerListCollapsed_ ? std::optional(PlayerList())
                                         : ReadPlayerList(model_.demo.Path, model_.demo.engine);
  if (!list) {
    TellDemoCannotBeOpened();
  } else {
    PlayerLines lines = LinesOf(*list);
    model_.players = std::move(lines.lines);
    // The list stays grey unless its lines name players.
    if (lines.named) model_.playersColour = FieldColour::LightBlue;
  }
  model_.busy = false;
  Render();
}

void ReeltenderController::TellDemoCannotBeOpened() {
  // Said once per path: repeats on the same path stay quiet until TakeChosenDemo or a successful
  // LoadDemo clears it.
  if (unopenableToldFor_ == model_.demo.Path) return;
  unopenableToldFor_ = model_.demo.Path;
  Say(CannotOpenMessage(model_.demo.Path));
}

// Source demos play with "playdemo" only; for Half-Life 1 demos the user
// chooses (current builds of the game crash in "viewdemo" on many demos).
void ReeltenderController::SelectDemoCommand() {
  const bool source = model_.demo.engine == Engine::Source;
  const bool playdemo =
      PlayCommandFor(model_.demo.engine, ProgramSettings().Read(settings::kHLDemoCommand)) == "playdemo";
  model_.playdemoChecked = playdemo;
  // viewdemo is disabled only for Source; playdemo only for a file of neither engine.
  model_.playdemoEnabled = model_.demo.engine != Engine::None;
  model_.viewdemoChecked = !playdemo;
  model_.viewdemoEnabled = !source;
  Render();
}

void ReeltenderController::ChooseDemoCommand(bool playdemo) {
  // The window shows the user's click already; the model keeps it.
  model_.playdemoChecked = playdemo;
  model_.viewdemoChecked = !playdemo;
  Render();
  // Only a Half-Life 1 demo's choice is stored; for other demos the radio state changes for this
  // demo alone.
  if (model_.demo.engine != Engine::HalfLife) return;
  ProgramSettings().Write(settings::kHLDemoCommand, playdemo ? "playdemo" : "viewdemo");
}

void ReeltenderController::SetFixDemoTooltip() {
  if (model_.demo.engine == Engine::Source) {
    model_.fixDemoTooltip = "Remove scoreboard";
  } else if (model_.demo.engine == Engine::HalfLife) {
    model_.fixDemoTooltip = kFixDemoTooltip;
  }
  Render();
}

// The map picture: beside the program, or the game's own overview.
void ReeltenderController::ShowMapPicture() {
  const DemoInfo& demo = model_.demo;
  // Fills only the candidate list; the caller renders it.
  model_.mapPictures = MapPictureFiles(programFolder_, model_.steam, demo.engine, demo.Mod, demo.Map);
}
