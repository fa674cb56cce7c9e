#include "ui/startmovie_dialogs.h"

#include <array>

#include "core/settings.h"
#include "core/text.h"
#include "platform/win32/win32_ports.h"
#include "ui/dialog_tooltips.h"
#include "ui/resource.h"

namespace {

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

CStartmovieEinstellungen::CStartmovieEinstellungen(std::string programFolder)
    : ui::Dialog(IDD_STARTMOVIE_SETTINGS), programFolder_(std::move(programFolder)) {}

BOOL CStartmovieEinstellungen::OnInitDialog() {
  platform::win32::ProfileSettingsFile file(programFolder_ + "Reeltender.ini");
  Settings settings(file);
  if (settings.ToolTipsOn()) AddStandardTooltips(*this, kRateTooltips);
  for (const RateList& list : kRateLists) {
    for (int fps = 5; fps <= 100; fps += 5) {
      SendDlgItemMessageA(Handle(), list.control, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(std::to_string(fps).c_str()));
    }
    // An index outside the list leaves it without a selection.
    const int index = text::StrToInt(text::Trim(settings.Read(*list.key)));
    SendDlgItemMessageA(Handle(), list.control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  return TRUE;
}

void CStartmovieEinstellungen::OnOK() {
  platform::win32::ProfileSettingsFile file(programFolder_ + "Reeltender.ini");
  Settings settings(file);
  for (const RateList& list : kRateLists) {
    const auto index = SendDlgItemMessageA(Handle(), list.control, CB_GETCURSEL, 0, 0);
    settings.Write(*list.key, std::to_string(index));
  }
  EndDialog(kSaved);
}

CAviBitmap::CAviBitmap(std::string programFolder)
    : ui::Dialog(IDD_AVI_BITMAP), programFolder_(std::move(programFolder)) {}

BOOL CAviBitmap::OnInitDialog() {
  platform::win32::ProfileSettingsFile file(programFolder_ + "Reeltender.ini");
  Settings settings(file);
  if (settings.ToolTipsOn()) AddStandardTooltips(*this, kOutputTooltips);
  for (const char* entry : {"Videos (.avi)", "Pictures"}) {
    SendDlgItemMessageA(Handle(), IDC_AVI_OR_PICTURES, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(entry));
  }
  SendDlgItemMessageA(Handle(), IDC_AVI_OR_PICTURES, CB_SETCURSEL,
                      settings.Read(settings::kAviBitmaps) == "1" ? 1 : 0, 0);
  return TRUE;
}

void CAviBitmap::OnOK() {
  platform::win32::ProfileSettingsFile file(programFolder_ + "Reeltender.ini");
  const auto index = SendDlgItemMessageA(Handle(), IDC_AVI_OR_PICTURES, CB_GETCURSEL, 0, 0);
  Settings(file).Write(settings::kAviBitmaps, std::to_string(index));
  EndDialog(kSaved);
}
