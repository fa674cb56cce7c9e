/*
 * Paints an owner-drawn push button from its DRAWITEMSTRUCT: a system button frame, pushed when
 * selected and inactive when disabled, then its text centred on one line and nudged a pixel when
 * pressed, plus an inset focus rectangle.
 */
#include "ui/owner_drawn_button.h"

void DrawOwnerDrawnButton(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return;
  RECT face = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(item.hDC, &face, DFC_BUTTON,
                   DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));

  // Labels longer than 63 characters are cut short.
  char label[64] = {};
  GetWindowTextA(item.hwndItem, label, sizeof label);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  if (pressed) OffsetRect(&face, 1, 1);
  DrawTextA(item.hDC, label, -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
}
