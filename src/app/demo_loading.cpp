// Reading the current demo into the window: header, players, map picture.
#include <algorithm>

#include "app/reeltender_controller.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "demo/demo_header.h"
#include "demo/demo_players.h"
#include "games/map_pictures.h"
#include "script/control_script.h"

namespace {

std::string CannotOpenMessage(const std::string& path) {
  return "The demo \"" + path + "\" cannot be opened.\nAnother program may be using it.";
}

std::string NotADemoMessage(const std::string& path) {
  return "The file \"" + path + "\" is not a Half-Life or Source demo.";
}

}  // namespace

std::string ReeltenderController::WhyDemoCannotBeShown(const std::string& path) {
  if (!text::EndsWith(text::ToLower(path), ".dem")) return NotADemoMessage(path);
  if (!FileExists(path)) return "The demo \"" + path + "\" does not exist.";
  const std::optional<DemoHeader> header = ReadDemoHeader(path);
  if (!header) return CannotOpenMessage(path);
  if (header->engine == Engine::None) return NotADemoMessage(path);
  return "";
}

void ReeltenderController::LoadDemo() {
  TakeEdits();
  DemoInfo& demo = model_.demo;
  text::LowerInPlace(demo.FileName);
  const bool readable =
      FileExists(demo.Path) && !demo.FileName.empty() && text::EndsWith(demo.FileName, ".dem");

  if (readable) {
    const std::optional<DemoHeader> header = ReadDemoHeader(demo.Path);
    if (!header) {
      TellDemoCannotBeOpened();
      return;
    }
    unopenableToldFor_.clear();
    demo.DateText = header->DateText;
    demo.SizeText = header->SizeText;
    // Nothing of the previous demo stays; a file of neither engine has no
    // game, mod or map at all.
    const bool recognised = header->engine != Engine::None;
    demo.engine = header->engine;
    demo.Map = header->Map.value_or("");
    demo.Mod = header->Mod.value_or("");
    demo.ClientName = header->ClientName;
    demo.Hltv = header->Hltv;
    demo.ConfigName = "config.cfg";
    demo.ScriptName = "TAV_Reeltender.cfg";

    model_.clientNameShown = !demo.ClientName.empty();
    model_.hltvShown = demo.Hltv;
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
  const auto list = playerListCollapsed_ ? std::optional(PlayerList())
                                         : ReadPlayerList(model_.demo.Path, model_.demo.engine);
  if (!list) {
    TellDemoCannotBeOpened();
  } else if (list->outcome == PlayerList::Outcome::NotSupported) {
    model_.players.push_back("No playerinfo supported");
  } else if (list->outcome == PlayerList::Outcome::NoneFound) {
    model_.players.push_back("No players found");
  } else {
    model_.playersColour = FieldColour::LightBlue;
    // The list box sorts; a name two players share stands once.
    std::vector<std::string> shown;
    for (const DemoPlayer& player : list->players) {
      if (std::find(shown.begin(), shown.end(), player.Name) != shown.end()) continue;
      shown.push_back(player.Name);
      model_.players.push_back(player.Name);
    }
  }
  model_.busy = false;
  Render();
}

void ReeltenderController::TellDemoCannotBeOpened() {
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
  model_.mapPictures = MapPictureFiles(programFolder_, model_.steam, demo.engine, demo.Mod, demo.Map);
}
