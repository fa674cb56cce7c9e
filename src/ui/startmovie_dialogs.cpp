/*
 * Two modal dialogs that fill combo boxes from Settings when they open and, on OK, write the
 * selected indexes back and end with kOptionsSaved. The first dialog fills three frame-rate lists
 * from a table that pairs each control with its setting key. The second offers two output kinds,
 * stored under kAviBitmaps. Both store list indexes, not the texts shown.
 */
#include "ui/startmovie_dialogs.h"

#include <array>

#include "core/text.h"
#include "ui/dialog_tooltips.h"
#include "ui/resource.h"

namespace {

// Pairs a combo box with the settings key that holds its selected index.
struct RateList {
  int control;
  const SettingKey* key;
};

constexpr std::array<RateList, 3> kRateLists = {{
    {IDC_FPS_NORMAL, &settings::kFpsNormal},
    {IDC_FPS_SLOW, &settings::kFpsLangsam},
    {IDC_FPS_VERY_SLOW, &settings::kFpsSehrLangsam},
}};

constexpr std::array<ControlTooltip, 4> kRateTooltips = {{
    {IDC_FPS_NORMAL, "FPS (normal)"},
    {IDC_FPS_SLOW, "FPS (slow)"},
    {IDC_FPS_VERY_SLOW, "FPS (very slow)"},
    {IDOK, "Save startmovie settings"},
}};

constexpr std::array<ControlTooltip, 3> kOutputTooltips = {{
    {IDC_AVI_OR_PICTURES, "Create videos (.avi) or pictures?"},
    {IDOK, "Save settings"},
    {IDCANCEL, "Cancel"},
}};

}  // namespace

CStartmovieEinstellungen::CStartmovieEinstellungen(Settings settings)
    : ui::Dialog(IDD_STARTMOVIE_SETTINGS), settings_(settings) {}

BOOL CStartmovieEinstellungen::OnInitDialog() {
  if (settings_.ToolTipsOn()) AddStandardTooltips(*this, kRateTooltips);
  for (const RateList& list : kRateLists) {
    // Adds twenty entries, 5 to 100 in steps of 5, so index i shows 5 × (i + 1). A stored 3
    // therefore selects 20.
    for (int fps = 5; fps <= 100; fps += 5) {
      SendDlgItemMessageA(Handle(), list.control, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(std::to_string(fps).c_str()));
    }
    // An index outside the list leaves it without a selection.
    const int index = text::StrToInt(text::Trim(settings_.Read(*list.key)));
    SendDlgItemMessageA(Handle(), list.control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  return TRUE;
}

void CStartmovieEinstellungen::OnOK() {
  for (const RateList& list : kRateLists) {
    const auto index = SendDlgItemMessageA(Handle(), list.control, CB_GETCURSEL, 0, 0);
    // Saves the index, not the rate. With nothing selected, CB_GETCURSEL returns CB_ERR, which is
    // stored as -1.
    settings_.Write(*list.key, std::to_string(index));
  }
  EndDialog(dialog_result::kOptionsSaved);
}

CAviBitmap::CAviBitmap(Settings settings) : ui::Dialog(IDD_AVI_BITMAP), settings_(settings) {}

BOOL CAviBitmap::OnInitDialog() {
  if (settings_.ToolTipsOn()) AddStandardTooltips(*this, kOutputTooltips);
  for (const char* entry : {"Videos (.avi)", "Pictures"}) {
    SendDlgItemMessageA(Handle(), IDC_AVI_OR_PICTURES, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(entry));
  }
  // Only a stored value of exactly "1" selects Pictures; any other value selects Videos.
  SendDlgItemMessageA(Handle(), IDC_AVI_OR_PICTURES, CB_SETCURSEL,
                      settings_.Read(settings::kAviBitmaps) == "1" ? 1 : 0, 0);
  return TRUE;
}

void CAviBitmap::OnOK() {
  const auto index = SendDlgItemMessageA(Handle(), IDC_AVI_OR_PICTURES, CB_GETCURSEL, 0, 0);
  // Writes 0 or 1, matching the "1" test in OnInitDialog.
  settings_.Write(settings::kAviBitmaps, std::to_string(index));
  EndDialog(dialog_result::kOptionsSaved);
}
