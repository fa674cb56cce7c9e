/*
 * Loads every bitmap the skin names into a map keyed by resource id when constructed, and
 * afterwards only paints from that map. Image is the single lookup: it returns null for an id that
 * has no entry. Each painter checks for that null and falls back to system drawing:
 * PaintBackground fills the area with a solid colour, DrawButton draws a frame control, and
 * ButtonSize returns no size. A bitmap is selected into a temporary memory DC only for the length
 * of one blit, and guards release both afterwards.
 */
#include "ui/skin.h"

namespace {

// Takes width and height from the bitmap's header. If GetObjectA fails, the zeroed struct is left
// as it was, so the size comes out as 0 by 0.
SIZE SizeOf(HBITMAP image) {
  BITMAP info = {};
  GetObjectA(image, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

}  // namespace

const SkinButton* FindSkinButton(int control) {
  for (const SkinButton& button : kSkinButtons) {
    if (button.control == control) return &button;
  }
  return nullptr;
}

Skin::Skin(HINSTANCE module) {
  auto load = [&](int id) {
    // Id 0 marks a state that has no image of its own, so it is skipped. Buttons that share
    // images, such as the two browse buttons, load each image only once.
    if (id == 0 || images_.count(id) > 0) return;
    // Not LR_SHARED: a shared bitmap is not shared, and could never be released.
    // Sections of the bitmaps as they are: converting each to the display's
    // format takes several times as long, at every start.
    images_[id] = platform::win32::UniqueGdiObject(
        LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  };
  load(IDB_SKIN_EXPANDED);
  load(IDB_SKIN_COLLAPSED);
  load(IDB_WINDOW_MENU);
  for (const SkinButton& button : kSkinButtons) {
    for (const int id : {button.normal, button.pressed, button.focused, button.disabled}) load(id);
  }
}

HBITMAP Skin::Image(int id) const {
  const auto found = images_.find(id);
  return found == images_.end() ? nullptr : static_cast<HBITMAP>(found->second.Get());
}

void Skin::PaintBackground(HDC dc, bool collapsed, const RECT& area) const {
  // Without this bitmap the area is filled with the system button-face colour rather than left
  // unpainted.
  const HBITMAP background = Image(collapsed ? IDB_SKIN_COLLAPSED : IDB_SKIN_EXPANDED);
  if (background == nullptr) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  const SIZE size = SizeOf(background);
  const platform::win32::UniqueMemoryDc memory(CreateCompatibleDC(dc));
  const platform::win32::SelectedObject image(memory.Get(), background);
  // Scales the whole bitmap, from 0,0 to its full size, onto the area, so a background of any size
  // covers it exactly.
  StretchBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory.Get(), 0, 0, size.cx,
             size.cy, SRCCOPY);
}

std::optional<SIZE> Skin::ButtonSize(const SkinButton& button) const {
  const HBITMAP normal = Image(button.normal);
  if (normal == nullptr) return std::nullopt;
  return SizeOf(normal);
}

void Skin::DrawButton(const DRAWITEMSTRUCT& item, const SkinButton& button, bool hover) const {
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  // The order of the checks sets the precedence: disabled beats pressed and hover, and those beat
  // focus. For example, a focused button under the cursor shows its pressed image. A button whose
  // disabled or focused id is 0 keeps the normal image.
  int id = button.normal;
  if (disabled) {
    id = button.disabled != 0 ? button.disabled : button.normal;
  } else if ((item.itemState & ODS_SELECTED) != 0 || hover) {
    id = button.pressed;
  } else if ((item.itemState & ODS_FOCUS) != 0 && button.focused != 0) {
    id = button.focused;
  }

  const RECT& r = item.rcItem;
  const HBITMAP image = Image(id);
  if (image != nullptr) {
    const platform::win32::UniqueMemoryDc memory(CreateCompatibleDC(item.hDC));
    const platform::win32::SelectedObject selected(memory.Get(), image);
    // Copies the image unscaled from its top-left corner at the item's size, so the control is
    // expected to match ButtonSize.
    BitBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory.Get(), 0, 0, SRCCOPY);
  } else {
    DrawFrameControl(item.hDC, const_cast<RECT*>(&r), DFC_BUTTON,
                     DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) != 0 ? DFCS_PUSHED : 0));
  }

  // Text is drawn whenever the button is labelled or its image is missing. This way a button that
  // falls back to the frame control still shows its window text.
  if (!button.labelled && image != nullptr) return;
  wchar_t label[64] = {};
  // Window text beyond 63 characters is cut off, and the zeroed buffer stays terminated.
  GetWindowTextW(item.hwndItem, label, 64);
  RECT text = r;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, disabled ? RGB(140, 140, 140) : RGB(34, 40, 49));
  DrawTextW(item.hDC, label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
