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
#include "ui/main_tooltips.h"
#include "ui/resource.h"

namespace {

std::string CannotOpenMessage(const std::string& path) {
  return "The demo \"" + path + "\" cannot be opened.\nAnother program may be using it.";
}

std::string NotADemoMessage(const std::string& path) {
  return "The file \"" + path + "\" is not a Half-Life or Source demo.";
}

}  // namespace

void ReeltenderController::LoadDemo() {
  view_.TakeFields(state_);
  DemoInfo& demo = state_.demo;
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
    const bool recognised = header->Game == "HL" || header->Game == "HL2";
    demo.Game = recognised ? header->Game : "";
    demo.Map = header->Map.value_or("");
    demo.Mod = header->Mod.value_or("");
    demo.ClientName = header->ClientName;
    demo.Hltv = header->Hltv;
    demo.ConfigName = "config.cfg";
    demo.ScriptName = "TAV_Reeltender.cfg";

    view_.ShowControl(IDC_CLIENT_NAME, !demo.ClientName.empty());
    view_.ShowControl(IDC_HLTV, demo.Hltv);
    view_.ShowControl(IDC_HLTV_FRAME, demo.Hltv);
    if (!firstPaintDone_) SetFixDemoTooltip();
    view_.EnableControl(IDC_FIX_DEMO, recognised && DemoCanBeFixed(*header));
    ScanPlayerList();
    if (!recognised) {
      view_.EnableControl(IDC_PLAY, false);
      view_.ShowMessage(NotADemoMessage(demo.Path), kMessageCaption, MessageIcon::Information);
    }
  }
  ShowMapPicture();
  view_.ShowFields(state_);
}

void ReeltenderController::ScanPlayerList() {
  view_.SetWaitCursor(true);
  view_.ResetList(IDC_PLAYER_LIST);
  playerListBrush_ = FieldColour::Grey;
  const auto list = playerListCollapsed_ ? std::optional(PlayerList())
                                         : ReadPlayerList(state_.demo.Path, state_.demo.Game);
  if (!list) {
    TellDemoCannotBeOpened();
  } else if (list->outcome == PlayerList::Outcome::NotSupported) {
    view_.AddListLine(IDC_PLAYER_LIST, "No playerinfo supported");
  } else if (list->outcome == PlayerList::Outcome::NoneFound) {
    view_.AddListLine(IDC_PLAYER_LIST, "No players found");
  } else {
    playerListBrush_ = FieldColour::LightBlue;
    // The list box sorts; a name two players share stands once.
    std::vector<std::string> shown;
    for (const DemoPlayer& player : list->players) {
      if (std::find(shown.begin(), shown.end(), player.Name) != shown.end()) continue;
      shown.push_back(player.Name);
      view_.AddListLine(IDC_PLAYER_LIST, player.Name);
    }
  }
  view_.SetWaitCursor(false);
}

void ReeltenderController::TellDemoCannotBeOpened() {
  if (unopenableToldFor_ == state_.demo.Path) return;
  unopenableToldFor_ = state_.demo.Path;
  view_.ShowMessage(CannotOpenMessage(state_.demo.Path), kMessageCaption, MessageIcon::Information);
}

// Source demos play with "playdemo" only; for Half-Life 1 demos the user
// chooses (current builds of the game crash in "viewdemo" on many demos).
void ReeltenderController::SelectDemoCommand() {
  const bool source = state_.demo.Game == "HL2";
  const bool playdemo =
      PlayCommandFor(state_.demo.Game, ProgramSettings().Read(settings::kHLDemoCommand)) == "playdemo";
  view_.SetCheck(IDC_PLAYDEMO, playdemo);
  view_.EnableControl(IDC_PLAYDEMO, source || state_.demo.Game == "HL");
  view_.SetCheck(IDC_VIEWDEMO, !playdemo);
  view_.EnableControl(IDC_VIEWDEMO, !source);
}

void ReeltenderController::ChooseDemoCommand(bool playdemo) {
  if (state_.demo.Game != "HL") return;
  ProgramSettings().Write(settings::kHLDemoCommand, playdemo ? "playdemo" : "viewdemo");
}

void ReeltenderController::SetFixDemoTooltip() {
  if (state_.demo.Game == "HL2") {
    view_.SetTooltip(IDC_FIX_DEMO, "Remove scoreboard");
  } else if (state_.demo.Game == "HL") {
    view_.SetTooltip(IDC_FIX_DEMO, kFixDemoTooltip);
  }
  view_.ShowFields(state_);
}

// The map picture: beside the program, or the game's own overview.
void ReeltenderController::ShowMapPicture() {
  const DemoInfo& demo = state_.demo;
  view_.ShowPicture(MapPictureFiles(programFolder_, state_.steam, demo.Game, demo.Mod, demo.Map));
}
