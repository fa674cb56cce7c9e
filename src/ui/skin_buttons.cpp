/*
 * Draws the owner-drawn bitmap buttons and measures them. Each call loads the bitmap it needs from
 * the running executable's resources instead of keeping it. FindSkinButton maps a control id to
 * its table entry. DrawSkinButton picks the image for the item's state, blits it, and writes the
 * window text over it for labelled buttons.
 */
#include "ui/skin_buttons.h"

#include "platform/win32/unique_handles.h"

namespace {

// With LR_SHARED the system returns the same handle for repeated loads of one resource, so nothing
// in this file deletes these bitmaps.
HBITMAP LoadSkinBitmap(int id) {
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_SHARED));
}

}  // namespace

const SkinButton* FindSkinButton(int control) {
  for (const SkinButton& button : kSkinButtons) {
    if (button.control == control) return &button;
  }
  return nullptr;
}

SIZE SkinButtonSize(const SkinButton& button) {
  BITMAP info = {};
  GetObjectA(LoadSkinBitmap(button.normal), sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

void DrawSkinButton(const DRAWITEMSTRUCT& item, const SkinButton& button, bool hover) {
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  // Disabled wins over pressed or hover, which win over focus. A zero disabled or focused id keeps
  // the normal image.
  int image = button.normal;
  if (disabled) {
    image = button.disabled != 0 ? button.disabled : button.normal;
  } else if ((item.itemState & ODS_SELECTED) != 0 || hover) {
    image = button.pressed;
  } else if ((item.itemState & ODS_FOCUS) != 0 && button.focused != 0) {
    image = button.focused;
  }

  // The old selection is restored before DeleteDC, so the bitmap is no longer selected into a DC
  // when that DC is deleted.
  const HDC memory = CreateCompatibleDC(item.hDC);
  const HGDIOBJ old = SelectObject(memory, LoadSkinBitmap(image));
  const RECT& r = item.rcItem;
  BitBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);

  if (!button.labelled) return;
  char label[64] = {};
  // sizeof label limits the text to 63 characters plus the terminator.
  GetWindowTextA(item.hwndItem, label, sizeof label);
  RECT text = r;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, disabled ? RGB(140, 140, 140) : RGB(34, 40, 49));
  DrawTextA(item.hDC, label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
